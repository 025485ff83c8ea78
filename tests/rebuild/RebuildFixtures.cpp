#include "RebuildFixtures.h"

#include <cstdio>
#include <cstdlib>

#include "MemoryStream.h"
#include "Quoril.h"
#include "TestDiscs.h"

namespace fs = std::filesystem;

namespace rebuild_test {

std::ostream& operator<<(std::ostream& Out, const DiscSet& Set) { return Out << TestName(Set); }

std::string TestName(const DiscSet& Set)
{
    return Set.Disc + "_" + (Set.Title_Set == 0 ? std::string("VMG") : "VTS" + std::to_string(Set.Title_Set));
}

const std::vector<DiscSet>& GeneratedSets()
{
    static const std::vector<DiscSet> Sets{{"single", 0},  {"single", 1},  {"chapters", 0}, {"chapters", 1},
                                           {"twosets", 0}, {"twosets", 1}, {"twosets", 2},  {"menus", 0},
                                           {"menus", 1}};
    return Sets;
}

fs::path ReencodedDiscsFolder()
{
    if (const char* Folder = std::getenv("QUORIL_REENCODED_DISCS"); Folder != nullptr && *Folder != '\0')
        return Folder;
    return QUORIL_REENCODED_DISCS_DEFAULT;
}

std::string IfoFileName(int Title_Set)
{
    if (Title_Set == 0) return "VIDEO_TS.IFO";
    char Name[16];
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
    for (const fs::directory_entry& Entry : fs::directory_iterator(From))
        if (Entry.is_regular_file()) fs::copy_file(Entry.path(), Target / Entry.path().filename());
}

}  // namespace rebuild_test
