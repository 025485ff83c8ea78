/*
 * Groups a scan's VOBUs into cells, one run per unbroken stretch with the same VOB_ID and Cell_ID,
 * and refuses interleaving. The constructor builds the runs in disc order, records where each
 * VOB's VOBUs end, then sorts the runs by key and rejects repeated keys. Find and CellAddressTable
 * then read the sorted runs and turn their indexes into sectors through the scan's VOBUs.
 */
#include "Cells.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "RebuildError.h"
#include "structures/Structure_Common.h"

namespace rebuild {

namespace {

bool SameCell(const Vobu& A, const Vobu& B) { return A.VOB_ID == B.VOB_ID && A.Cell_ID == B.Cell_ID; }

auto Key(const CellRun& Run) { return std::tuple(Run.VOB_ID, Run.Cell_ID); }

}  // namespace

CellMap::CellMap(const VobsScan& Scan, const std::string& Vobs_Name) : Source(Scan)
{
    const std::vector<Vobu>& Units = Scan.Vobus;
    for (std::size_t I = 0; I < Units.size(); ++I) {
        if (Units[I].Interleaved)
            throw RebuildUnsupported(Vobs_Name + ": the VOBU at sector " + std::to_string(Units[I].Sector) +
                               " is part of an interleaved unit; interleaved cells are not rebuilt");
        // A run starts whenever the pair differs from the previous VOBU's. Example: cells 1, 1, 2,
        // 1 give three runs, and the second run of cell 1 is refused below.
        if (I == 0 || !SameCell(Units[I], Units[I - 1]))
            Sorted.push_back({Units[I].VOB_ID, Units[I].Cell_ID, I, I, I});
        else
            Sorted.back().Last_VOBU = I;
    }
    // The end of each VOB's run of VOBUs, walking back from the end.
    std::size_t VOB_End = Units.empty() ? 0 : Units.size() - 1;
    // This walk runs before sorting, while the runs are still in disc order, so every run in a
    // stretch of one VOB_ID gets that stretch's last VOBU.
    for (std::size_t R = Sorted.size(); R-- > 0;) {
        if (R + 1 < Sorted.size() && Sorted[R + 1].VOB_ID != Sorted[R].VOB_ID) VOB_End = Sorted[R].Last_VOBU;
        Sorted[R].Last_VOBU_of_VOB = VOB_End;
    }

    // stable_sort keeps disc order among equal keys, so the duplicate message names the earlier
    // sector first.
    std::stable_sort(Sorted.begin(), Sorted.end(), [](const CellRun& A, const CellRun& B) { return Key(A) < Key(B); });
    for (std::size_t R = 0; R < Sorted.size(); ++R) {
        if (R > 0 && Key(Sorted[R]) == Key(Sorted[R - 1]))
            throw RebuildUnsupported(Vobs_Name + ": cell " + std::to_string(Sorted[R].Cell_ID) + " of VOB " +
                                     std::to_string(Sorted[R].VOB_ID) + " lies in more than one place (at sectors " +
                                     std::to_string(Units[Sorted[R - 1].First_VOBU].Sector) + " and " +
                                     std::to_string(Units[Sorted[R].First_VOBU].Sector) +
                                     "); interleaved cells are not rebuilt");
        // After sorting, each distinct VOB_ID raises the count once, at its first run.
        if (R == 0 || Sorted[R].VOB_ID != Sorted[R - 1].VOB_ID) ++VOBs;
    }
}

std::optional<CellRun> CellMap::Find(std::uint16_t VOB_ID, std::uint8_t Cell_ID) const
{
    // The comparator reads only VOB_ID and Cell_ID, so the index fields of Wanted play no part.
    const CellRun Wanted{VOB_ID, Cell_ID, 0, 0, 0};
    const auto Found = std::lower_bound(Sorted.begin(), Sorted.end(), Wanted,
                                        [](const CellRun& A, const CellRun& B) { return Key(A) < Key(B); });
    if (Found == Sorted.end() || Key(*Found) != Key(Wanted)) return std::nullopt;
    return *Found;
}

C_ADT CellAddressTable(const CellMap& Cells)
{
    C_ADT Table;
    const std::vector<Vobu>& Units = Cells.Scan().Vobus;
    for (const CellRun& Run : Cells.Runs()) {
        CELL_ADDRESS Entry;
        Entry.VOB_ID = Run.VOB_ID;
        Entry.Cell_ID = Run.Cell_ID;
        // Start and end come from the first VOBU's sector and the last VOBU's last sector,
        // numbered as the scan counts them.
        Entry.Start_Sector = Units[Run.First_VOBU].Sector;
        Entry.Last_Sector = Units[Run.Last_VOBU].Last_Sector;
        Table.Cell_Addresses.push_back(Entry);
    }
    Table.Number_of_VOBs = Cells.Number_of_VOBs();
    return Table;
}

}  // namespace rebuild
