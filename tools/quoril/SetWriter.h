// What fix and rebuild do last: print the layout's changes, then write each
// set whose information file changed, IFO then BUP.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "DiscModel.h"
#include "FolderLayout.h"

namespace quoril_tool {

// One line per change: "FILE: FIELD OLD -> NEW".
void PrintChanges(std::ostream& Out, const Disc& Disc, const std::vector<FieldChange>& Changes);

// Writes the bytes that Make gives as the set's IFO and then its BUP, leaving a copy that already
// holds them untouched, and prints "wrote IFO and BUP" (in a dry run, "would
// write" and nothing is written). Returns whether any file was (or would be)
// written. An error (of Make or of the writes) is printed as one line, "quoril COMMAND: FILE: reason",
// and makes Status Exit_Reported.
bool WriteSet(const Disc& Disc, const SetModel& Set, const std::function<std::vector<std::uint8_t>()>& Make,
              bool Dry_Run, const std::string& Command, std::ostream& Out, std::ostream& Err, int& Status);

// The last line of fix and rebuild: Nothing_Done (after the disc's folder)
// when no file was written and nothing went wrong, "dry run: nothing written"
// after a dry run that had something to write.
void PrintOutcome(std::ostream& Out, const Disc& Disc, int Written, int Status, bool Dry_Run,
                  const std::string& Nothing_Done);

}  // namespace quoril_tool
