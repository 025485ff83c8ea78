/*
 * Recomputes the sector-bearing tables of a VMG or VTS record from scans of its VOB files and
 * reports what changed per table. ScanSet decides which VOBS to scan from what the record's chains
 * and tables need. RebuildVMG and RebuildVTS then refill cell sectors in every program chain, the
 * cell address tables, the VOBU address maps and, for title sets, the time maps. They work on a
 * copy that replaces the record only when every step succeeds. NamingSet puts the set's name once
 * in front of each error. Offsets and Last_Byte fields are left for the writer to lay out.
 */
#include "Rebuild.h"

#include <algorithm>
#include <functional>

#include "Cells.h"
#include "RebuildError.h"
#include "TimeMap.h"
#include "structures/Layout_IFO.h"

namespace rebuild {

namespace {

// Video attributes, first byte, bits 5-4: 0 for 525/60, 1 for 625/50.
constexpr std::uint8_t Video_Standard_Mask = 0x30;
// After masking, only 0x10 counts as 625/50; every other value is treated as 525/60.
constexpr std::uint8_t Video_Standard_625 = 0x10;

template <class Entry>
TableChange Compare(const std::string& Table, const std::vector<Entry>& Old, const std::vector<Entry>& New)
{
    TableChange Change{Table};
    const std::size_t Common = std::min(Old.size(), New.size());
    for (std::size_t I = 0; I < Common; ++I)
        if (!(Old[I] == New[I])) ++Change.Changed;
    if (New.size() > Old.size()) Change.Added = New.size() - Old.size();
    if (Old.size() > New.size()) Change.Removed = Old.size() - New.size();
    return Change;
}

void Add(TableChange& Sum, const TableChange& Part)
{
    Sum.Changed += Part.Changed;
    Sum.Added += Part.Added;
    Sum.Removed += Part.Removed;
}

// A program chain as the rebuild visits it: where it lies in the record.
struct Chain {
    // Points into the record copy being rebuilt; it stays usable while that copy lives and its
    // vectors keep their size.
    PGC* Program_Chain;
    // The chain's path in the record, used in messages, e.g.
    // "VTSM_PGCI_UT.Language_Units[0].PGCs[2]".
    std::string Name;
};

void RefuseInterleaving(const PGC& Chain_, const std::string& Name)
{
    // The position and playback tables are indexed together below, so unequal sizes are refused
    // before either is read.
    if (Chain_.Cell_Position.size() != Chain_.Cell_Playback.size())
        throw RebuildError(Name + ": has " + std::to_string(Chain_.Cell_Playback.size()) +
                           " cells in its playback table but " + std::to_string(Chain_.Cell_Position.size()) +
                           " in its position table");
    for (std::size_t I = 0; I < Chain_.Cell_Playback.size(); ++I) {
        const std::uint8_t Category = Chain_.Cell_Playback[I].Category_Byte_1;
        // Any of the block-mode, block-type or interleaved bits makes the cell unsupported.
        if ((Category & (cell_category::Block_Mode | cell_category::Block_Type | cell_category::Interleaved)) != 0)
            throw RebuildUnsupported(Name + ", cell " + std::to_string(I + 1) +
                               ": is part of an angle block or interleaved; interleaved cells are not rebuilt");
    }
}

// The four sectors of every cell of the chain from the cell's VOBUs.
// Returns the number of cells whose sectors changed.
std::size_t RebuildCells(PGC& Chain_, const CellMap& Cells, const std::string& Name)
{
    RefuseInterleaving(Chain_, Name);
    const std::vector<Vobu>& Units = Cells.Scan().Vobus;
    std::size_t Changed = 0;
    for (std::size_t I = 0; I < Chain_.Cell_Playback.size(); ++I) {
        const C_POSI& Position = Chain_.Cell_Position[I];
        // A cell is found through its position entry's VOB_ID and Cell_ID, not through its index
        // in the chain.
        const std::optional<CellRun> Run = Cells.Find(Position.VOB_ID, Position.Cell_ID);
        if (!Run)
            throw RebuildError(Name + ", cell " + std::to_string(I + 1) + ": VOB " + std::to_string(Position.VOB_ID) +
                               " cell " + std::to_string(Position.Cell_ID) + " is in no VOB");
        C_PBI& Cell = Chain_.Cell_Playback[I];
        const C_PBI Before = Cell;
        Cell.First_VOBU_Start_Sector = Units[Run->First_VOBU].Sector;
        // First_ILVU_End_Sector is always reset to 0, because only non-interleaved cells get this
        // far.
        Cell.First_ILVU_End_Sector = 0;
        Cell.Last_VOBU_Start_Sector = Units[Run->Last_VOBU].Sector;
        Cell.Last_VOBU_End_Sector = Units[Run->Last_VOBU].Last_Sector;
        // A cell counts once, however many of its four sectors differ.
        if (!(Cell == Before)) ++Changed;
    }
    return Changed;
}

TableChange RebuildChains(const std::string& Table, const std::vector<Chain>& Chains, const CellMap& Cells)
{
    TableChange Change{Table};
    // Only Changed is summed: chains are rewritten in place, so none are added or removed.
    for (const Chain& Each : Chains) Change.Changed += RebuildCells(*Each.Program_Chain, Cells, Each.Name);
    return Change;
}

std::vector<Chain> MenuChains(PGCI_UT& Table, const std::string& Prefix)
{
    std::vector<Chain> Chains;
    // Every chain of every language unit is visited, in stored order.
    for (std::size_t L = 0; L < Table.Language_Units.size(); ++L)
        for (std::size_t P = 0; P < Table.Language_Units[L].PGCs.size(); ++P)
            Chains.push_back({&Table.Language_Units[L].PGCs[P], Prefix + ".Language_Units[" + std::to_string(L) +
                                                                    "].PGCs[" + std::to_string(P) + "]"});
    return Chains;
}

std::vector<Chain> TitleChains(VTS_PGCIT& Table, const std::string& Prefix)
{
    std::vector<Chain> Chains;
    for (std::size_t P = 0; P < Table.PGCs.size(); ++P)
        Chains.push_back({&Table.PGCs[P], Prefix + ".PGCs[" + std::to_string(P) + "]"});
    return Chains;
}

bool AnyCells(const std::vector<PGC>& Chains)
{
    // A table whose chains have no cells does not need its VOBS scanned.
    return std::any_of(Chains.begin(), Chains.end(), [](const PGC& Each) { return !Each.Cell_Playback.empty(); });
}

bool AnyCells(const PGCI_UT& Menus)
{
    return std::any_of(Menus.Language_Units.begin(), Menus.Language_Units.end(),
                       [](const PGCI_LU& Unit) { return AnyCells(Unit.PGCs); });
}

// The addresses of the map; its Last_Byte is the writer's to lay out.
std::vector<std::uint32_t> AddressMap(const VobsScan& Scan)
{
    std::vector<std::uint32_t> Sectors;
    Sectors.reserve(Scan.Vobus.size());
    // One entry per VOBU, in scan order: the sector where that VOBU starts.
    for (const Vobu& Unit : Scan.Vobus) Sectors.push_back(Unit.Sector);
    return Sectors;
}

// The cell address table and the VOBU address map of one VOBS, each when the
// record has it.
template <auto Cell_Table, auto Address_Map, class Record>
void RebuildTables(SetReport& Report, Record& Set, const CellMap& Cells)
{
    // A table is rebuilt only when the record places it (start sector not 0); TableOf gives the
    // table's name and its start-sector field from the member pointer.
    if (constexpr auto Table = layout::TableOf(Cell_Table); Set.*Table.Start_Sector != 0) {
        C_ADT& Held = Set.*Cell_Table;
        const C_ADT Rebuilt = CellAddressTable(Cells);
        TableChange Change = Compare(std::string(Table.Name), Held.Cell_Addresses, Rebuilt.Cell_Addresses);
        // If only Number_of_VOBs differs, the entry comparison finds nothing, so one change is
        // counted to keep that difference from going unreported.
        if (Held.Number_of_VOBs != Rebuilt.Number_of_VOBs && Change.Changed + Change.Added + Change.Removed == 0)
            Change.Changed = 1;
        Held.Number_of_VOBs = Rebuilt.Number_of_VOBs;
        Held.Cell_Addresses = Rebuilt.Cell_Addresses;
        Report.Tables.push_back(Change);
    }
    if (constexpr auto Table = layout::TableOf(Address_Map); Set.*Table.Start_Sector != 0) {
        std::vector<std::uint32_t> Rebuilt = AddressMap(Cells.Scan());
        VOBU_ADMAP& Held = Set.*Address_Map;
        // The comparison runs before the move, while Rebuilt still holds the new map.
        Report.Tables.push_back(Compare(std::string(Table.Name), Held.VOBU_Start_Sectors, Rebuilt));
        Held.VOBU_Start_Sectors = std::move(Rebuilt);
    }
}

std::uint32_t TicksPerSecond(const TITLE_SET_ATTRIBUTES& Attributes)
{
    // Example: a first byte of 0x10 or 0x1F selects Ticks_per_Second_625, and 0x00 or 0x20 selects
    // Ticks_per_Second_525.
    return (Attributes.Video_Attributes[0] & Video_Standard_Mask) == Video_Standard_625 ? Ticks_per_Second_625
                                                                                      : Ticks_per_Second_525;
}

TableChange RebuildTimeMaps(VTS& Record, const std::vector<Chain>& Titles, const CellMap& Cells,
                            const std::string& Set)
{
    VTS_TMAPT& Table = Record.TMAPT;
    const std::uint32_t Ticks = TicksPerSecond(Record.Title_Set_Attributes);
    std::vector<TMAP> Maps;
    // One map per title chain, in PGCIT order; with no PGCIT Titles is empty, and the table ends
    // with no maps.
    for (const Chain& Title : Titles) Maps.push_back(TimeMapOf(*Title.Program_Chain, Cells, Ticks, Set + ": " + Title.Name));

    TableChange Change{"TMAPT"};
    // The loop runs over the longer of the two lists, so dropped maps count as removed entries and
    // new maps as added ones.
    for (std::size_t I = 0; I < std::max(Maps.size(), Table.TMAPs.size()); ++I) {
        static const std::vector<std::uint32_t> None;
        const TMAP* Old = I < Table.TMAPs.size() ? &Table.TMAPs[I] : nullptr;
        std::vector<std::uint32_t> Old_Entries;
        if (Old != nullptr)
            Old_Entries.assign(Old->Entries.begin(),
                               Old->Entries.begin() + std::min<std::size_t>(Old->Number_of_Entries, Old->Entries.size()));
        Add(Change, Compare("TMAPT", Old_Entries, I < Maps.size() ? Maps[I].Entries : None));
    }

    // What the VOBs do not determine stays as stored: a map's reserved byte,
    // and the time unit of a map without entries.
    for (std::size_t I = 0; I < Maps.size() && I < Table.TMAPs.size(); ++I) {
        // Values are carried over by index, only for maps that exist both before and after.
        Maps[I].Reserved = Table.TMAPs[I].Reserved;
        if (Maps[I].Number_of_Entries == 0) Maps[I].Time_Unit = Table.TMAPs[I].Time_Unit;
    }
    // The offsets and the table's Last_Byte are the writer's to lay out.
    Table.TMAP_Offsets.assign(Maps.size(), 0);
    // The count is narrowed to 16 bits, the width of the header field.
    Table.Number_of_TMAPs = static_cast<std::uint16_t>(Maps.size());
    Table.TMAPs = std::move(Maps);
    return Change;
}

std::string Scoped(const std::string& Set, const std::string& What) { return Set + ": " + What; }

// The disc in Folder; a folder the disc model cannot read is a refusal.
quoril_tool::Disc OpenFolder(const std::filesystem::path& Folder)
{
    try {
        return quoril_tool::Disc::OfFolder(Folder);
    } catch (const quoril_tool::PathError& Error) {
        // A path problem becomes a RebuildError, so callers catch one family of errors.
        throw RebuildError(Error.what());
    }
}

// Runs Work; a refusal from below gets the set's name in front.
template <class Work>
auto NamingSet(const std::string& Set, Work&& Do)
{
    try {
        return Do();
    } catch (const RebuildUnsupported& Error) {
        const std::string Message = Error.what();
        // A message that already starts with this set's name is rethrown unchanged, so nested
        // NamingSet calls name the set once.
        if (Message.starts_with(Set + ":")) throw;
        throw RebuildUnsupported(Scoped(Set, Message));
    } catch (const RebuildError& Error) {
        const std::string Message = Error.what();
        if (Message.starts_with(Set + ":")) throw;
        throw RebuildError(Scoped(Set, Message));
    }
}

}  // namespace

bool SetReport::Changed() const
{
    return std::any_of(Tables.begin(), Tables.end(),
                       [](const TableChange& T) { return T.Changed + T.Added + T.Removed != 0; });
}

SetReport RebuildVMG(VMG& Record, const VobsScan& Menu)
{
    const std::string Set = quoril_tool::SetStem(0);
    return NamingSet(Set, [&] {
        // The record is only replaced at the end, so a throw in any step leaves it as it was.
        VMG Copy = Record;
        SetReport Report{Set, {}};
        const CellMap Cells(Menu, "menu VOBS");

        TableChange First_Play = RebuildChains("First_Play_PGC", {{&Copy.First_Play_PGC, "First_Play_PGC"}}, Cells);
        // First_Play_PGC is always visited but is reported only when it has cells.
        if (!Copy.First_Play_PGC.Cell_Playback.empty()) Report.Tables.push_back(First_Play);
        if (Copy.Start_Sector_of_VMGM_PGCI_UT != 0)
            Report.Tables.push_back(
                RebuildChains("VMGM_PGCI_UT", MenuChains(Copy.VMGM_PGCI_UT, "VMGM_PGCI_UT"), Cells));
        // The menu cell address table and VOBU map come from the same menu scan as the chains.
        RebuildTables<&VMG::VMGM_C_ADT, &VMG::VMGM_VOBU_ADMAP>(Report, Copy, Cells);
        Record = std::move(Copy);
        return Report;
    });
}

SetReport RebuildVTS(VTS& Record, int Title_Set, const SetScans& Scans)
{
    const std::string Set = quoril_tool::SetStem(Title_Set);
    return NamingSet(Set, [&] {
        VTS Copy = Record;
        SetReport Report{Set, {}};
        const CellMap Menu_Cells(Scans.Menu, "menu VOBS");
        // Both cell maps are built before any chain is touched, so an interleaved VOBS fails
        // before work begins.
        const CellMap Title_Cells(Scans.Title, "title VOBS");

        std::vector<Chain> Titles;
        if (Copy.Start_Sector_of_PGCIT != 0) {
            Titles = TitleChains(Copy.PGCIT, "PGCIT");
            Report.Tables.push_back(RebuildChains("PGCIT", Titles, Title_Cells));
        }
        if (Copy.Start_Sector_of_VTSM_PGCI_UT != 0)
            Report.Tables.push_back(
                RebuildChains("VTSM_PGCI_UT", MenuChains(Copy.VTSM_PGCI_UT, "VTSM_PGCI_UT"), Menu_Cells));
        // Time maps are built after PGCIT is rebuilt, so TimeMapOf reads the chains' new cell
        // sectors.
        if (Copy.Start_Sector_of_TMAPT != 0) Report.Tables.push_back(RebuildTimeMaps(Copy, Titles, Title_Cells, Set));
        // Menu tables use the menu cells and title tables use the title cells; the two scans never
        // mix.
        RebuildTables<&VTS::VTSM_C_ADT, &VTS::VTSM_VOBU_ADMAP>(Report, Copy, Menu_Cells);
        RebuildTables<&VTS::VTS_C_ADT, &VTS::VTS_VOBU_ADMAP>(Report, Copy, Title_Cells);
        Record = std::move(Copy);
        return Report;
    });
}

namespace {

// The files of one VOBS as the disc has them, and the first of its files
// missing before the last one present.
struct VobsFiles {
    std::vector<std::filesystem::path> Files;
    std::optional<std::string> Missing;
};

VobsFiles MenuVobsOf(const quoril_tool::SetFileList& Set)
{
    VobsFiles Vobs;
    if (Set.Menu_Vob) Vobs.Files.push_back(Set.Menu_Vob->Path);
    return Vobs;
}

VobsFiles TitleVobsOf(const quoril_tool::SetFileList& Set)
{
    VobsFiles Vobs;
    for (const quoril_tool::DiscFile* Vob : Set.Title_Vobs) Vobs.Files.push_back(Vob->Path);
    // Only the first missing file is kept, and the refusal names it.
    if (!Set.Missing_Title_Vobs.empty()) Vobs.Missing = Set.Missing_Title_Vobs.front();
    return Vobs;
}

// What of a VOBS the record needs: its files when chains play it or tables
// describe it. Missing files that chains need are refused.
std::vector<std::filesystem::path> FilesToScan(const VobsFiles& Found, bool Chains_Need_It, bool Tables_Describe_It,
                                               const std::string& First_Name, const std::string& What)
{
    // A gap in the VOB numbering is refused even when nothing else needs the VOBS.
    if (Found.Missing)
        throw RebuildError(*Found.Missing + " is missing, but the " + What + " continues after it");
    // Chains that play cells need at least the first file.
    if (Found.Files.empty() && Chains_Need_It)
        throw RebuildError(First_Name + " is missing, but the " + What + "'s program chains need it");
    // When neither chains nor tables need the VOBS, nothing is scanned, even if its files exist.
    if (!Chains_Need_It && !Tables_Describe_It) return {};
    return Found.Files;
}

// Progress over several VOBS: each scan reports within its own files.
Progress Shifted(const Progress& Report, std::uint64_t Before, std::uint64_t Total)
{
    // Without a callback the result is an empty Progress, which the scan can test.
    if (!Report) return {};
    // Example: 100 of 1100 bytes are menu VOBs, so a title scan at 50 reports 150 of 1100; the
    // scan's own total is ignored.
    return [Report, Before, Total](std::uint64_t Done, std::uint64_t) { Report(Before + Done, Total); };
}

}  // namespace

VobsScan ScanSet(const quoril_tool::SetFileList& Files, const VMG& Record, const Progress& Report)
{
    const std::string Set = quoril_tool::SetStem(0);
    return NamingSet(Set, [&] {
        // The menu VOBS is needed for cells in First_Play_PGC or in a placed menu table.
        const bool Chains = !Record.First_Play_PGC.Cell_Playback.empty() ||
                            (Record.Start_Sector_of_VMGM_PGCI_UT != 0 && AnyCells(Record.VMGM_PGCI_UT));
        const bool Tables = Record.Start_Sector_of_VMGM_C_ADT != 0 || Record.Start_Sector_of_VMGM_VOBU_ADMAP != 0;
        return ScanVobs(FilesToScan(MenuVobsOf(Files), Chains, Tables, quoril_tool::MenuVobName(0),
                                    "menu VOBS"),
                        Report);
    });
}

SetScans ScanSet(const quoril_tool::SetFileList& Files, const VTS& Record, const Progress& Report)
{
    const int Title_Set = Files.Title_Set;
    return NamingSet(quoril_tool::SetStem(Title_Set), [&] {
        const bool Menus = Record.Start_Sector_of_VTSM_PGCI_UT != 0 && AnyCells(Record.VTSM_PGCI_UT);
        const bool Titles = Record.Start_Sector_of_PGCIT != 0 && AnyCells(Record.PGCIT.PGCs);
        const std::vector<std::filesystem::path> Menu_Files =
            FilesToScan(MenuVobsOf(Files), Menus,
                        Record.Start_Sector_of_VTSM_C_ADT != 0 || Record.Start_Sector_of_VTSM_VOBU_ADMAP != 0,
                        quoril_tool::MenuVobName(Title_Set), "menu VOBS");
        const std::vector<std::filesystem::path> Title_Files =
            FilesToScan(TitleVobsOf(Files), Titles,
                        Record.Start_Sector_of_VTS_C_ADT != 0 || Record.Start_Sector_of_VTS_VOBU_ADMAP != 0 ||
                            Record.Start_Sector_of_TMAPT != 0,
                        quoril_tool::TitleVobName(Title_Set, 1), "title VOBS");
        // One total across both VOBS makes progress run once from 0 to Total over the two scans.
        const std::uint64_t Menu_Bytes = VobsBytes(Menu_Files);
        const std::uint64_t Total = Menu_Bytes + VobsBytes(Title_Files);
        SetScans Scans;
        Scans.Menu = ScanVobs(Menu_Files, Shifted(Report, 0, Total));
        Scans.Title = ScanVobs(Title_Files, Shifted(Report, Menu_Bytes, Total));
        return Scans;
    });
}

SetReport RebuildFromFiles(const quoril_tool::SetFileList& Files, VMG& Record, const Progress& Report)
{
    // Scanning comes first, so a missing or interleaved VOBS is refused before the record is
    // copied.
    return RebuildVMG(Record, ScanSet(Files, Record, Report));
}

SetReport RebuildFromFiles(const quoril_tool::SetFileList& Files, VTS& Record, const Progress& Report)
{
    return RebuildVTS(Record, Files.Title_Set, ScanSet(Files, Record, Report));
}

SetReport RebuildVMGInFolder(const std::filesystem::path& Folder, VMG& Record, const Progress& Report)
{
    return NamingSet(quoril_tool::SetStem(0), [&] {
        // The outer NamingSet also names errors from opening the folder, which do not start with
        // the set's name.
        return RebuildFromFiles(OpenFolder(Folder).FilesOf(0), Record, Report);
    });
}

SetReport RebuildVTSInFolder(const std::filesystem::path& Folder, int Title_Set, VTS& Record, const Progress& Report)
{
    return NamingSet(quoril_tool::SetStem(Title_Set), [&] {
        return RebuildFromFiles(OpenFolder(Folder).FilesOf(Title_Set), Record, Report);
    });
}

}  // namespace rebuild
