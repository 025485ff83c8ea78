// quoril info: what each information file holds, and how each set lies.
#include <iomanip>
#include <memory>
#include <map>
#include <sstream>

#include <CLI/CLI.hpp>

#include "Commands.h"
#include "DiscModel.h"
#include "DiscPaths.h"
#include "Findings.h"
#include "FolderLayout.h"
#include "FileArguments.h"

namespace quoril_tool {

namespace {

// Converts a fixed-size character field to printable text: it stops at the first NUL and shows any
// byte outside printable ASCII (0x20 to 0x7E) as a dot. A field with no NUL gives all N
// characters.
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

// The code holds two lowercase ASCII letters, high byte first, so 0x656E prints as "en". Zero
// prints as "--", and any other value as four hex digits, e.g. 0x0041 as "0x0041".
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
    // A set bit excludes its region, so mask 0xFE leaves only "1", mask 0x00 gives "1 2 3 4 5 6 7
    // 8", and mask 0xFF gives "none".
    std::string Allowed;
    for (int Region = 1; Region <= 8; ++Region)
        if ((Mask & (1u << (Region - 1))) == 0) Allowed += (Allowed.empty() ? "" : " ") + std::to_string(Region);
    return Allowed.empty() ? "none" : Allowed;
}

// Totals the cell playback entries over all the chains, for the counts lines of both record kinds.
std::size_t CellsIn(const std::vector<PGC>& Chains)
{
    std::size_t Cells = 0;
    for (const PGC& Chain : Chains) Cells += Chain.Cell_Playback.size();
    return Cells;
}

// A zero start sector means the file has no menu table, so any units that were loaded are not
// listed. Each unit takes its language from the search pointer at the same index; a unit beyond
// the pointers gets code 0 and prints as "--".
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
        // The name is left-aligned in 16 columns, and std::right is restored at once so that the
        // sector and size fields after it right-align in their widths.
        Out << "    " << std::left << std::setw(16) << Table.Name << std::right;
        if (Table.Start_Sector == 0) {
            Out << "none\n";
            continue;
        }
        Out << "sector " << std::setw(4) << Table.Start_Sector << "  " << std::setw(7) << Table.Size << " bytes  "
            << (Table.OK ? "sound" : "damaged [table.end]") << '\n';
    }
}

// The version byte prints as two nibbles, so 0x11 shows as "1.1". The region mask goes through
// int{} so the byte prints as a number and not as a character. std::dec and a space fill are
// restored afterwards, because later numbers on the stream would otherwise come out in hex and
// zero-padded.
void WriteRecordInfo(std::ostream& Out, const VMG& R)
{
    Out << "  kind: video manager\n"
        << "  identifier: " << Text(R.Identifier) << '\n'
        << "  provider: " << Text(R.Provider_Identifier) << '\n'
        << "  version: " << (R.Version >> 4) << '.' << (R.Version & 0x0F) << '\n'
        << "  region mask: 0x" << std::hex << std::setw(2) << std::setfill('0') << int{R.Region_Mask} << std::dec
        << std::setfill(' ') << " (regions " << Regions(R.Region_Mask) << ")\n"
        << "  titles: " << R.VMG_TT_SRPT.Titles.size() << ", title sets: " << R.Number_of_Title_Sets << '\n';
    // Counts chains and cells over every loaded language unit, whether or not the header gives the
    // menu table a start sector; WriteMenus is the part that applies that check.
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

// A title set has no provider or region mask; its titles are counted as the entries of
// PTT_SRPT.Parts.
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

// Only IfoRefused is caught: its message is printed indented under the file's name, and the output
// goes on with the next file. Any other exception from loading leaves this function.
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

// The range is inclusive, so start 100 with 5 sectors gives "100-104". Zero or negative sectors
// give "100 (empty)".
std::string Span(std::int64_t Start, std::int64_t Sectors)
{
    if (Sectors <= 0) return std::to_string(Start) + " (empty)";
    return std::to_string(Start) + "-" + std::to_string(Start + Sectors - 1);
}

// Rows of text in columns, the first aligned left, the others right; each
// column at least as wide as its minimum and one wider than its widest cell,
// so that columns never run together.
void WriteColumns(std::ostream& Out, const std::vector<std::vector<std::string>>& Rows,
                  const std::vector<std::size_t>& Minimum_Widths)
{
    // Each width becomes the larger of the column's minimum and its widest cell plus one; with
    // minimum 8 and a widest cell of 9 characters the width is 10.
    std::vector<std::size_t> Widths = Minimum_Widths;
    for (const std::vector<std::string>& Row : Rows)
        for (std::size_t C = 0; C < Row.size(); ++C) Widths[C] = std::max(Widths[C], Row[C].size() + 1);
    for (const std::vector<std::string>& Row : Rows) {
        Out << "  ";
        for (std::size_t C = 0; C < Row.size(); ++C)
            Out << (C == 0 ? std::left : std::right) << std::setw(static_cast<int>(Widths[C])) << Row[C];
        // Restores right alignment after the row, because std::left stays set on the stream.
        Out << std::right << '\n';
    }
}

// Shows three placements of the same file sizes side by side: the one the header stores, the
// fewest-change recomputation, and the compact one. A negative Chain_Start leaves the disc
// position out. A set whose IFO and BUP both fail to load gets only the unknown line.
void WriteSetLayout(std::ostream& Out, const SetModel& Set, std::int64_t Chain_Start)
{
    Out << "layout of " << SetDescription(Set.Title_Set);
    if (Chain_Start >= 0) Out << ", from sector " << Chain_Start << " of the disc";
    Out << '\n';
    if (!Set.Record) {
        Out << "  unknown: neither the IFO nor the BUP loads\n";
        return;
    }
    const SetPlacement Stored = PlacementOf(*Set.Record);
    const SetPlacement Fixed = FewestChangePlacement(Set.Sizes, Stored);
    const SetPlacement Compact = CompactPlacement(Set.Sizes, Stored);
    const std::vector<Region> Now = RegionsOf(Set.Sizes, Stored), Then = RegionsOf(Set.Sizes, Fixed),
                              Packed = RegionsOf(Set.Sizes, Compact);
    std::vector<std::vector<std::string>> Rows{{"file", "sectors", "stored", "recomputed", "compact"}};
    for (std::size_t I = 0; I < Now.size(); ++I)
        Rows.push_back({Now[I].Files, std::to_string(Now[I].Sectors), Span(Now[I].Start, Now[I].Sectors),
                        Span(Then[I].Start, Then[I].Sectors), Span(Packed[I].Start, Packed[I].Sectors)});
    // The final row carries each placement's last sector of the set under the header field's name;
    // title set 0 is the video manager. Its sectors column is left empty.
    Rows.push_back({Set.Title_Set == 0 ? "Last_Sector_of_VMG" : "Last_Sector_of_VTS", "",
                    std::to_string(Stored.Last_Sector), std::to_string(Fixed.Last_Sector),
                    std::to_string(Compact.Last_Sector)});
    WriteColumns(Out, Rows, {30, 8, 14, 14, 14});
    // Only the stored placement is judged; the two recomputed ones are shown for comparison.
    Out << "  stored layout: " << (PlacementFaults(Set.Sizes, Stored).empty() ? "valid" : "INVALID") << '\n';
}

// The verdicts on what was shown: the same findings, in the same words, as check prints.
void WriteFindings(std::ostream& Out, const std::vector<Finding>& Findings)
{
    if (Findings.empty()) {
        Out << "findings: none\n";
        return;
    }
    Out << "findings:\n";
    for (const Finding& Each : Findings) Out << "  " << FindingLine(Each) << '\n';
}

// Each set is shown IFO first, then BUP. A copy with neither a record nor any bytes prints its
// refusal. Any other present copy goes through WriteFileInfo, which reloads its bytes and prints a
// loader's refusal itself. The set layouts and findings follow, and the findings are returned so
// the caller can set the exit status.
std::vector<Finding> WriteDiscInfo(std::ostream& Out, const Disc& Disc)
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
    // ChainStarts returns one start per set, at the same index as Sets.
    const std::vector<std::int64_t> Starts = ChainStarts(Sets);
    for (std::size_t I = 0; I < Sets.size(); ++I) WriteSetLayout(Out, Sets[I], Starts[I]);
    std::vector<Finding> Findings = DiscFindings(Disc, Sets);
    WriteFindings(Out, Findings);
    return Findings;
}

// The findings come from the same bytes and the same displayed name as the file information above
// them.
std::vector<Finding> WriteInformationFileInfo(std::ostream& Out, const std::string& Argument,
                                              const std::filesystem::path& File)
{
    const std::vector<std::uint8_t> Bytes = ReadArgumentFile(File.string());
    WriteFileInfo(Out, ArgumentName(Argument), Bytes);
    std::vector<Finding> Findings = FileFindings(Bytes, ArgumentName(Argument));
    WriteFindings(Out, Findings);
    return Findings;
}

struct InfoOptions {
    std::vector<std::string> Paths;
};

// Each path is handled on its own. A PathError refuses that path and the loop goes on with the
// next one. Reported() is called whenever a finding is a fault, which gives the exit status 1
// described below. A target that is neither an information file nor an image is opened as a
// folder.
void ShowPaths(Run& This, const InfoOptions& Options)
{
    for (const std::string& Path : Options.Paths) {
        try {
            const Target Where = ResolvePath(Path);
            std::vector<Finding> Findings;
            if (Where.What == Target::Kind::Information_File)
                Findings = WriteInformationFileInfo(This.Out, Path, Where.Path);
            else
                Findings = WriteDiscInfo(This.Out, Where.What == Target::Kind::Image ? Disc::OfImage(Where.Path)
                                                                                   : Disc::OfFolder(Where.Path));
            if (AnyFault(Findings)) This.Reported();
        } catch (const PathError& Error) {
            This.Refuse(Error.what());
        }
    }
}

// What info does, as its --help and the manual page say it.
constexpr const char* Description =
    "Shows each information file (kind, identifier, provider, version, region mask, counts, and every "
    "table's start sector, size and verdict), for a whole disc the sector layout of each set, and the "
    "findings that check reports. Exit status 1 when a finding is a fault.";

void DeclareOptions(CLI::App& Info, InfoOptions& Options)
{
    // Paths is a vector, so the required PATH argument takes one or more paths.
    Info.add_option("PATH", Options.Paths, Path_Help)->required();
}

}  // namespace

// Registers info with its description, its options and ShowPaths as the action.
Command AddInfoCommand(CLI::App& App) { return MakeCommand(App, "info", Description, DeclareOptions, ShowPaths); }

}  // namespace quoril_tool
