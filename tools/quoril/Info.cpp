// quoril info: what each information file holds, and how each set lies.
#include <iomanip>
#include <map>
#include <sstream>

#include "Commands.h"
#include "DiscModel.h"
#include "DiscPaths.h"
#include "FolderLayout.h"
#include "MemoryStream.h"

namespace quoril_tool {

namespace {

template <std::size_t N>
std::string Text(const std::array<char, N>& Characters)
{
    std::string Result;
    for (char C : Characters) {
        if (C == '\0') break;
        Result += (C >= 0x20 && C < 0x7F) ? C : '.';
    }
    return Result;
}

std::string LanguageName(std::uint16_t Code)
{
    const char High = static_cast<char>(Code >> 8), Low = static_cast<char>(Code & 0xFF);
    if (High >= 'a' && High <= 'z' && Low >= 'a' && Low <= 'z') return std::string{High, Low};
    if (Code == 0) return "--";
    std::ostringstream Hex;
    Hex << "0x" << std::hex << std::setw(4) << std::setfill('0') << Code;
    return Hex.str();
}

// The regions whose players the mask allows: bit n-1 set means region n is excluded.
std::string Regions(std::uint8_t Mask)
{
    std::string Allowed;
    for (int Region = 1; Region <= 8; ++Region)
        if ((Mask & (1u << (Region - 1))) == 0) Allowed += (Allowed.empty() ? "" : " ") + std::to_string(Region);
    return Allowed.empty() ? "none" : Allowed;
}

std::size_t CellsIn(const std::vector<PGC>& Chains)
{
    std::size_t Cells = 0;
    for (const PGC& Chain : Chains) Cells += Chain.Cell_Playback.size();
    return Cells;
}

void WriteMenus(std::ostream& Out, const PGCI_UT& Menus, std::uint32_t Start_Sector)
{
    if (Start_Sector == 0 || Menus.Language_Units.empty()) {
        Out << "  menus: none\n";
        return;
    }
    Out << "  menus:";
    for (std::size_t L = 0; L < Menus.Language_Units.size(); ++L) {
        const std::uint16_t Code =
            L < Menus.Language_Search_Pointers.size() ? Menus.Language_Search_Pointers[L].Language_Code : 0;
        Out << ' ' << LanguageName(Code) << " " << Menus.Language_Units[L].PGCs.size() << " program chains";
        if (L + 1 < Menus.Language_Units.size()) Out << ',';
    }
    Out << '\n';
}

void WriteTables(std::ostream& Out, const std::vector<TableFacts>& Tables)
{
    Out << "  tables:\n";
    for (const TableFacts& Table : Tables) {
        Out << "    " << std::left << std::setw(16) << Table.Name << std::right;
        if (Table.Start_Sector == 0) {
            Out << "none\n";
            continue;
        }
        Out << "sector " << std::setw(4) << Table.Start_Sector << "  " << std::setw(7) << Table.Size << " bytes  "
            << (Table.OK ? "sound" : "DAMAGED (does not end where its Last_Byte says)") << '\n';
    }
}

void WriteRecordInfo(std::ostream& Out, const VMG& R)
{
    Out << "  kind: video manager\n"
        << "  identifier: " << Text(R.Identifier) << '\n'
        << "  provider: " << Text(R.Provider_Identifier) << '\n'
        << "  version: " << (R.Version >> 4) << '.' << (R.Version & 0x0F) << '\n'
        << "  region mask: 0x" << std::hex << std::setw(2) << std::setfill('0') << int{R.Region_Mask} << std::dec
        << std::setfill(' ') << " (regions " << Regions(R.Region_Mask) << ")\n"
        << "  titles: " << R.VMG_TT_SRPT.Titles.size() << ", title sets: " << R.Number_of_Title_Sets << '\n';
    std::size_t Chains = 0, Cells = 0;
    for (const PGCI_LU& Unit : R.VMGM_PGCI_UT.Language_Units) {
        Chains += Unit.PGCs.size();
        Cells += CellsIn(Unit.PGCs);
    }
    Out << "  menu program chains: " << Chains << ", their cells: " << Cells
        << ", menu cells addressed: " << R.VMGM_C_ADT.Cell_Addresses.size() << '\n';
    WriteMenus(Out, R.VMGM_PGCI_UT, R.Start_Sector_of_VMGM_PGCI_UT);
    Out << "  Last_Sector_of_VMGI " << R.Last_Sector_of_VMGI << ", Start_Sector_of_Menu_VOBS "
        << R.Start_Sector_of_Menu_VOBS << ", Last_Sector_of_VMG " << R.Last_Sector_of_VMG << '\n';
    WriteTables(Out, TablesOf(R));
}

void WriteRecordInfo(std::ostream& Out, const VTS& R)
{
    Out << "  kind: title set\n"
        << "  identifier: " << Text(R.Identifier) << '\n'
        << "  version: " << (R.Version >> 4) << '.' << (R.Version & 0x0F) << '\n'
        << "  titles: " << R.PTT_SRPT.Parts.size() << ", program chains: " << R.PGCIT.PGCs.size()
        << ", their cells: " << CellsIn(R.PGCIT.PGCs) << ", cells addressed: " << R.VTS_C_ADT.Cell_Addresses.size()
        << '\n';
    WriteMenus(Out, R.VTSM_PGCI_UT, R.Start_Sector_of_VTSM_PGCI_UT);
    Out << "  Last_Sector_of_VTSI " << R.Last_Sector_of_VTSI << ", Start_Sector_of_Menu_VOBS "
        << R.Start_Sector_of_Menu_VOBS << ", Start_Sector_of_Title_VOBS " << R.Start_Sector_of_Title_VOBS
        << ", Last_Sector_of_VTS " << R.Last_Sector_of_VTS << '\n';
    WriteTables(Out, TablesOf(R));
}

void WriteFileInfo(std::ostream& Out, const std::string& Name, const std::vector<std::uint8_t>& Bytes)
{
    Out << Name << " (" << Bytes.size() << " bytes)\n";
    try {
        const IfoRecord Record = LoadIfo(Bytes);
        std::visit([&](const auto& R) { WriteRecordInfo(Out, R); }, Record);
    } catch (const IfoRefused& Error) {
        Out << "  " << Error.what() << '\n';
    }
}

std::string Span(std::int64_t Start, std::int64_t Sectors)
{
    if (Sectors <= 0) return std::to_string(Start) + " (empty)";
    return std::to_string(Start) + "-" + std::to_string(Start + Sectors - 1);
}

void WriteSetLayout(std::ostream& Out, const SetModel& Set, std::int64_t Chain_Start)
{
    Out << "layout of " << (Set.Title_Set == 0 ? std::string("the video manager") : "title set " + std::to_string(Set.Title_Set));
    if (Chain_Start >= 0) Out << ", from sector " << Chain_Start << " of the disc";
    Out << '\n';
    if (!Set.Record) {
        Out << "  unknown: neither the IFO nor the BUP loads\n";
        return;
    }
    const SetPlacement Stored = PlacementOf(*Set.Record);
    const SetPlacement Fixed = FewestChangePlacement(Set.Files, Stored);
    const SetPlacement Compact = CompactPlacement(Set.Files, Stored);
    const std::vector<Region> Now = RegionsOf(Set.Files, Stored), Then = RegionsOf(Set.Files, Fixed),
                              Packed = RegionsOf(Set.Files, Compact);
    Out << "  " << std::left << std::setw(30) << "file" << std::right << std::setw(8) << "sectors" << std::setw(14)
        << "stored" << std::setw(14) << "recomputed" << std::setw(14) << "compact" << '\n';
    for (std::size_t I = 0; I < Now.size(); ++I)
        Out << "  " << std::left << std::setw(30) << Now[I].Files << std::right << std::setw(8) << Now[I].Sectors
            << std::setw(14) << Span(Now[I].Start, Now[I].Sectors) << std::setw(14)
            << Span(Then[I].Start, Then[I].Sectors) << std::setw(14) << Span(Packed[I].Start, Packed[I].Sectors)
            << '\n';
    Out << "  " << std::left << std::setw(30) << (Set.Title_Set == 0 ? "Last_Sector_of_VMG" : "Last_Sector_of_VTS")
        << std::right << std::setw(8) << "" << std::setw(14) << Stored.Last_Sector << std::setw(14)
        << Fixed.Last_Sector << std::setw(14) << Compact.Last_Sector << '\n';
    const std::vector<std::string> Faults = PlacementFaults(Set.Files, Stored);
    Out << "  stored layout: " << (Faults.empty() ? "valid" : "INVALID") << '\n';
    for (const std::string& Fault : Faults) Out << "    " << Fault << '\n';
}

void WriteDiscInfo(std::ostream& Out, const Disc& Disc)
{
    const std::vector<SetModel> Sets = ReadSets(Disc);
    for (const SetModel& Set : Sets)
        for (const InformationCopy* Copy : {&Set.Ifo, &Set.Bup}) {
            if (!Copy->File) {
                Out << Disc.Describe(Copy->Name) << ": missing\n";
                continue;
            }
            if (!Copy->Record && Copy->Bytes.empty()) {
                Out << Disc.Describe(Copy->Name) << ": " << Copy->Refusal << '\n';
                continue;
            }
            WriteFileInfo(Out, Disc.Describe(Copy->Name), Copy->Bytes);
        }
    const std::vector<std::int64_t> Starts = ChainStarts(Sets);
    for (std::size_t I = 0; I < Sets.size(); ++I) WriteSetLayout(Out, Sets[I], Starts[I]);
    for (const std::string& Fault : ChainFaults(Sets)) Out << Disc.Describe(IfoName(0)) << ": " << Fault << '\n';
}

}  // namespace

int InfoCommand(const std::vector<std::string>& Paths, std::ostream& Out, std::ostream& Err)
{
    int Status = Exit_Clean;
    for (const std::string& Path : Paths) {
        try {
            const Target Where = ResolvePath(Path);
            if (Where.What == Target::Kind::Information_File) {
                MemoryStream Stream;
                Stream.LoadFromFile(Where.Path);
                WriteFileInfo(Out, Path, Stream.Bytes());
            } else {
                WriteDiscInfo(Out, Where.What == Target::Kind::Image ? Disc::OfImage(Where.Path)
                                                                     : Disc::OfFolder(Where.Path));
            }
        } catch (const std::exception& Error) {
            Err << "quoril info: " << Error.what() << '\n';
            Status = Exit_Usage;
        }
    }
    return Status;
}

}  // namespace quoril_tool
