// A disc read into its sets: for the video manager and each title set, both
// copies of the information file (loaded or refused), the record its layout is
// read from, and the sizes of its files.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Disc.h"
#include "IfoFile.h"
#include "SetLayout.h"

namespace quoril_tool {

// One copy of an information file: the IFO or the BUP.
struct InformationCopy {
    std::string Name;                    // VTS_01_0.IFO
    const DiscFile* File = nullptr;      // nullptr when missing
    std::vector<std::uint8_t> Bytes;
    std::optional<IfoRecord> Record;     // when the loader took it
    const Rule* Refusal_Rule = nullptr; // the rule the refusal breaks
    std::string Refusal;                 // why not, when it did not (without the file's name)
};

struct SetModel {
    int Title_Set = 0;
    InformationCopy Ifo, Bup;
    // The record whose header places the set: the IFO's when it loads, else
    // the BUP's; nothing when neither loads.
    std::optional<IfoRecord> Record;
    SetFileList Files;   // the set's files on the disc
    SetSizes Sizes;      // their sizes, as the record counts its IFO
    // The set's VOB files cannot tell its size (one is missing, or shorter
    // than its cells): a layout keeps the set where its header places it.
    bool Placed_As_Stored = false;
};

// Reads the set (0: the video manager) from Disc. A copy that cannot be
// read or loaded is recorded as refused; the sizes come from the disc.
SetModel ReadSet(const Disc& Disc, int Title_Set);

// The video manager and every title set of Disc, in order.
std::vector<SetModel> ReadSets(const Disc& Disc);

// The sizes of the set's files, for Record loaded from a copy of Ifo_Bytes
// bytes (the IFO's sectors depend on its header's last sector as well as on
// the size of the file it came from).
SetSizes SizesOf(const SetFileList& Files, const IfoRecord& Record, std::int64_t Ifo_Bytes);

// Makes Source (the IFO or the BUP, which must have loaded) the copy whose
// record places the set, and measures the set's files for it.
void UseCopy(SetModel& Set, const InformationCopy& Source);

// Where the set's IFO is written: the existing IFO, or one named beside its
// BUP (in the BUP's case), or the upper-case name in the disc's folder.
std::filesystem::path IfoPathOf(const Disc& Disc, const SetModel& Set);

// The copies of the set that do not hold Bytes yet, the IFO first: a copy
// that already holds them is not written, so that it is not even touched.
std::vector<std::filesystem::path> FilesToWrite(const Disc& Disc, const SetModel& Set,
                                                const std::vector<std::uint8_t>& Bytes);

// Writes Bytes as the set's IFO and then its BUP, where FilesToWrite says,
// each replaced atomically, and syncs the folder so that the renames last;
// when the IFO cannot be written, the BUP is not touched. Returns what it
// wrote. Throws std::system_error naming the file.
std::vector<std::filesystem::path> SaveSet(const Disc& Disc, const SetModel& Set,
                                           const std::vector<std::uint8_t>& Bytes);

// The copy that is not Copy.
const InformationCopy& OtherCopy(const SetModel& Set, const InformationCopy& Copy);

// The set's file as its record lays it out, padded to the IFO's sectors.
std::vector<std::uint8_t> LaidOutFile(const SetModel& Set);

}  // namespace quoril_tool
