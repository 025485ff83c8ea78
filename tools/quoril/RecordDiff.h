// Where two records of the same kind differ, field by field, as the layouts
// of structures/ list the fields: for the copies of an information file that
// disagree, and for what a rebuild changed.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "IfoFile.h"

namespace quoril_tool {

struct FieldDifference {
    std::string Path;   // JSON path: "VTS.PGCIT.PGCs[0].Playback_Time"; a list's length as "...Cell_Addresses (entries)"
    std::string Old;    // the value in the first record, as text
    std::string New;    // in the second

    bool operator==(const FieldDifference&) const = default;
};

// Every field whose value differs, in file order, at most Limit of them. The
// reader's verdicts (the _OK flags) are not fields of the file and are not
// compared. Records of different kinds differ in their kind alone.
std::vector<FieldDifference> Differences(const IfoRecord& Old, const IfoRecord& New,
                                         std::size_t Limit = std::numeric_limits<std::size_t>::max());

// The first of them, or nothing when the records are equal.
std::optional<FieldDifference> FirstDifference(const IfoRecord& Old, const IfoRecord& New);

// The kinds of fields that hold addresses in a set's VOBS, as a path names
// them: what the VOBs' navigation packs determine.
enum class VobsAddress {
    None,
    Vobu,            // a VOBU address map's entry
    Cell_Address,    // a cell address table's entry, or its number of VOBs
    Cell_Sector,     // one of the four sectors of a cell of a program chain
    Time_Map,        // a time map's entry
};
VobsAddress VobsAddressOf(const std::string& Path);

}  // namespace quoril_tool
