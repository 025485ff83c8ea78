/*
 * Turns a set's file sizes and header fields into a sector layout, checks that layout, and
 * computes corrected placements. PlacementOf and ApplyPlacement move the three placing fields
 * between an IFO record and a SetPlacement. RegionsOf lays out, in order from sector 0, the IFO,
 * the menu VOB, the title VOBs and the BUP. PlacementFaults compares each region with the one
 * before it. FewestChangePlacement and CompactPlacement derive a new placement from the sizes,
 * both starting right after the IFO's sectors.
 */
#include "SetLayout.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "Disc.h"
#include "DiscFiles.h"

namespace quoril_tool {

std::int64_t SetSizes::TitleVobsSectors() const
{
    // The sum starts from an int64 zero, so large VOB sizes are added in 64 bits; an empty list
    // gives 0.
    return std::accumulate(Title_Vob_Sectors.begin(), Title_Vob_Sectors.end(), std::int64_t{0});
}

SetPlacement PlacementOf(const IfoRecord& Record)
{
    // A video manager has no title VOBS, so its placement always carries 0 for
    // Start_Sector_of_Title_VOBS.
    if (const VMG* Manager = std::get_if<VMG>(&Record))
        return {Manager->Start_Sector_of_Menu_VOBS, 0, Manager->Last_Sector_of_VMG};
    // Any record that is not a VMG is read as a VTS; std::get throws bad_variant_access if it
    // holds neither.
    const VTS& Set = std::get<VTS>(Record);
    return {Set.Start_Sector_of_Menu_VOBS, Set.Start_Sector_of_Title_VOBS, Set.Last_Sector_of_VTS};
}

void ApplyPlacement(IfoRecord& Record, const SetPlacement& Placement)
{
    // For a manager, Placement.Start_Sector_of_Title_VOBS is ignored, since the VMG has no such
    // field to take it.
    if (VMG* Manager = std::get_if<VMG>(&Record)) {
        Manager->Start_Sector_of_Menu_VOBS = Placement.Start_Sector_of_Menu_VOBS;
        Manager->Last_Sector_of_VMG = Placement.Last_Sector;
        return;
    }
    VTS& Set = std::get<VTS>(Record);
    Set.Start_Sector_of_Menu_VOBS = Placement.Start_Sector_of_Menu_VOBS;
    Set.Start_Sector_of_Title_VOBS = Placement.Start_Sector_of_Title_VOBS;
    Set.Last_Sector_of_VTS = Placement.Last_Sector;
}

std::int64_t IfoSectorsOf(const IfoRecord& Record, std::int64_t File_Bytes)
{
    // A header that states more sectors than the file holds is wrong (the
    // copy is not sound); the writer recomputes it, so the file counts.
    const std::int64_t Sectors = discfiles::IfoSectors(LastSectorOfInformation(Record), File_Bytes);
    // A File_Bytes of 0 leaves the header's count uncapped; otherwise, for example, a
    // header-derived 20 sectors in a file of 10 whole sectors gives 10.
    return File_Bytes > 0 ? std::min<std::int64_t>(Sectors, discfiles::SectorsTaken(File_Bytes)) : Sectors;
}

namespace {

// Title set number 0 stands for the video manager; any other number is a title set.
bool IsTitleSet(const SetSizes& Files) { return Files.Title_Set != 0; }

std::string LastSectorField(const SetSizes& Files)
{
    return IsTitleSet(Files) ? "Last_Sector_of_VTS" : "Last_Sector_of_VMG";
}

std::string TitleVobsName(const SetSizes& Files)
{
    const int Count = static_cast<int>(Files.Title_Vob_Sectors.size());
    // One file gives its own name; three give a range from part 1 to part 3.
    if (Count == 1) return TitleVobName(Files.Title_Set, 1);
    return TitleVobName(Files.Title_Set, 1) + " to " + TitleVobName(Files.Title_Set, Count);
}

// The first sector of the BUP by Placement: it ends the set and takes as many
// sectors as the IFO.
std::int64_t BupStart(const SetSizes& Files, const SetPlacement& Placement)
{
    // Example: Last_Sector 999 with a 10-sector IFO puts the BUP at sectors 990 to 999; the result
    // can be negative for a small Last_Sector.
    return std::int64_t{Placement.Last_Sector} + 1 - Files.Ifo_Sectors;
}

std::uint32_t ToSector(std::int64_t Sector)
{
    // Clamping keeps a negative or over-32-bit sector from wrapping when it is stored in a 32-bit
    // header field.
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(Sector, 0, std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace

std::vector<Region> RegionsOf(const SetSizes& Files, const SetPlacement& Placement)
{
    std::vector<Region> Regions;
    // The IFO always starts at sector 0; its region names the header's last-sector-of-information
    // field.
    Regions.push_back({IfoName(Files.Title_Set), "Last_Sector_of_" + std::string(IsTitleSet(Files) ? "VTSI" : "VMGI"),
                       0, Files.Ifo_Sectors});
    if (Files.Has_Menu_Vob)
        Regions.push_back({MenuVobName(Files.Title_Set), "Start_Sector_of_Menu_VOBS",
                           Placement.Start_Sector_of_Menu_VOBS, Files.Menu_Vob_Sectors});
    // The video manager never gets a title VOB region, whatever Title_Vob_Sectors holds.
    if (IsTitleSet(Files) && !Files.Title_Vob_Sectors.empty())
        Regions.push_back({TitleVobsName(Files), "Start_Sector_of_Title_VOBS", Placement.Start_Sector_of_Title_VOBS,
                           Files.TitleVobsSectors()});
    // The BUP's start is derived from Last_Sector, so its region reports that field.
    Regions.push_back({BupName(Files.Title_Set), LastSectorField(Files), BupStart(Files, Placement),
                       Files.Ifo_Sectors});
    return Regions;
}

std::vector<LayoutFault> PlacementFaults(const SetSizes& Files, const SetPlacement& Placement)
{
    std::vector<LayoutFault> Faults;
    // A present menu VOB with start 0 gets its own fault here, and the overlap loop skips it
    // below.
    if (Files.Has_Menu_Vob && Placement.Start_Sector_of_Menu_VOBS == 0)
        Faults.push_back({&RuleNamed("layout.menu-vob"), "Start_Sector_of_Menu_VOBS",
                          MenuVobName(Files.Title_Set) + " has no place: Start_Sector_of_Menu_VOBS is 0"});
    // A BUP smaller than its IFO is accepted; a larger one cannot fit, because the BUP's region
    // holds only Ifo_Sectors.
    if (Files.Bup_Sectors > Files.Ifo_Sectors)
        Faults.push_back({&RuleNamed("layout.bup-size"), LastSectorField(Files),
                          BupName(Files.Title_Set) + " takes " + std::to_string(Files.Bup_Sectors) +
                              " sectors, more than its IFO's " + std::to_string(Files.Ifo_Sectors)});
    const std::vector<Region> Regions = RegionsOf(Files, Placement);
    // Only neighbours are compared. Example: a 12-sector IFO and a menu VOB at 10 give "takes
    // sectors 0 to 11, but ... starts at sector 10".
    for (std::size_t I = 1; I < Regions.size(); ++I) {
        const Region& Before = Regions[I - 1];
        const Region& Here = Regions[I];
        if (Here.Start == 0 && Here.Field == "Start_Sector_of_Menu_VOBS") continue;   // reported above
        const std::int64_t End = Before.Start + Before.Sectors;
        if (Here.Start < End)
            Faults.push_back({&RuleNamed("layout.overlap"), Here.Field,
                              Before.Files + " takes sectors " + std::to_string(Before.Start) + " to " +
                                  std::to_string(End - 1) + ", but " + Here.Files + " starts at sector " +
                                  std::to_string(Here.Start) + " (" + Here.Field + " " +
                                  std::to_string(Here.Field == LastSectorField(Files) ? Placement.Last_Sector
                                                                                       : Here.Start) +
                                  ")"});
    }
    return Faults;
}

SetPlacement FewestChangePlacement(const SetSizes& Files, const SetPlacement& Stored)
{
    SetPlacement Result = Stored;
    // Each region, in layout order, starts at the later of its stored sector and Next.
    std::int64_t Next = Files.Ifo_Sectors;   // the first sector after what is placed so far
    if (Files.Has_Menu_Vob) {
        // Example: with a 12-sector IFO, a stored menu start of 20 stays 20 and keeps the gap,
        // while a stored 8 moves to 12.
        const std::int64_t Start = std::max<std::int64_t>(Stored.Start_Sector_of_Menu_VOBS, Next);
        Result.Start_Sector_of_Menu_VOBS = ToSector(Start);
        Next = Start + Files.Menu_Vob_Sectors;
    }
    if (IsTitleSet(Files) && !Files.Title_Vob_Sectors.empty()) {
        const std::int64_t Start = std::max<std::int64_t>(Stored.Start_Sector_of_Title_VOBS, Next);
        Result.Start_Sector_of_Title_VOBS = ToSector(Start);
        Next = Start + Files.TitleVobsSectors();
    }
    // The BUP keeps its stored start when that clears the last VOB, and otherwise moves up to
    // Next.
    const std::int64_t Bup = std::max(BupStart(Files, Stored), Next);
    // Last_Sector follows from the BUP's start: a start of 990 and a 10-sector IFO give 999.
    Result.Last_Sector = ToSector(Bup + Files.Ifo_Sectors - 1);
    return Result;
}

SetPlacement CompactPlacement(const SetSizes& Files, const SetPlacement& Stored)
{
    // Copying Stored keeps the fields of absent regions as stored, including a VMG's
    // Start_Sector_of_Title_VOBS.
    SetPlacement Result = Stored;
    std::int64_t Next = Files.Ifo_Sectors;
    if (Files.Has_Menu_Vob) {
        Result.Start_Sector_of_Menu_VOBS = ToSector(Next);
        Next += Files.Menu_Vob_Sectors;
    }
    if (IsTitleSet(Files) && !Files.Title_Vob_Sectors.empty()) {
        Result.Start_Sector_of_Title_VOBS = ToSector(Next);
        Next += Files.TitleVobsSectors();
    }
    // Example: IFO 12, menu 100 and title VOBs 5000 sectors give menu 12, titles 112, BUP 5112 to
    // 5123, and Last_Sector 5123.
    Result.Last_Sector = ToSector(Next + Files.Ifo_Sectors - 1);
    return Result;
}

}  // namespace quoril_tool
