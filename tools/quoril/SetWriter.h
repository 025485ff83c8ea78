// What fix and rebuild do last: print the layout's changes, then write each
// set whose information file changed, IFO then BUP, and end with one line.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Commands.h"
#include "DiscModel.h"
#include "FolderLayout.h"

namespace quoril_tool {

// One line per change: "FILE: FIELD OLD -> NEW".
void PrintChanges(Run& This, const Disc& Folder, const std::vector<FieldChange>& Changes);

class SetWriter {
public:
    // Writes into Disc's folder for the command This; nothing in a dry run.
    SetWriter(Run& This, const Disc& Folder, bool Dry_Run) : This(This), Folder(Folder), Dry_Run(Dry_Run) {}

    // Writes the bytes that Make gives as the set's IFO and then its BUP,
    // leaving a copy that already holds them untouched, and prints "wrote IFO
    // and BUP" (in a dry run, "would write" and nothing is written). An error
    // (of Make or of the writes) is printed as one line naming the IFO, and
    // the command fails.
    void Write(const SetModel& Set, const std::function<std::vector<std::uint8_t>()>& Make);

    // Something else was changed (or would be, in a dry run): a file removed.
    void Changed() { ++Written; }

    // The last line: Nothing_Done (after the disc's folder) when no file was
    // written and nothing went wrong, "dry run: nothing written" after a dry
    // run that had something to write.
    void Finish(const std::string& Nothing_Done) const;

private:
    Run& This;
    const Disc& Folder;
    bool Dry_Run;
    int Written = 0;
};

}  // namespace quoril_tool
