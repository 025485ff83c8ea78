// The layout of a whole disc: the video manager from sector 0, then each title
// set where every title of the set says it starts (Start_Sector_of_VTS in the
// video manager's TT_SRPT), at or after the end of the set before it. A gap
// between two sets is space an authoring tool reserved, and mastering keeps it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DiscModel.h"

namespace quoril_tool {

// One header field that a layout changes.
struct FieldChange {
    int Title_Set = 0;          // whose information file holds the field (0: the video manager)
    std::string Field;          // "Last_Sector_of_VTS", "VMG_TT_SRPT.Titles[2].Start_Sector_of_VTS"
    std::uint32_t Old = 0, New = 0;

    bool operator==(const FieldChange&) const = default;
};

enum class LayoutMode {
    Fewest_Changes,   // what still fits keeps its sector and the gap before it
    Compact,          // no gaps inside a set, none between sets
};

// Lays out Sets (the video manager first, then the title sets in order, each
// with its record and file sizes) and changes their records to match. Only
// the fields that place regions and sets change. Returns every change, set by
// set. A set placed as stored keeps its placement and starts where its titles
// say, if that is not before the set before it ends. Sets without a record,
// and every set after one, are left as they are.
std::vector<FieldChange> LayOutFolder(std::vector<SetModel>& Sets, LayoutMode Mode);

// The faults of the stored chain of sets, one sentence each (naming the
// field): a title that names a title set that is not there, a title whose
// Start_Sector_of_VTS differs from another title's of the same set, and a set
// that starts before the set before it ends.
std::vector<LayoutFault> ChainFaults(const std::vector<SetModel>& Sets);

// The first sector of each set in the chain as its titles place it, or just
// after the set before it when no title names it (index as in Sets; -1 from
// the first set without a record on).
std::vector<std::int64_t> ChainStarts(const std::vector<SetModel>& Sets);

}  // namespace quoril_tool
