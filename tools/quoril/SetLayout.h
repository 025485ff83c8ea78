// The sector layout of one video manager or title set: the regions its files
// take, counted from the set's first sector (the IFO's first), as its header
// places them (stored) and as the files need them (recomputed).
//
//   the IFO        from sector 0, at least Last_Sector_of_VMGI/VTSI + 1 sectors
//   the menu VOB   from Start_Sector_of_Menu_VOBS (0: none)
//   the title VOBs VTS_nn_1.VOB ... back to back from Start_Sector_of_Title_VOBS
//   the BUP        as many sectors as the IFO, ending at Last_Sector_of_VMG/VTS
//
// A layout is valid when the regions come in this order, none overlaps the
// next and each file fits its region whole. Gaps between regions are valid:
// authoring tools reserve them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "IfoFile.h"
#include "Rules.h"

namespace quoril_tool {

// The sizes of one set's files, in whole sectors.
struct SetSizes {
    int Title_Set = 0;                           // 0: the video manager
    std::int64_t Ifo_Sectors = 0;                // the larger of the IFO's last sector + 1 and its file
    std::int64_t Bup_Sectors = 0;                // 0 when there is no BUP
    bool Has_Menu_Vob = false;
    std::int64_t Menu_Vob_Sectors = 0;
    std::vector<std::int64_t> Title_Vob_Sectors; // VTS_nn_1.VOB, VTS_nn_2.VOB, ... as present
    std::int64_t TitleVobsSectors() const;
};

// The header values that place the regions of a set.
struct SetPlacement {
    std::uint32_t Start_Sector_of_Menu_VOBS = 0;
    std::uint32_t Start_Sector_of_Title_VOBS = 0;   // title sets only
    std::uint32_t Last_Sector = 0;                   // Last_Sector_of_VMG or Last_Sector_of_VTS

    bool operator==(const SetPlacement&) const = default;
};

SetPlacement PlacementOf(const IfoRecord& Record);
void ApplyPlacement(IfoRecord& Record, const SetPlacement& Placement);

// The sectors an IFO takes: the larger of what its header says and its
// file's whole sectors (some authoring tools pad the file), never more than
// the file takes.
std::int64_t IfoSectorsOf(const IfoRecord& Record, std::int64_t File_Bytes);

// One region as a layout places it, for reports.
struct Region {
    std::string Files;           // "VTS_01_1.VOB" or "VTS_01_1.VOB to VTS_01_3.VOB"
    std::string Field;           // the header field that places it
    std::int64_t Start = 0;      // first sector, from the set's first
    std::int64_t Sectors = 0;    // what its files take
};
std::vector<Region> RegionsOf(const SetSizes& Files, const SetPlacement& Placement);

// One fault of a layout: the rule it breaks, the header field that places
// the region that does not fit, and one sentence.
struct LayoutFault {
    const Rule* Broken = nullptr;
    std::string Field;     // "Start_Sector_of_Title_VOBS"
    std::string Message;

    bool operator==(const LayoutFault&) const = default;
};

// Every fault of Placement for Files; empty when valid.
std::vector<LayoutFault> PlacementFaults(const SetSizes& Files, const SetPlacement& Placement);

// A valid placement with the fewest changes to Stored: a region that still
// fits keeps its sector and the gap before it; one that does not moves later
// just enough.
SetPlacement FewestChangePlacement(const SetSizes& Files, const SetPlacement& Stored);

// The placement with no gaps: every region directly after the one before.
SetPlacement CompactPlacement(const SetSizes& Files, const SetPlacement& Stored);

// The sectors the whole set takes by Placement.
inline std::int64_t SetSectors(const SetPlacement& Placement) { return std::int64_t{Placement.Last_Sector} + 1; }

}  // namespace quoril_tool
