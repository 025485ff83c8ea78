/*
 * Helpers shared by the rebuild tests: IFO files are read into VMG or VTS records through an
 * in-memory stream and written back to bytes the same way, so a record can be blanked, rebuilt and
 * compared byte for byte with what dvdauthor wrote. Blank zeroes or empties exactly the address
 * fields the rebuild recomputes. The layout functions rebuild dvdauthor's sector placement from
 * the sizes of the VOB files in 2048-byte sectors. PlaceTitleSets reads Last_Sector_of_VMG, so
 * that field must already be set, for example by LayOutLikeDvdauthor, before it is called.
 */
#include "RebuildFixtures.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>

#include "MemoryStream.h"
#include "Quoril.h"
#include "TestDiscs.h"

namespace fs = std::filesystem;

namespace rebuild_test {

std::ostream& operator<<(std::ostream& Out, const DiscSet& Set) { return Out << TestName(Set); }

std::string TestName(const DiscSet& Set)
{
    // Gives names such as "twosets_VMG" or "twosets_VTS2", made only of letters, digits and
    // underscores, as gtest parameter names require.
    return Set.Disc + "_" + (Set.Title_Set == 0 ? std::string("VMG") : "VTS" + std::to_string(Set.Title_Set));
}

const std::vector<DiscSet>& GeneratedSets()
{
    // Lists each disc's VMG and then its sets in ascending order. NameEverySetOfEveryGeneratedDisc
    // checks this order against the folders on disk.
    static const std::vector<DiscSet> Sets{{"single", 0},  {"single", 1},  {"chapters", 0}, {"chapters", 1},
                                           {"twosets", 0}, {"twosets", 1}, {"twosets", 2},  {"menus", 0},
                                           {"menus", 1}};
    return Sets;
}

fs::path ReencodedDiscsFolder()
{
    // The environment variable wins only when it is set and not empty. Otherwise the compile-time
    // default is used.
    if (const char* Folder = std::getenv("QUORIL_REENCODED_DISCS"); Folder != nullptr && *Folder != '\0')
        return Folder;
    return QUORIL_REENCODED_DISCS_DEFAULT;
}

std::string IfoFileName(int Title_Set)
{
    if (Title_Set == 0) return "VIDEO_TS.IFO";
    char Name[16];
    // The set number is padded to two digits, so set 3 gives VTS_03_0.IFO.
    std::snprintf(Name, sizeof Name, "VTS_%02d_0.IFO", Title_Set);
    return Name;
}

VMG LoadVMGFile(const fs::path& Path)
{
    MemoryStream Stream(ReadWholeFile(Path));
    VMG Record;
    LoadIfoVMG(Stream, Record);
    return Record;
}

VTS LoadVTSFile(const fs::path& Path)
{
    MemoryStream Stream(ReadWholeFile(Path));
    VTS Record;
    LoadIfoVTS(Stream, Record);
    return Record;
}

std::vector<std::uint8_t> Written(const VMG& Record)
{
    MemoryStream Stream;
    MakeIfoVMG(Stream, Record);
    return Stream.Bytes();
}

std::vector<std::uint8_t> Written(const VTS& Record)
{
    MemoryStream Stream;
    MakeIfoVTS(Stream, Record);
    return Stream.Bytes();
}

namespace {

// Zeroes the four sector fields of each cell. All other cell fields are kept.
void BlankChain(PGC& Chain)
{
    for (C_PBI& Cell : Chain.Cell_Playback) {
        Cell.First_VOBU_Start_Sector = 0;
        Cell.First_ILVU_End_Sector = 0;
        Cell.Last_VOBU_Start_Sector = 0;
        Cell.Last_VOBU_End_Sector = 0;
    }
}

void BlankMenus(PGCI_UT& Table)
{
    for (PGCI_LU& Unit : Table.Language_Units)
        for (PGC& Chain : Unit.PGCs) BlankChain(Chain);
}

// Resetting to a default-constructed table leaves it with no entries.
void BlankCells(C_ADT& Table) { Table = C_ADT{}; }
void BlankMap(VOBU_ADMAP& Map) { Map = VOBU_ADMAP{}; }

}  // namespace

void Blank(VMG& Record)
{
    BlankChain(Record.First_Play_PGC);
    BlankMenus(Record.VMGM_PGCI_UT);
    BlankCells(Record.VMGM_C_ADT);
    BlankMap(Record.VMGM_VOBU_ADMAP);
}

void Blank(VTS& Record)
{
    // A title set also has a time map table, which is emptied whole. The VMG has no such table.
    for (PGC& Chain : Record.PGCIT.PGCs) BlankChain(Chain);
    BlankMenus(Record.VTSM_PGCI_UT);
    Record.TMAPT = VTS_TMAPT{};
    BlankCells(Record.VTSM_C_ADT);
    BlankMap(Record.VTSM_VOBU_ADMAP);
    BlankCells(Record.VTS_C_ADT);
    BlankMap(Record.VTS_VOBU_ADMAP);
}

void CopyFolder(const fs::path& From, const fs::path& Target)
{
    // Copies regular files only, without going into subfolders. With the default options,
    // std::filesystem::copy_file throws if a file of that name is already in Target.
    for (const fs::directory_entry& Entry : fs::directory_iterator(From))
        if (Entry.is_regular_file()) fs::copy_file(Entry.path(), Target / Entry.path().filename());
}

}  // namespace rebuild_test

namespace rebuild_test {

namespace {

constexpr std::uint32_t Sector_Bytes = 2048;
constexpr std::uint32_t Least_Title_Set_Sectors = 16;
constexpr std::uint32_t Least_Video_Manager_Sectors = 32;

std::uint32_t SectorsOfFile(const fs::path& Folder, const std::string& Name)
{
    const fs::path Found = FindIgnoringCase(Folder, Name);
    // A missing file counts as 0 sectors. Integer division drops any trailing partial sector.
    return Found.empty() ? 0 : static_cast<std::uint32_t>(fs::file_size(Found) / Sector_Bytes);
}

std::string VobName(int Title_Set, int Part)
{
    if (Title_Set == 0) return "VIDEO_TS.VOB";
    char Name[16];
    std::snprintf(Name, sizeof Name, "VTS_%02d_%d.VOB", Title_Set, Part);
    return Name;
}

}  // namespace

void LayOutLikeDvdauthor(VTS& Record, const fs::path& Folder, int Title_Set)
{
    const std::uint32_t Ifo = static_cast<std::uint32_t>(Written(Record).size() / Sector_Bytes);
    std::uint32_t Next = Ifo;
    // A zero start sector means the set has no menu VOBS. Only a set that already has one gets it
    // moved.
    if (Record.Start_Sector_of_Menu_VOBS != 0) {
        Record.Start_Sector_of_Menu_VOBS = Next;
        Next += SectorsOfFile(Folder, VobName(Title_Set, 0));
    }
    Record.Start_Sector_of_Title_VOBS = Next;
    // Missing parts among 1 to 9 add nothing.
    for (int Part = 1; Part <= 9; ++Part) Next += SectorsOfFile(Folder, VobName(Title_Set, Part));
    // Adding Ifo again makes room for the BUP. For example, a 2-sector IFO with no menus and 100
    // title sectors gives a title start of 2, Next 102, and a last sector of max(104, 16) - 1 =
    // 103.
    Record.Last_Sector_of_VTS = std::max(Next + Ifo, Least_Title_Set_Sectors) - 1;
}

void LayOutLikeDvdauthor(VMG& Record, const fs::path& Folder)
{
    const std::uint32_t Ifo = static_cast<std::uint32_t>(Written(Record).size() / Sector_Bytes);
    // The IFO and the BUP each take Ifo sectors.
    std::uint32_t Sectors = 2 * Ifo;
    if (Record.Start_Sector_of_Menu_VOBS != 0) {
        Record.Start_Sector_of_Menu_VOBS = Ifo;
        Sectors += SectorsOfFile(Folder, VobName(0, 0));
    }
    // A 1-sector IFO with no menus gives max(2, 32) - 1 = 31.
    Record.Last_Sector_of_VMG = std::max(Sectors, Least_Video_Manager_Sectors) - 1;
}

void PlaceTitleSets(VMG& Record, const std::vector<std::uint32_t>& Last_Sector_of_VTS)
{
    std::vector<std::uint32_t> Starts;
    std::uint32_t Next = Record.Last_Sector_of_VMG + 1;
    for (std::uint32_t Last : Last_Sector_of_VTS) {
        Starts.push_back(Next);
        // Last + 1 is the size of the set, so the next set starts right after it.
        Next += Last + 1;
    }
    // Titles whose VTS_Number falls outside 1 to the number of sets keep their start sector.
    for (TT_SRP& Title : Record.VMG_TT_SRPT.Titles)
        if (Title.VTS_Number >= 1 && Title.VTS_Number <= Starts.size())
            Title.Start_Sector_of_VTS = Starts[Title.VTS_Number - 1];
}

}  // namespace rebuild_test
