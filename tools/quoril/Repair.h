// What fix and rebuild share, so that neither makes a disc worse:
//
// - which copy of each set's information file to keep. A copy with faults
//   never replaces one without; when both have none but differ, nothing is
//   chosen unless the user prefers one; when both have faults, a copy whose
//   faults the writer and the layout mend may be laid out again, but never
//   one whose faults the writer would only hide (a table that does not end
//   where it says, an offset that points at another entry);
// - a check of the disc as the repair would leave it, before anything is
//   written: a repair that would add a fault the disc does not have writes
//   nothing;
// - the writing itself, IFO then BUP, and the removal of the temporary files
//   an interrupted repair left.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Commands.h"
#include "DiscModel.h"
#include "Findings.h"
#include "FolderLayout.h"

namespace quoril_tool {

// What fix and rebuild both take.
struct RepairOptions {
    std::string Folder;
    bool Dry_Run = false;   // print the changes, write nothing
    bool Compact = false;   // lay every set out with no gaps
};

// Adds FOLDER, --dry-run and --compact to Command.
void AddRepairOptions(CLI::App& Command, RepairOptions& Options);

// Lays the sets out as Options say, prints each change, and returns them.
std::vector<FieldChange> LayOutSets(Run& This, const Disc& Disc, std::vector<SetModel>& Sets,
                                    const RepairOptions& Options);

// Whether Changes change title set Title_Set (0: the video manager).
bool ChangesSet(const std::vector<FieldChange>& Changes, int Title_Set);

enum class Preferred { Neither, Ifo, Bup };

// How one set's copies are resolved.
struct CopyChoice {
    const InformationCopy* Source = nullptr;   // the copy the set keeps; nullptr: the set is left as it is
    bool Rewrite = false;                      // the other copy, or both, is written from Source
    bool Lay_Out = false;                      // Source is written as the writer lays it out, mending it
    std::string Note;                          // what is done, naming the file: "FILE: replaced by ..."
    std::string Problem;                       // why the set is left as it is, or not laid out
};

// Chooses a copy for every set and makes it the set's record; a set whose
// VOB files cannot tell its size is placed as stored.
std::vector<CopyChoice> ChooseCopies(const Disc& Disc, std::vector<SetModel>& Sets, Preferred Prefer);

// The bytes each set is to be written with (nothing: the set is not written).
using PlannedFile = std::optional<std::vector<std::uint8_t>>;
using PlannedFiles = std::vector<PlannedFile>;

// Set's file as it is to be written: Bytes when given, else the set laid out
// anew. A set that cannot be laid out is reported, naming its IFO, and is
// not written.
PlannedFile PlanFile(Run& This, const Disc& Disc, const SetModel& Set, const std::vector<std::uint8_t>* Bytes = nullptr);

// Checks the disc as Planned would leave it against the disc as Before has
// it; when it would add a fault, writes nothing and says which; else writes
// each planned set (IFO, then BUP; in a dry run it only says so), removes the
// temporary files of interrupted repairs, prints every fault that remains,
// and ends with one line (Nothing_Done when the disc had no fault and nothing
// was written).
void WriteRepair(Run& This, const Disc& Disc, const std::vector<SetModel>& Before, const PlannedFiles& Planned,
                 bool Dry_Run, const std::string& Nothing_Done);

}  // namespace quoril_tool
