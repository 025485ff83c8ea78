// One information file as the tool handles it: the record of a video manager
// or a title set, loaded from the file's bytes and laid out again through the
// library's exports.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "Rules.h"
#include "structures/Layout_IFO.h"

namespace quoril_tool {

using IfoRecord = std::variant<VMG, VTS>;

// A file that the tool cannot take as an information file: neither kind, or
// refused by the loader. The message names the file and the problem.
struct IfoRefused : std::runtime_error {
    IfoRefused(const Rule& Broken, const std::string& What) : std::runtime_error(What), Broken(&Broken) {}
    const Rule* Broken;   // file.identifier or file.refused
};

// Loads Bytes (a whole file) into the record of its kind. Throws IfoRefused,
// saying why, when the identifier names neither kind or the loader refuses
// the file; the caller names the file.
IfoRecord LoadIfo(const std::vector<std::uint8_t>& Bytes);

// The file that the library's writer lays out for Record, padded with zero
// bytes to Sectors sectors when it is shorter (a padded IFO keeps its size).
// Throws std::invalid_argument from the writer, before anything is made.
std::vector<std::uint8_t> MakeIfo(const IfoRecord& Record, std::uint32_t Sectors = 0);

// What is wrong when the header's last sector of the information file
// (Last_Sector_of_VMGI / _VTSI) lies beyond the end of the File_Bytes bytes
// the record came from, as "Last_Sector_of_VTSI is 1048576, but the file
// holds 6 sectors"; empty when it does not. Such a header cannot place its
// set, and its copy is not sound.
std::string InformationSizeFault(const IfoRecord& Record, std::int64_t File_Bytes);

// The tables of a record: name, start sector, stored size in bytes, verdict.
struct TableFacts {
    std::string Name;
    std::uint32_t Start_Sector = 0;   // 0: the file has no such table
    std::uint64_t Size = 0;           // Last_Byte + 1 as stored
    bool OK = false;
};
template <class Record>   // VMG or VTS
std::vector<TableFacts> TablesOf(const Record& R)
{
    std::vector<TableFacts> Facts;
    layout::ForEachTable<Record>([&](const auto& Table) {
        Facts.push_back({std::string(Table.Name), R.*Table.Start_Sector, (R.*Table.Member).Last_Byte + 1ull, R.*Table.OK});
    });
    return Facts;
}
std::vector<TableFacts> TablesOf(const IfoRecord& Record);

// The header fields that place a whole video manager or title set on the disc.
std::uint32_t LastSectorOfSet(const IfoRecord& Record);        // Last_Sector_of_VMG / _VTS
std::uint32_t LastSectorOfInformation(const IfoRecord& Record); // Last_Sector_of_VMGI / _VTSI
std::string KindName(const IfoRecord& Record);                  // "VMG" or "VTS"

}  // namespace quoril_tool
