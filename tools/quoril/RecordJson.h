// The JSON form of an information file's record, for `quoril dump --json` and
// `quoril make`. The document is an object with three members:
//
//   "Type":    "VMG" or "VTS"
//   "Sectors": the file's length in whole sectors (a padded IFO keeps its
//              padding when made again)
//   "VMG" or "VTS": the complete record, every field under its record name,
//              integers as numbers, byte and character runs as hex strings,
//              arrays as arrays, the reader's verdicts as true/false.
//
// Reading refuses anything that is not such a record, with JsonRefused naming
// the JSON path of the first fault ("VTS.PGCIT.PGCs[2].Number_of_Cells: ...").
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "IfoFile.h"

namespace quoril_tool {

struct JsonRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct IfoDocument {
    IfoRecord Record;
    std::uint32_t Sectors = 0;
};

nlohmann::ordered_json RecordToJson(const IfoRecord& Record, std::uint32_t Sectors);

// Parses Text and reads the record from it. Throws JsonRefused.
IfoDocument RecordFromJson(const std::string& Text);

// The file a document describes: the record laid out by the library and padded
// to its sectors. A record the writer refuses raises JsonRefused naming the
// JSON path of the field. Nothing is written anywhere.
std::vector<std::uint8_t> MakeFromDocument(const IfoDocument& Document);

}  // namespace quoril_tool
