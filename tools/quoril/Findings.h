// What is wrong with a disc: one list of findings, each naming the file, the
// rule of the catalogue (Rules.h) it breaks, the field by its JSON path and
// what disagrees. `check` prints them, `info` shows them, and `fix` consults
// them to tell a sound copy of an information file from a damaged one; the
// wording of every verdict is here and in the rules that make findings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DiscModel.h"
#include "JsonPath.h"
#include "Rules.h"

namespace quoril_tool {

struct Finding {
    const Rule* Broken = nullptr;
    std::string File;      // as the tool names the file: "MOVIE/VIDEO_TS/VTS_01_0.IFO", "disc.iso:VTS_01_0.IFO"
    std::string Path;      // the field's JSON path ("VTS.PGCIT.PGCs[0].Number_of_Cells"); empty for the whole file
    std::string Message;   // what is wrong, with the values that disagree
};

inline bool IsFault(const Finding& Each) { return Each.Broken->Level == Severity::Fault; }
bool AnyFault(const std::vector<Finding>& Findings);

// "FILE: MESSAGE [rule]", with "warning: " before the message of a warning.
std::string FindingLine(const Finding& Each);

// Collects the findings about one file.
class FindingList {
public:
    FindingList(std::vector<Finding>& Into, std::string File) : Into(Into), File(std::move(File)) {}
    void Add(const Rule& Broken, std::string Path, std::string Message)
    {
        Into.push_back({&Broken, File, std::move(Path), std::move(Message)});
    }
    // A finding about the field at Path: the message names it, with the
    // numbers people count by ("VTS.PGCIT.PGCs[0].Cell_Playback[1] (chain 1,
    // cell 2): ..."), then Problem.
    void At(const Rule& Broken, const std::string& Path, const std::string& Problem)
    {
        Add(Broken, Path, Path + CountedAs(Path) + ": " + Problem);
    }

private:
    std::vector<Finding>& Into;
    std::string File;
};

struct DiscContext;

// Everything wrong with one information file, whose record Record was loaded
// from File_Bytes bytes; File names it in the findings. With the disc's other
// information files (Context), what its commands name there is checked too.
std::vector<Finding> RecordFindings(const IfoRecord& Record, std::int64_t File_Bytes, const std::string& File,
                                    const DiscContext* Context = nullptr);

// The same for the bytes of a file that may not load: a file that is not an
// information file, or that the loader refuses, is one finding.
std::vector<Finding> FileFindings(const std::vector<std::uint8_t>& Bytes, const std::string& File);

// Everything wrong with one copy of a set's information file (missing,
// unreadable, refused, or the rules of its record), and with the set's
// layout when its header placed the set: how fix tells a sound copy from a
// damaged one. (The set's VOB files are the same for either copy.)
std::vector<Finding> CopyFindings(const Disc& Disc, const SetModel& Set, const InformationCopy& Copy,
                                  const DiscContext* Context);

// Everything wrong with a set: both copies, whether they agree, its layout
// and its files.
std::vector<Finding> SetFindings(const Disc& Disc, const SetModel& Set, const DiscContext* Context);

// Everything wrong with a disc: every set, the chain of sets, the files that
// belong to no set, and in an image where each file lies.
std::vector<Finding> DiscFindings(const Disc& Disc, const std::vector<SetModel>& Sets);

// What is wrong with the disc as the sets' records describe it, whatever
// their copies: each set's record (the IFO's when it loads, else the BUP's),
// layout and VOBs, the chain of sets and the titles. What a repair must not
// make worse.
std::vector<Finding> DiscVerdict(const Disc& Disc, const std::vector<SetModel>& Sets);

}  // namespace quoril_tool
