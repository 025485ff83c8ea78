// The rebuild of every sector address that an information file holds about
// its VOBs, from the VOBs' navigation packs:
//
// - each VOBU_ADMAP of the set: the first sector of every VOBU of its VOBS,
//   relative to the VOBS, in order (every Last_Byte and offset is the
//   writer's to lay out);
// - each C_ADT of the set: one entry per cell the DSIs name, by VOB_ID then
//   Cell_ID, its first sector (its first VOBU's) and last sector (the last
//   sector of its last VOBU); Number_of_VOBs is the number of VOB_IDs;
// - in every program chain, for each cell its C_POSI names: the start sector
//   of its first VOBU, of its last VOBU, and the last sector of its last
//   VOBU; First_ILVU_End_Sector is 0, as for every cell that is not
//   interleaved;
// - the title set's time maps, one per title chain (see TimeMap.h).
//
// A table whose start sector in the header is 0 is absent and stays absent.
// Nothing else of the record changes: neither the header's sector layout nor
// the cells' playback times.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "Disc.h"
#include "VobsScan.h"

struct VMG;
struct VTS;

namespace rebuild {

// What one table gained, lost and had changed, counted in entries (for the
// program chain tables: in cells whose sectors changed).
struct TableChange {
    std::string Table;
    std::size_t Changed = 0;
    std::size_t Added = 0;
    std::size_t Removed = 0;

    bool operator==(const TableChange&) const = default;
};

struct SetReport {
    std::string Set;                  // "VIDEO_TS", "VTS_01", ...
    std::vector<TableChange> Tables;  // every table rebuilt, changed or not

    bool Changed() const;
};

// The scans of a set's VOBS; a VOBS without files is scanned as empty.
struct SetScans {
    VobsScan Menu;
    VobsScan Title;
};

// Rebuild from scans already made. Record changes only when the whole set
// could be rebuilt; otherwise RebuildError names the set and the problem.
SetReport RebuildVMG(VMG& Record, const VobsScan& Menu);
SetReport RebuildVTS(VTS& Record, int Title_Set, const SetScans& Scans);

// Scans the VOBS of a set whose files are Files that Record needs (its chains
// play them or its tables describe them). Refused (RebuildError naming the
// set) when a VOB that the program chains need is missing, when the title
// VOBs have a gap, or when a file is not a VOB or is damaged.
VobsScan ScanSet(const quoril_tool::SetFileList& Files, const VMG& Record, const Progress& Report = {});
SetScans ScanSet(const quoril_tool::SetFileList& Files, const VTS& Record, const Progress& Report = {});

// Scans the set's VOBs and rebuilds the record from them.
SetReport RebuildFromFiles(const quoril_tool::SetFileList& Files, VMG& Record, const Progress& Report = {});
SetReport RebuildFromFiles(const quoril_tool::SetFileList& Files, VTS& Record, const Progress& Report = {});

// Finds the set's VOB files in Folder, scans those the record needs, and
// rebuilds the record. Refused (RebuildError naming the set) when a VOB that
// the program chains need is missing, when a file is not a VOB or is damaged,
// when a chain names a cell that no VOB holds, and for interleaved cells.
// Progress counts the bytes of all the set's VOBs that are read.
SetReport RebuildVMGInFolder(const std::filesystem::path& Folder, VMG& Record, const Progress& Report = {});
SetReport RebuildVTSInFolder(const std::filesystem::path& Folder, int Title_Set, VTS& Record,
                             const Progress& Report = {});

}  // namespace rebuild
