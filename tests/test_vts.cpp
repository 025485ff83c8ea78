// The title set information file: LoadIfoVTS and MakeIfoVTS, held to the
// file layout byte by byte, through round trips, layout edge cases, hostile
// and truncated input, and records that the writer must refuse.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "MemoryStream.h"
#include "VTSBuilders.h"
#include "support/BigEndian.h"
#include "support/Messages.h"
#include "library/Quoril.h"

using namespace vts_fixture;

namespace {

using Bytes = std::vector<std::uint8_t>;
// Sector 1 begins at byte 0x800 in the layouts checked below, and each table begins at a whole
// multiple of Sector bytes.
constexpr std::size_t Sector = Sector_Size;

using quoril_test::Get16;
using quoril_test::Get32;
using quoril_test::Put16;
using quoril_test::Put32;
using quoril_test::Mentions;

// Appends big-endian fields, to build tables by hand.
struct TableBytes {
    Bytes Data;
    // Each appender returns the builder, so one expression can lay out a whole table header and
    // its fields in order.
    TableBytes& U8(std::uint8_t V) { Data.push_back(V); return *this; }
    // The high byte goes first, so U16(0x0102) appends 0x01 and then 0x02, as the big-endian file
    // layout needs.
    TableBytes& U16(std::uint16_t V) { U8(static_cast<std::uint8_t>(V >> 8)); return U8(static_cast<std::uint8_t>(V)); }
    // Splits into two 16-bit halves with the high half first; U32(27) appends 00 00 00 1B.
    TableBytes& U32(std::uint32_t V) { U16(static_cast<std::uint16_t>(V >> 16)); return U16(static_cast<std::uint16_t>(V)); }
};

// ---------------------------------------------------------------------------
// Calling the library

Bytes Write(const VTS& Record)
{
    // The writer starts from an empty stream, so the returned bytes are the whole file and nothing
    // else.
    MemoryStream Stream;
    MakeIfoVTS(Stream, Record);
    return Stream.Bytes();
}

// Reads into a record the caller already holds, so tests can see which fields a load leaves from
// earlier content.
void LoadInto(const Bytes& File, VTS& Record)
{
    MemoryStream Stream(File);
    LoadIfoVTS(Stream, Record);
}

// Loads into a default-constructed record, the baseline that ExpectedReadBack models.
VTS Load(const Bytes& File)
{
    VTS Record;
    LoadInto(File, Record);
    return Record;
}

// ---------------------------------------------------------------------------
// The eight tables, in header order

struct TableInfo {
    const char* Name;
    // A pointer to member lets the loops below read or clear any table's start sector by index
    // alone.
    std::uint32_t VTS::*Start_Sector;
    bool VTS::*Flag;
    std::size_t Header_Offset;   // of the start sector field
};

// The index order, from PTT_SRPT at 0 to VTS_VOBU_ADMAP at 7, follows the header fields 0x0C8 to
// 0x0E4 in steps of 4. TableLastByte, SameTable, KeepOnly and ExpectedReadBack all rely on this
// same numbering.
const std::array<TableInfo, 8> Tables = {{
    {"PTT_SRPT", &VTS::Start_Sector_of_PTT_SRPT, &VTS::PTT_SRPT_OK, 0x0C8},
    {"PGCIT", &VTS::Start_Sector_of_PGCIT, &VTS::PGCIT_OK, 0x0CC},
    {"VTSM_PGCI_UT", &VTS::Start_Sector_of_VTSM_PGCI_UT, &VTS::VTSM_PGCI_UT_OK, 0x0D0},
    {"TMAPT", &VTS::Start_Sector_of_TMAPT, &VTS::TMAPT_OK, 0x0D4},
    {"VTSM_C_ADT", &VTS::Start_Sector_of_VTSM_C_ADT, &VTS::VTSM_C_ADT_OK, 0x0D8},
    {"VTSM_VOBU_ADMAP", &VTS::Start_Sector_of_VTSM_VOBU_ADMAP, &VTS::VTSM_VOBU_ADMAP_OK, 0x0DC},
    {"VTS_C_ADT", &VTS::Start_Sector_of_VTS_C_ADT, &VTS::VTS_C_ADT_OK, 0x0E0},
    {"VTS_VOBU_ADMAP", &VTS::Start_Sector_of_VTS_VOBU_ADMAP, &VTS::VTS_VOBU_ADMAP_OK, 0x0E4},
}};

// Uses the same index order as Tables; index 7, and any index above it, falls to the default and
// gives VTS_VOBU_ADMAP.
std::uint32_t TableLastByte(const VTS& R, std::size_t I)
{
    switch (I) {
    case 0: return R.PTT_SRPT.Last_Byte;
    case 1: return R.PGCIT.Last_Byte;
    case 2: return R.VTSM_PGCI_UT.Last_Byte;
    case 3: return R.TMAPT.Last_Byte;
    case 4: return R.VTSM_C_ADT.Last_Byte;
    case 5: return R.VTSM_VOBU_ADMAP.Last_Byte;
    case 6: return R.VTS_C_ADT.Last_Byte;
    default: return R.VTS_VOBU_ADMAP.Last_Byte;
    }
}

// The tables differ in type, so they are compared through a switch rather than through the member
// pointers in Tables.
bool SameTable(const VTS& A, const VTS& B, std::size_t I)
{
    switch (I) {
    case 0: return A.PTT_SRPT == B.PTT_SRPT;
    case 1: return A.PGCIT == B.PGCIT;
    case 2: return A.VTSM_PGCI_UT == B.VTSM_PGCI_UT;
    case 3: return A.TMAPT == B.TMAPT;
    case 4: return A.VTSM_C_ADT == B.VTSM_C_ADT;
    case 5: return A.VTSM_VOBU_ADMAP == B.VTSM_VOBU_ADMAP;
    case 6: return A.VTS_C_ADT == B.VTS_C_ADT;
    default: return A.VTS_VOBU_ADMAP == B.VTS_VOBU_ADMAP;
    }
}

// Gathers the eight *_OK verdicts, so that one EXPECT_EQ can check all of them and print both
// arrays when they differ.
std::array<bool, 8> Flags(const VTS& R)
{
    std::array<bool, 8> Result{};
    for (std::size_t I = 0; I < 8; ++I) Result[I] = R.*Tables[I].Flag;
    return Result;
}

// The verdicts of a clean read, in which every table is judged true, whether present or absent.
constexpr std::array<bool, 8> All_True = {true, true, true, true, true, true, true, true};

// Only zeroes the start sector of each table not listed and leaves its contents in place.
// KeepOnly(R, {0, 7}) keeps PTT_SRPT and VTS_VOBU_ADMAP. Later tests rely on the writer deciding
// from the start sectors alone.
void KeepOnly(VTS& Record, const std::vector<std::size_t>& Present)
{
    for (std::size_t I = 0; I < 8; ++I)
        if (std::find(Present.begin(), Present.end(), I) == Present.end()) Record.*Tables[I].Start_Sector = 0;
}

// Compares two records table by table, so that a failure names the part.
void ExpectSameRecord(const VTS& Actual, const VTS& Expected)
{
    // Compares each table on its own, so a failure message names the part that differs.
    for (std::size_t I = 0; I < 8; ++I) EXPECT_TRUE(SameTable(Actual, Expected, I)) << Tables[I].Name << " differs";
    EXPECT_EQ(Flags(Actual), Flags(Expected));
    EXPECT_EQ(Actual.Last_Byte_Read, Expected.Last_Byte_Read);
    for (std::size_t I = 0; I < 8; ++I)
        EXPECT_EQ(Actual.*Tables[I].Start_Sector, Expected.*Tables[I].Start_Sector) << Tables[I].Name;
    EXPECT_EQ(Actual.Last_Sector_of_VTSI, Expected.Last_Sector_of_VTSI);
    // Works on copies, so the caller's records stay untouched while their tables are blanked
    // below.
    VTS A = Actual, B = Expected;
    // Each table has already been compared, so blanking it in both copies leaves the final
    // equality check to the header fields alone.
    A.PTT_SRPT = B.PTT_SRPT = {};
    A.PGCIT = B.PGCIT = {};
    A.VTSM_PGCI_UT = B.VTSM_PGCI_UT = {};
    A.TMAPT = B.TMAPT = {};
    A.VTSM_C_ADT = B.VTSM_C_ADT = {};
    A.VTSM_VOBU_ADMAP = B.VTSM_VOBU_ADMAP = {};
    A.VTS_C_ADT = B.VTS_C_ADT = {};
    A.VTS_VOBU_ADMAP = B.VTS_VOBU_ADMAP = {};
    EXPECT_TRUE(A == B) << "header fields differ";
}

// ---------------------------------------------------------------------------
// An independent layout of a record, as the format lays a title set file out:
// the record with every field that the writer recomputes set to the value
// that a file written from it must hold, and the reader's verdicts of a clean
// read. Chains always begin at even positions in these tables, so a program
// map with an odd number of programs is followed by one filler byte.

std::uint32_t LayOutChain(PGC& Chain)
{
    // A chain's fixed part is 236 bytes, so its first sub-table, whichever is present, begins at
    // offset 236.
    std::uint32_t At = 236;
    // A nonzero offset only marks the sub-table as present; the value itself is replaced by the
    // one this layout computes.
    if (Chain.Offset_of_Command_Table != 0) {
        // The 16-bit counts are widened before they are added, so that large command counts cannot
        // wrap.
        const std::uint32_t Commands = std::uint32_t{Chain.Number_of_Pre_Commands} + Chain.Number_of_Post_Commands +
                                       Chain.Number_of_Cell_Commands;
        Chain.Offset_of_Command_Table = static_cast<std::uint16_t>(At);
        // An 8-byte table header plus 8 bytes for each command. Last_Byte counts from the table's
        // own start, so 2 commands give 8 * 2 + 7 = 23.
        Chain.Command_Table_Last_Byte = static_cast<std::uint16_t>(8 * Commands + 7);
        At += 8 + 8 * Commands;
    }
    if (Chain.Offset_of_Program_Map != 0) {
        Chain.Offset_of_Program_Map = static_cast<std::uint16_t>(At);
        // One byte per program, plus one filler byte when the count is odd: 1 program takes 2
        // bytes, 2 programs also take 2.
        At += Chain.Number_of_Programs + Chain.Number_of_Programs % 2;
    }
    if (Chain.Offset_of_Cell_Playback != 0) {
        Chain.Offset_of_Cell_Playback = static_cast<std::uint16_t>(At);
        // Each cell playback entry takes 24 bytes.
        At += 24u * Chain.Number_of_Cells;
    }
    if (Chain.Offset_of_Cell_Position != 0) {
        Chain.Offset_of_Cell_Position = static_cast<std::uint16_t>(At);
        // Each cell position entry takes 4 bytes.
        At += 4u * Chain.Number_of_Cells;
    }
    // Returns the chain's size in bytes. The small file's chain gives 236 + 24 + 2 + 24 + 4 = 290.
    return At;
}

template <class List>
std::uint32_t LayOutChainList(List& Chains)
{
    // An 8-byte header plus one 8-byte search pointer per chain. Number_of_PGCs sets where the
    // chains start, while the loop runs over the PGCs that are actually held.
    std::uint32_t At = 8 + 8u * Chains.Number_of_PGCs;
    for (std::size_t J = 0; J < Chains.PGCs.size(); ++J) {
        // Chain offsets count from the start of the list. The first chain of a one-chain list sits
        // at 16.
        Chains.PGC_Search_Pointers[J].Offset_of_PGC = At;
        At += LayOutChain(Chains.PGCs[J]);
    }
    // Last_Byte is one less than the size: one chain of 290 bytes gives 16 + 290 - 1 = 305.
    Chains.Last_Byte = At - 1;
    return At;
}

// Returns the size of each table in bytes, in header order (0 when absent).
std::array<std::uint32_t, 8> LayOutTables(VTS& R)
{
    // Every table is measured here, present or not; ExpectedReadBack uses only the sizes of the
    // tables that are written.
    std::array<std::uint32_t, 8> Size{};
    {
        // An 8-byte header plus a 4-byte offset per title, then 4 bytes per part. Titles of 2 and
        // 1 parts give offsets 16 and 24 and a Last_Byte of 27.
        std::uint32_t At = 8 + 4u * R.PTT_SRPT.Number_of_Titles;
        for (std::size_t K = 0; K < R.PTT_SRPT.Parts.size(); ++K) {
            R.PTT_SRPT.Title_Offsets[K] = At;
            At += 4 * static_cast<std::uint32_t>(R.PTT_SRPT.Parts[K].size());
        }
        R.PTT_SRPT.Last_Byte = At - 1;
        Size[0] = At;
    }
    Size[1] = LayOutChainList(R.PGCIT);
    {
        // The unit table has an 8-byte header and an 8-byte pointer per language unit, and each
        // unit is a chain list whose offsets count from the unit's start. Units of one bare chain
        // and of none lie at 24 and 24 + 252 = 276, so Last_Byte is 283.
        PGCI_UT& Menus = R.VTSM_PGCI_UT;
        std::uint32_t At = 8 + 8u * Menus.Number_of_Language_Units;
        for (std::size_t K = 0; K < Menus.Language_Units.size(); ++K) {
            Menus.Language_Search_Pointers[K].Offset_of_Language_Unit = At;
            At += LayOutChainList(Menus.Language_Units[K]);
        }
        Menus.Last_Byte = At - 1;
        Size[2] = At;
    }
    {
        // An 8-byte header plus a 4-byte offset per map, then each map's 4-byte header and 4 bytes
        // per counted entry. Number_of_Entries sets the size, not the length of Entries. Maps of 2
        // entries and of none give 16, 28 and a Last_Byte of 31.
        std::uint32_t At = 8 + 4u * R.TMAPT.Number_of_TMAPs;
        for (std::size_t I = 0; I < R.TMAPT.TMAPs.size(); ++I) {
            R.TMAPT.TMAP_Offsets[I] = At;
            At += 4 + 4u * R.TMAPT.TMAPs[I].Number_of_Entries;
        }
        R.TMAPT.Last_Byte = At - 1;
        Size[3] = At;
    }
    // The cell address tables have an 8-byte header and 12 bytes per address.
    Size[4] = 8 + 12 * static_cast<std::uint32_t>(R.VTSM_C_ADT.Cell_Addresses.size());
    R.VTSM_C_ADT.Last_Byte = Size[4] - 1;
    // The VOBU maps have a 4-byte header and 4 bytes per entry, so 511 entries fill exactly 2048
    // bytes.
    Size[5] = 4 + 4 * static_cast<std::uint32_t>(R.VTSM_VOBU_ADMAP.VOBU_Start_Sectors.size());
    R.VTSM_VOBU_ADMAP.Last_Byte = Size[5] - 1;
    Size[6] = 8 + 12 * static_cast<std::uint32_t>(R.VTS_C_ADT.Cell_Addresses.size());
    R.VTS_C_ADT.Last_Byte = Size[6] - 1;
    Size[7] = 4 + 4 * static_cast<std::uint32_t>(R.VTS_VOBU_ADMAP.VOBU_Start_Sectors.size());
    R.VTS_VOBU_ADMAP.Last_Byte = Size[7] - 1;
    return Size;
}

// What reading a file written from Written into a fresh record must give.
VTS ExpectedReadBack(VTS Written)
{
    // Written is a copy, so the caller's record stays as it was while its tables are laid out
    // here.
    const std::array<std::uint32_t, 8> Size = LayOutTables(Written);
    // Sector 0 holds the header, so the first present table begins at sector 1.
    std::uint32_t Next = 1;
    for (std::size_t I = 0; I < 8; ++I) {
        // A clean read judges every table true, including the absent ones it never reads.
        Written.*Tables[I].Flag = true;
        if (Written.*Tables[I].Start_Sector == 0) continue;
        Written.*Tables[I].Start_Sector = Next;
        // A table of 2048 bytes takes one sector and one of 2052 bytes takes two, so each
        // following table starts at the next sector boundary.
        Next += (Size[I] + Sector - 1) / Sector;   // padding up to the next boundary only
        // Overwritten on each present table, so it ends as the size minus one of the last present
        // table in header order, which is the last one the reader reads.
        Written.Last_Byte_Read = Size[I] - 1;
    }
    // The last sector in use; with no tables Next is still 1, which gives 0.
    Written.Last_Sector_of_VTSI = Next - 1;
    // Tables that were not written are not read: a fresh record keeps them empty.
    for (std::size_t I = 0; I < 8; ++I)
        if (Written.*Tables[I].Start_Sector == 0) {
            // A default record supplies what a fresh load leaves in each table it does not read.
            VTS Fresh;
            switch (I) {
            case 0: Written.PTT_SRPT = Fresh.PTT_SRPT; break;
            case 1: Written.PGCIT = Fresh.PGCIT; break;
            case 2: Written.VTSM_PGCI_UT = Fresh.VTSM_PGCI_UT; break;
            case 3: Written.TMAPT = Fresh.TMAPT; break;
            case 4: Written.VTSM_C_ADT = Fresh.VTSM_C_ADT; break;
            case 5: Written.VTSM_VOBU_ADMAP = Fresh.VTSM_VOBU_ADMAP; break;
            case 6: Written.VTS_C_ADT = Fresh.VTS_C_ADT; break;
            default: Written.VTS_VOBU_ADMAP = Fresh.VTS_VOBU_ADMAP; break;
            }
        }
    if (Next == 1) Written.Last_Byte_Read = 0;   // a fresh record, and no table read
    return Written;
}

// Every byte from a table's end to the next sector boundary is zero.
void ExpectZeroPadding(const Bytes& File, const VTS& Loaded)
{
    // Checks only present tables, using the start sectors and Last_Byte values the reader
    // returned.
    for (std::size_t I = 0; I < 8; ++I) {
        const std::uint32_t Start = Loaded.*Tables[I].Start_Sector;
        if (Start == 0) continue;
        // End is the first byte after the table; Last_Byte counts from the table's first byte.
        const std::size_t End = Start * Sector + TableLastByte(Loaded, I) + 1;
        // Rounds End up to a sector boundary; when End is already on one, the loop below checks no
        // bytes.
        const std::size_t Boundary = (End + Sector - 1) / Sector * Sector;
        // ASSERT stops the check here, so the indexing below never runs past the file.
        ASSERT_LE(Boundary, File.size()) << Tables[I].Name;
        for (std::size_t At = End; At < Boundary; ++At)
            ASSERT_EQ(File[At], 0) << Tables[I].Name << " padding at byte " << At;
    }
}

// A file of a header sector from MakeHeaderOnlyVTS and, at the given sector,
// a table built by hand.
Bytes FileWithTable(std::size_t Table_Index, const Bytes& Table, std::uint32_t At_Sector = 1)
{
    // Starts from the written header sector; the table's start field is then the only header value
    // changed.
    Bytes File = Write(MakeHeaderOnlyVTS());
    // Grows the file when needed to hold the table at At_Sector, and never shrinks it. Bytes the
    // resize adds are zero.
    File.resize(std::max(File.size(), At_Sector * Sector + Table.size()));
    std::copy(Table.begin(), Table.end(), File.begin() + At_Sector * Sector);
    // Last_Sector_of_VTSI is left as written and the table is not padded to a sector, so the
    // reader meets a table that only the hand-built bytes describe.
    Put32(File, Tables[Table_Index].Header_Offset, At_Sector);
    return File;
}

// ---------------------------------------------------------------------------
// The rich title set: every table, every shape

TEST(VTSRoundTrip, RichTitleSetReadsBackAsWrittenWithRecomputedFields)
{
    const VTS Original = MakeRichVTS();
    // A copy taken before writing, to check that the writer leaves the record it is given
    // unchanged.
    const VTS Before = Original;

    MemoryStream Stream;
    MakeIfoVTS(Stream, Original);
    // The writer is expected to leave the stream at 0x0E8, just past the last start sector field
    // at 0x0E4.
    EXPECT_EQ(Stream.Position(), 0x0E8);
    EXPECT_TRUE(Original == Before) << "the caller's record changed";
    const Bytes File = Stream.Bytes();

    const VTS Loaded = Load(File);
    EXPECT_EQ(Flags(Loaded), All_True);
    ExpectSameRecord(Loaded, ExpectedReadBack(Original));
    // The file ends at the end of its last sector: no bytes past it and none missing.
    EXPECT_EQ(File.size(), (Loaded.Last_Sector_of_VTSI + 1) * Sector);
    ExpectZeroPadding(File, Loaded);

    // The title chains take several sectors: 48 bytes of pointers and chains
    // of 380, 352, 7640, 236 and 300 bytes.
    EXPECT_EQ(Loaded.PGCIT.Last_Byte, 48u + 380 + 352 + 7640 + 236 + 300 - 1);
    // PTT_SRPT fills sector 1, so PGCIT starts at 2 and takes 5 sectors for its 8956 bytes, which
    // puts the menu units at 7.
    EXPECT_EQ(Loaded.Start_Sector_of_VTSM_PGCI_UT, 2u + 5);

    // Writing what was read gives the same bytes again.
    EXPECT_EQ(Write(Loaded), File);
}

TEST(VTSRoundTrip, LoadLeavesStreamAfterTheLastTableAndKeepsItsMeasuredEnd)
{
    const Bytes File = Write(MakeRichVTS());
    MemoryStream Stream(File);
    VTS Loaded;
    LoadIfoVTS(Stream, Loaded);
    // Six entries make 4 + 24 bytes, whose Last_Byte is 27.
    EXPECT_EQ(Loaded.Last_Byte_Read, 3u + 4 * 6) << "the measured end of VTS_VOBU_ADMAP";
    // The reader stops right after the last entry it reads, not at the end of the table's sector.
    EXPECT_EQ(Stream.Position(), Loaded.Start_Sector_of_VTS_VOBU_ADMAP * Sector + 4 + 4 * 6);
}

TEST(VTSRoundTrip, LoadRightAfterIdentifyTypeNeedsNoRewind)
{
    const Bytes File = Write(MakeRichVTS());
    MemoryStream Stream(File);
    // Identifying the file consumes the 12-byte identifier, which leaves the stream at offset 12.
    ASSERT_EQ(IdentifyType(Stream), Ifo_Type_VTS);
    ASSERT_EQ(Stream.Position(), 12);
    VTS Loaded;
    LoadIfoVTS(Stream, Loaded);
    // A load that begins at offset 12 must give the same record as one that begins at offset 0.
    ExpectSameRecord(Loaded, Load(File));
}

// ---------------------------------------------------------------------------
// Concrete bytes of small files, laid out by hand

TEST(VTSLayout, SmallFileHasTheHandComputedBytes)
{
    VTS Record = MakeHeaderOnlyVTS();
    // The value 9 only marks these tables as present; the writer assigns sectors 1, 2 and 3, as
    // the start sector check below shows.
    Record.Start_Sector_of_PTT_SRPT = 9;
    Record.Start_Sector_of_PGCIT = 9;
    Record.Start_Sector_of_VTS_VOBU_ADMAP = 9;
    // Two titles, of 2 and 1 parts.
    Record.PTT_SRPT = MakePTT_SRPT({2, 1});
    Record.PGCIT = MakeChainList<VTS_PGCIT>(
        {MakeChain({.Command_Table = true, .Pre = 1, .Post = 0, .Cell = 1, .Program_Map = true, .Programs = 1,
                    .Cell_Playback = true, .Cell_Position = true, .Cells = 1}, 7)},
        1);
    // A VOBU map of two entries.
    Record.VTS_VOBU_ADMAP = MakeVOBU_ADMAP(2, 5);
    const Bytes File = Write(Record);

    // Sector 0: the header, patched at 0x1C and from 0xC0 to 0xE7.
    ASSERT_EQ(File.size(), 4 * Sector);
    EXPECT_EQ(std::string(File.begin(), File.begin() + 12), "DVDVIDEO-VTS");
    EXPECT_EQ(Get32(File, 0x00C), 0x00012345u);
    EXPECT_EQ(File[0x010], Record.Reserved_1[0]);
    // Four sectors, numbered 0 to 3.
    EXPECT_EQ(Get32(File, 0x01C), 3u) << "Last_Sector_of_VTSI";
    EXPECT_EQ(File[0x020], 0xA5);
    EXPECT_EQ(File[0x021], 0x11);
    EXPECT_EQ(Get32(File, 0x022), 0x01020304u);
    EXPECT_EQ(File[0x026], Record.Reserved_3[0]);
    EXPECT_EQ(Get32(File, 0x080), 0x3FFu);
    EXPECT_EQ(File[0x084], Record.Reserved_4[0]);
    // Ten 32-bit fields from 0x0C0. The first two come from the record unchanged, and the last
    // eight are the table start sectors computed by the writer.
    const std::array<std::uint32_t, 10> Start_Sectors = {0x40, 0x400, 1, 2, 0, 0, 0, 0, 0, 3};
    for (std::size_t I = 0; I < Start_Sectors.size(); ++I)
        EXPECT_EQ(Get32(File, 0x0C0 + 4 * I), Start_Sectors[I]) << "start sector field at " << 0x0C0 + 4 * I;
    EXPECT_EQ(File[0x0E8], Record.Reserved_5[0]);
    EXPECT_EQ(File[0x100], Record.Menu_Attributes.Video_Attributes[0]);
    EXPECT_EQ(Get16(File, 0x102), 0x0102);
    EXPECT_EQ(File[0x154], 0x00);
    EXPECT_EQ(File[0x155], 0x01);
    EXPECT_EQ(File[0x1FF], Record.Menu_Attributes.Reserved_2[163]);
    EXPECT_EQ(Get16(File, 0x202), 0x0203);
    EXPECT_EQ(Get16(File, 0x254), 0x0304);
    EXPECT_EQ(Get16(File, 0x316), 0xBEEF);
    EXPECT_EQ(File[0x3FF], Record.Title_Set_Attributes.Reserved_3[39]);
    EXPECT_EQ(File[0x400], Record.Reserved_6[0]);
    EXPECT_EQ(File[0x7FF], Record.Reserved_6[1023]);

    // Sector 1: PTT_SRPT of two titles, 2 and 1 parts: 8 + 8 + 12 bytes.
    const std::size_t P = 0x800;
    // Number_of_Titles.
    EXPECT_EQ(Get16(File, P), 2);
    EXPECT_EQ(Get16(File, P + 2), 0x0B0B);
    // Last_Byte: 8 + 2 * 4 + 3 * 4 - 1 = 27.
    EXPECT_EQ(Get32(File, P + 4), 27u);
    // Offsets of titles 0 and 1: the first follows the offset array, and the second follows two
    // 4-byte parts.
    EXPECT_EQ(Get32(File, P + 8), 16u);
    EXPECT_EQ(Get32(File, P + 12), 24u);
    // Each part is a PGCN and a PGN pair of 16-bit fields; the three parts follow one another from
    // byte 16.
    EXPECT_EQ(Get16(File, P + 16), 1);
    EXPECT_EQ(Get16(File, P + 18), 1);
    EXPECT_EQ(Get16(File, P + 20), 1);
    EXPECT_EQ(Get16(File, P + 22), 2);
    EXPECT_EQ(Get16(File, P + 24), 2);
    EXPECT_EQ(Get16(File, P + 26), 0x1001);
    // The first byte after Last_Byte 27 is sector padding.
    EXPECT_EQ(File[P + 28], 0);

    // Sector 2: PGCIT of one chain at offset 16; the chain has a command
    // table (2 commands: 24 bytes) at 236, a program map of one program and
    // its filler at 260, one cell playback entry at 262 and one cell position
    // entry at 286: 290 bytes.
    const std::size_t T = 0x1000;
    // The chain follows the list's 8-byte header and its single 8-byte search pointer.
    const std::size_t C = T + 16;
    EXPECT_EQ(Get16(File, T), 1);
    // Last_Byte: 16 + 290 - 1 = 305.
    EXPECT_EQ(Get32(File, T + 4), 16u + 290 - 1);
    EXPECT_EQ(File[T + 8], Record.PGCIT.PGC_Search_Pointers[0].Category_Byte_1);
    EXPECT_EQ(Get16(File, T + 10), Record.PGCIT.PGC_Search_Pointers[0].Parental_Mask);
    EXPECT_EQ(Get32(File, T + 12), 16u) << "Offset_of_PGC";
    EXPECT_EQ(Get32(File, C + 4), Record.PGCIT.PGCs[0].Playback_Time);
    // The four sub-table offsets sit at 0xE4, 0xE6, 0xE8 and 0xEA of the chain, and each counts
    // from the chain's start.
    EXPECT_EQ(Get16(File, C + 0xE4), 236) << "Offset_of_Command_Table";
    EXPECT_EQ(Get16(File, C + 0xE6), 260) << "Offset_of_Program_Map";
    EXPECT_EQ(Get16(File, C + 0xE8), 262) << "Offset_of_Cell_Playback";
    EXPECT_EQ(Get16(File, C + 0xEA), 286) << "Offset_of_Cell_Position";
    EXPECT_EQ(Get16(File, C + 236), 1) << "Number_of_Pre_Commands";
    EXPECT_EQ(Get16(File, C + 238), 0);
    EXPECT_EQ(Get16(File, C + 240), 1);
    // 8 * 2 + 7 = 23: two commands, counted from the start of the command table.
    EXPECT_EQ(Get16(File, C + 242), 23) << "Command_Table_Last_Byte";
    // Commands follow the 8-byte command table header at 244. With no post commands, the cell
    // command comes next at 252.
    EXPECT_EQ(File[C + 244], Record.PGCIT.PGCs[0].Pre_Commands[0][0]);
    EXPECT_EQ(File[C + 252], Record.PGCIT.PGCs[0].Cell_Commands[0][0]);
    EXPECT_EQ(File[C + 260], 1) << "program map";
    // One program is an odd count, so a zero byte follows it and the cell playback entry starts at
    // the even offset 262.
    EXPECT_EQ(File[C + 261], 0) << "filler";
    EXPECT_EQ(File[C + 262], 0x10) << "first byte of the cell playback entry";
    EXPECT_EQ(Get16(File, C + 286), 0x0100) << "VOB_ID of the cell position entry";
    EXPECT_EQ(File[C + 289], 1) << "Cell_ID";
    // Byte 290 lies past the chain and is padding.
    EXPECT_EQ(File[C + 290], 0);

    // Sector 3: VTS_VOBU_ADMAP of two entries.
    EXPECT_EQ(Get32(File, 0x1800), 11u);
    // The map's two entries follow its Last_Byte of 4 + 8 - 1 = 11.
    EXPECT_EQ(Get32(File, 0x1804), 5u);
    EXPECT_EQ(Get32(File, 0x1808), 22u);
}

TEST(VTSLayout, MenuUnitsAndTimeMapsHaveTheHandComputedBytes)
{
    VTS Record = MakeHeaderOnlyVTS();
    Record.Start_Sector_of_VTSM_PGCI_UT = 1;
    Record.Start_Sector_of_TMAPT = 1;
    Record.VTSM_PGCI_UT.Number_of_Language_Units = 2;
    // Each pointer holds four fields; the third is the single byte that lands at U + 11.
    Record.VTSM_PGCI_UT.Language_Search_Pointers = {{0x656E, 0, 0x80, 77}, {0x6672, 0, 0x40, 77}};
    // The "en" unit holds one chain with no sub-tables, 236 bytes; the "fr" unit holds none.
    Record.VTSM_PGCI_UT.Language_Units = {MakeChainList<PGCI_LU>({MakeChain({}, 1)}, 1),
                                          MakeChainList<PGCI_LU>({}, 2)};
    // The first argument becomes the map's leading byte and the second its entry count, as the
    // bytes at M + 16 and M + 18 below show.
    Record.TMAPT = MakeTMAPT({MakeTMAP(3, 2, 1), MakeTMAP(5, 0, 2)});
    const Bytes File = Write(Record);
    // Three sectors: the header, the unit table and the time map table.
    ASSERT_EQ(File.size(), 3 * Sector);
    EXPECT_EQ(Get32(File, 0x0D0), 1u);
    EXPECT_EQ(Get32(File, 0x0D4), 2u);
    EXPECT_EQ(Get32(File, 0x01C), 2u);

    // The unit table: 8 + 2 * 8 bytes of header and pointers; unit "en" at
    // 24 with one chain of 236 bytes at 16 from the unit; unit "fr" at 276,
    // 8 bytes.
    const std::size_t U = 0x800;
    EXPECT_EQ(Get16(File, U), 2);
    // The unit table's Last_Byte: 276 + 8 - 1.
    EXPECT_EQ(Get32(File, U + 4), 283u);
    EXPECT_EQ(Get16(File, U + 8), 0x656E);
    EXPECT_EQ(File[U + 11], 0x80);
    EXPECT_EQ(Get32(File, U + 12), 24u);
    EXPECT_EQ(Get16(File, U + 16), 0x6672);
    EXPECT_EQ(Get32(File, U + 20), 276u);
    EXPECT_EQ(Get16(File, U + 24), 1) << "Number_of_PGCs of unit en";
    // 8 + 8 + 236 - 1: the unit header, one pointer and one bare chain.
    EXPECT_EQ(Get32(File, U + 28), 251u) << "Last_Byte of unit en";
    // Chain offsets count from the unit, so the chain sits at 24 + 16 = 40 in the table.
    EXPECT_EQ(Get32(File, U + 36), 16u) << "Offset_of_PGC, from the unit";
    EXPECT_EQ(Get16(File, U + 40), 0x0101) << "first field of the chain";
    EXPECT_EQ(Get16(File, U + 40 + 0xE4), 0) << "no command table: the offset stays 0";
    EXPECT_EQ(Get16(File, U + 276), 0) << "Number_of_PGCs of unit fr";
    // An empty unit is its 8-byte header alone.
    EXPECT_EQ(Get32(File, U + 280), 7u) << "Last_Byte of unit fr";

    // The time map table: two offsets, a map of two entries at 16 and an
    // empty one at 28.
    const std::size_t M = 0x1000;
    EXPECT_EQ(Get16(File, M), 2);
    // 16 + 12 + 4 - 1 = 31.
    EXPECT_EQ(Get32(File, M + 4), 31u);
    EXPECT_EQ(Get32(File, M + 8), 16u);
    // The second map follows the first map's 4-byte header and two entries: 16 + 12 = 28.
    EXPECT_EQ(Get32(File, M + 12), 28u);
    EXPECT_EQ(File[M + 16], 3);
    EXPECT_EQ(Get16(File, M + 18), 2);
    EXPECT_EQ(Get32(File, M + 20), Record.TMAPT.TMAPs[0].Entries[0]);
    EXPECT_EQ(Get32(File, M + 24), Record.TMAPT.TMAPs[0].Entries[1]);
    EXPECT_EQ(File[M + 28], 5);
    EXPECT_EQ(Get16(File, M + 30), 0);
}

// ---------------------------------------------------------------------------
// Layout edge cases

TEST(VTSLayout, NoTablesGiveTheHeaderSectorAloneAndReadingIt)
{
    VTS Record = MakeRichVTS();
    // Every start sector becomes zero while all table contents stay in the record.
    KeepOnly(Record, {});
    MemoryStream Stream;
    MakeIfoVTS(Stream, Record);
    EXPECT_EQ(Stream.Position(), 0x0E8);
    const Bytes File = Stream.Bytes();
    ASSERT_EQ(File.size(), Sector);
    // With only the header sector, Last_Sector_of_VTSI is 0.
    EXPECT_EQ(Get32(File, 0x01C), 0u);
    for (std::size_t I = 0; I < 8; ++I) EXPECT_EQ(Get32(File, Tables[I].Header_Offset), 0u) << Tables[I].Name;

    // Read into a used record: only the header changes.
    VTS Used = Load(Write(MakeRichVTS()));
    // Flags set false, so the load must be seen to set them true even for tables it never reads.
    for (std::size_t I = 0; I < 8; ++I) Used.*Tables[I].Flag = false;
    // A marker value: with no table read, the load must leave Last_Byte_Read as it was.
    Used.Last_Byte_Read = 0x12345678;
    Used.Version = 0x77;
    VTS Expected = Used;
    // The header fields, such as Version, come from the file, while the old tables remain in the
    // record.
    Expected.Version = Record.Version;
    Expected.Last_Sector_of_VTSI = 0;
    for (std::size_t I = 0; I < 8; ++I) {
        Expected.*Tables[I].Flag = true;
        Expected.*Tables[I].Start_Sector = 0;
    }
    MemoryStream Input(File);
    LoadIfoVTS(Input, Used);
    // The reader stops at the end of the header sector.
    EXPECT_EQ(Input.Position(), static_cast<std::int64_t>(Sector));
    ExpectSameRecord(Used, Expected);
}

TEST(VTSLayout, EachTableAloneBeginsAtSectorOne)
{
    const VTS Rich = MakeRichVTS();
    for (std::size_t I = 0; I < 8; ++I) {
        // Labels each failure with the table that is kept alone.
        SCOPED_TRACE(Tables[I].Name);
        VTS Record = Rich;
        KeepOnly(Record, {I});
        const Bytes File = Write(Record);
        // Whichever table is kept alone, the writer puts it at sector 1 and leaves every other
        // start field zero.
        for (std::size_t J = 0; J < 8; ++J) EXPECT_EQ(Get32(File, Tables[J].Header_Offset), J == I ? 1u : 0u);
        const VTS Loaded = Load(File);
        EXPECT_EQ(Flags(Loaded), All_True);
        ExpectSameRecord(Loaded, ExpectedReadBack(Record));
        EXPECT_EQ(File.size(), (Loaded.Last_Sector_of_VTSI + 1) * Sector);
        ExpectZeroPadding(File, Loaded);
    }
}

struct SectorLayoutCase {
    const char* Name;
    std::function<VTS()> Build;
    std::array<std::uint32_t, 8> Start_Sectors;
    std::uint32_t Last_Sector_of_VTSI;
};

VTS WithParts(std::size_t Parts, bool With_PGCIT)
{
    VTS Record = MakeRichVTS();
    // One title of Parts parts takes 8 + 4 + 4 * Parts bytes, so 509 parts make exactly 2048.
    Record.PTT_SRPT = MakePTT_SRPT({Parts});
    // Keeps PTT_SRPT and, when asked, PGCIT, so the next table's start sector shows where
    // PTT_SRPT's padding ends.
    KeepOnly(Record, With_PGCIT ? std::vector<std::size_t>{0, 1} : std::vector<std::size_t>{0});
    return Record;
}

VTS WithVOBUs(std::size_t Entries, bool With_PTT)
{
    VTS Record = MakeRichVTS();
    // A map of Entries entries takes 4 + 4 * Entries bytes: 511 make 2048 and 512 make 2052.
    Record.VTS_VOBU_ADMAP = MakeVOBU_ADMAP(Entries, 1);
    // A table of no titles is 8 bytes, which leaves the rest of sector 1 as padding before the
    // map.
    if (With_PTT) Record.PTT_SRPT = MakePTT_SRPT({});
    KeepOnly(Record, With_PTT ? std::vector<std::size_t>{0, 7} : std::vector<std::size_t>{7});
    return Record;
}

// A table of 2048 bytes fills its sector and the next table follows directly;
// one byte less is padded, one entry more takes a second sector.
TEST(VTSLayout, TablesArePaddedUpToTheNextSectorBoundaryOnly)
{
    // The rich PGCIT takes 5 sectors, so with PTT_SRPT in one sector PGCIT spans 2 to 6; a
    // PTT_SRPT of 2052 bytes takes two sectors and pushes PGCIT to 3 to 7. The VOBU map of 512
    // entries runs into sector 2.
    const std::vector<SectorLayoutCase> Cases = {
        {"509 parts: 2048 bytes, alone", [] { return WithParts(509, false); }, {1, 0, 0, 0, 0, 0, 0, 0}, 1},
        {"509 parts: 2048 bytes, then PGCIT", [] { return WithParts(509, true); }, {1, 2, 0, 0, 0, 0, 0, 0}, 6},
        {"508 parts: 2044 bytes, then PGCIT", [] { return WithParts(508, true); }, {1, 2, 0, 0, 0, 0, 0, 0}, 6},
        {"510 parts: 2052 bytes, then PGCIT", [] { return WithParts(510, true); }, {1, 3, 0, 0, 0, 0, 0, 0}, 7},
        {"VOBU map of 511 entries: 2048 bytes", [] { return WithVOBUs(511, false); }, {0, 0, 0, 0, 0, 0, 0, 1}, 1},
        {"VOBU map of 512 entries: 2052 bytes", [] { return WithVOBUs(512, false); }, {0, 0, 0, 0, 0, 0, 0, 1}, 2},
        {"PTT_SRPT of no titles, then a map", [] { return WithVOBUs(3, true); }, {1, 0, 0, 0, 0, 0, 0, 2}, 2},
    };
    for (const SectorLayoutCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const VTS Record = Case.Build();
        const Bytes File = Write(Record);
        for (std::size_t I = 0; I < 8; ++I)
            EXPECT_EQ(Get32(File, Tables[I].Header_Offset), Case.Start_Sectors[I]) << Tables[I].Name;
        EXPECT_EQ(Get32(File, 0x01C), Case.Last_Sector_of_VTSI);
        EXPECT_EQ(File.size(), (Case.Last_Sector_of_VTSI + 1) * Sector);
        // The table that follows begins at its sector: its count field is there.
        if (Case.Start_Sectors[1] != 0) {
            // 5 is the rich PGCIT's chain count, its first field; finding it there shows that
            // PGCIT begins exactly at its sector.
            EXPECT_EQ(Get16(File, Case.Start_Sectors[1] * Sector), 5);
        }
        const VTS Loaded = Load(File);
        EXPECT_EQ(Flags(Loaded), All_True);
        ExpectSameRecord(Loaded, ExpectedReadBack(Record));
        ExpectZeroPadding(File, Loaded);
    }
}

TEST(VTSLayout, PartOfTitleTableOfNoTitlesIsEightBytes)
{
    VTS Record = MakeRichVTS();
    Record.PTT_SRPT = MakePTT_SRPT({});
    KeepOnly(Record, {0});
    const Bytes File = Write(Record);
    ASSERT_EQ(File.size(), 2 * Sector);
    EXPECT_EQ(Get16(File, Sector), 0);
    // Last_Byte 7: the header alone, with no offsets.
    EXPECT_EQ(Get32(File, Sector + 4), 7u);
    // Everything after the 8-byte table is padding to the end of the sector.
    EXPECT_TRUE(std::all_of(File.begin() + Sector + 8, File.end(), [](std::uint8_t B) { return B == 0; }));

    // A record that already holds titles, to check that loading the empty table clears both
    // vectors.
    VTS Used = Load(Write(MakeRichVTS()));
    LoadInto(File, Used);
    EXPECT_TRUE(Used.PTT_SRPT_OK);
    EXPECT_TRUE(Used.PTT_SRPT.Title_Offsets.empty());
    EXPECT_TRUE(Used.PTT_SRPT.Parts.empty());
    EXPECT_EQ(Used.Last_Byte_Read, 7u);
}

// The table stores no count of parts: the reader derives it from the next
// title's offset, and from Last_Byte for the last title.
struct PartCountCase {
    // Two title offsets and the table's Last_Byte as stored, the part counts the reader should
    // derive, its verdict, and the end it measured.
    std::uint32_t Offset_0, Offset_1, Last_Byte;
    std::size_t Parts_0, Parts_1;
    bool Flag;
    std::uint32_t Measured;
};

TEST(VTSReader, CountsPartsFromTheTitleOffsets)
{
    // Title 0 gets (Offset_1 - Offset_0 + 1) div 4 parts and the last title gets (Last_Byte -
    // Offset_1 + 1) div 4. The flag is true only when the measured end of the last title's parts
    // equals the stored Last_Byte; in the third case 23 + 12 - 1 = 34 misses 35.
    const std::vector<PartCountCase> Cases = {
        {16, 24, 35, 2, 3, true, 35},
        {16, 23, 34, 2, 3, true, 34},    // 7 bytes give (23 - 16 + 1) div 4 = 2 parts
        {16, 23, 35, 2, 3, false, 34},   // (35 - 23 + 1) div 4 = 3 parts end at 34
        {16, 16, 19, 0, 1, true, 19},
        {16, 24, 23, 2, 0, true, 23},
    };
    for (const PartCountCase& Case : Cases) {
        SCOPED_TRACE(testing::Message() << "offsets " << Case.Offset_0 << "/" << Case.Offset_1 << ", Last_Byte "
                                        << Case.Last_Byte);
        TableBytes Table;
        // A header of two titles, then the two offsets, so the part data begins at byte 20.
        Table.U16(2).U16(0).U32(Case.Last_Byte).U32(Case.Offset_0).U32(Case.Offset_1);
        // Fills to 40 bytes with distinct 16-bit values, so each part shows the position it was
        // read from.
        for (std::uint16_t V = 0; Table.Data.size() < 40; ++V) Table.U16(static_cast<std::uint16_t>(0x0100 + V));
        const Bytes File = FileWithTable(0, Table.Data);
        const VTS Loaded = Load(File);
        ASSERT_EQ(Loaded.PTT_SRPT.Parts.size(), 2u);
        EXPECT_EQ(Loaded.PTT_SRPT.Title_Offsets, (std::vector<std::uint32_t>{Case.Offset_0, Case.Offset_1}));
        ASSERT_EQ(Loaded.PTT_SRPT.Parts[0].size(), Case.Parts_0);
        ASSERT_EQ(Loaded.PTT_SRPT.Parts[1].size(), Case.Parts_1);
        EXPECT_EQ(Loaded.PTT_SRPT_OK, Case.Flag);
        EXPECT_EQ(Loaded.Last_Byte_Read, Case.Measured);
        // Each part is read at its title's offset, whatever the alignment.
        for (std::size_t J = 0; J < Case.Parts_1; ++J) {
            // Offset 23 is odd, so these values are read from odd positions; the reader must
            // follow the offset and not a 4-byte grid.
            EXPECT_EQ(Loaded.PTT_SRPT.Parts[1][J].PGCN, Get16(File, Sector + Case.Offset_1 + 4 * J));
            EXPECT_EQ(Loaded.PTT_SRPT.Parts[1][J].PGN, Get16(File, Sector + Case.Offset_1 + 4 * J + 2));
        }
        for (std::size_t J = 0; J < Case.Parts_0; ++J)
            EXPECT_EQ(Loaded.PTT_SRPT.Parts[0][J].PGN, Get16(File, Sector + Case.Offset_0 + 4 * J + 2));
    }
}

TEST(VTSReader, TooLargeLastByteOfTitleChainsClearsItsFlagAndKeepsTheData)
{
    VTS Record = MakeRichVTS();
    // PGCIT alone begins at sector 1, so its Last_Byte field is at Sector + 4.
    KeepOnly(Record, {1, 7});
    const Bytes Good = Write(Record);
    const VTS Clean = Load(Good);
    // Last_Byte set 100 too large and 1 too small; both must clear only PGCIT's verdict.
    for (const std::uint32_t Wrong : {Clean.PGCIT.Last_Byte + 100, Clean.PGCIT.Last_Byte - 1}) {
        Bytes File = Good;
        Put32(File, Sector + 4, Wrong);
        VTS Loaded;
        MemoryStream Stream(File);
        LoadIfoVTS(Stream, Loaded);
        EXPECT_FALSE(Loaded.PGCIT_OK);
        EXPECT_TRUE(Loaded.VTS_VOBU_ADMAP_OK) << "the other tables are judged on their own";
        // The stored Last_Byte is kept as read, while the chains are still read through their
        // pointers.
        EXPECT_EQ(Loaded.PGCIT.Last_Byte, Wrong);
        EXPECT_EQ(Loaded.PGCIT.PGC_Search_Pointers, Clean.PGCIT.PGC_Search_Pointers);
        EXPECT_EQ(Loaded.PGCIT.PGCs, Clean.PGCIT.PGCs);

        // PGCIT alone: Last_Byte_Read holds its measured end.
        Put32(File, Tables[7].Header_Offset, 0);
        // With the VOBU map's start sector zeroed, PGCIT is the only table read, and
        // Last_Byte_Read shows the measured end rather than the wrong stored value.
        Loaded = Load(File);
        EXPECT_FALSE(Loaded.PGCIT_OK);
        EXPECT_EQ(Loaded.Last_Byte_Read, Clean.PGCIT.Last_Byte);
    }
}

TEST(VTSReader, ReloadLeavesAbsentTablesAsTheyWere)
{
    VTS Used = Load(Write(MakeRichVTS()));
    const VTS Before = Used;

    // A file of one title with 7 parts and no other table.
    VTS Other = MakeHeaderOnlyVTS();
    Other.Version = 0x22;
    Other.Start_Sector_of_PTT_SRPT = 1;
    Other.PTT_SRPT = MakePTT_SRPT({7});
    LoadInto(Write(Other), Used);

    EXPECT_EQ(Flags(Used), All_True);
    EXPECT_EQ(Used.Version, 0x22);
    EXPECT_EQ(Used.PTT_SRPT.Parts, Other.PTT_SRPT.Parts);
    // 8 + 4 + 7 * 4 - 1 = 39, the measured end of the only table read.
    EXPECT_EQ(Used.Last_Byte_Read, 8u + 4 + 28 - 1);
    // Tables absent from the new file keep their old contents, but their start sectors become 0.
    for (std::size_t I = 1; I < 8; ++I) {
        EXPECT_TRUE(SameTable(Used, Before, I)) << Tables[I].Name;
        EXPECT_EQ(Used.*Tables[I].Start_Sector, 0u) << Tables[I].Name;
    }

    // The leftovers are not written: the start sectors decide.
    const Bytes Rewritten = Write(Used);
    // The old contents are left out: only the header and PTT_SRPT are written.
    EXPECT_EQ(Rewritten.size(), 2 * Sector);
    EXPECT_EQ(Rewritten, Write(Other));
}

TEST(VTSReader, TimeMapOfNoEntriesKeepsTheEntriesTheRecordHeld)
{
    VTS First = MakeHeaderOnlyVTS();
    First.Start_Sector_of_TMAPT = 1;
    // Maps of 5 and 3 entries.
    First.TMAPT = MakeTMAPT({MakeTMAP(1, 5, 1), MakeTMAP(1, 3, 2)});
    VTS Second = First;
    // The second map now counts no entries.
    Second.TMAPT = MakeTMAPT({MakeTMAP(2, 2, 3), MakeTMAP(2, 0, 4)});

    VTS Used = Load(Write(First));
    LoadInto(Write(Second), Used);
    EXPECT_TRUE(Used.TMAPT_OK);
    EXPECT_EQ(Used.TMAPT.TMAPs[0].Entries, Second.TMAPT.TMAPs[0].Entries);
    // The count drops to 0 while the earlier entries stay in the vector, so the count and not the
    // vector is what matters afterwards.
    EXPECT_EQ(Used.TMAPT.TMAPs[1].Number_of_Entries, 0);
    EXPECT_EQ(Used.TMAPT.TMAPs[1].Entries, First.TMAPT.TMAPs[1].Entries);
    EXPECT_EQ(Used.TMAPT.TMAPs[1].Time_Unit, 2);

    // Such a record is written with the counted entries only.
    const Bytes File = Write(Used);
    // Only counted entries are written, so the stale entries do not reach the file.
    EXPECT_EQ(File, Write(Second));
}

// ---------------------------------------------------------------------------
// Files laid out by others: tables out of order, gaps, stale header values

// The rich file with its tables stored in reverse order, a junk sector before
// each, and a stale Last_Sector_of_VTSI.
Bytes Rearranged(const Bytes& File)
{
    // The start sectors and Last_Byte values of the rich file tell where each table lies.
    const VTS Loaded = Load(File);
    // The header sector is copied unchanged, so only the fields patched below differ.
    Bytes Result(File.begin(), File.begin() + Sector);
    for (std::size_t I = 8; I-- > 0;) {
        const std::size_t From = Loaded.*Tables[I].Start_Sector * Sector;
        // Copies the whole sectors that hold the table: Last_Byte / Sector + 1 of them, padding
        // included.
        const std::size_t To = From + (TableLastByte(Loaded, I) / Sector + 1) * Sector;
        // A sector of 0xEE bytes before each table, which the reader must never look at.
        Result.insert(Result.end(), Sector, 0xEE);
        // The copy begins at the current end, whose sector number is the size divided by Sector.
        Put32(Result, Tables[I].Header_Offset, static_cast<std::uint32_t>(Result.size() / Sector));
        Result.insert(Result.end(), File.begin() + From, File.begin() + To);
    }
    // A value that fits neither layout.
    Put32(Result, 0x01C, 0x00ABCDEF);
    return Result;
}

TEST(VTSReader, TablesStoredOutOfOrderAreAllRead)
{
    const Bytes File = Write(MakeRichVTS());
    const Bytes Input = Rearranged(File);
    // PTT_SRPT now lies after VTS_VOBU_ADMAP in the file.
    ASSERT_GT(Get32(Input, 0x0C8), Get32(Input, 0x0E4));
    VTS Expected = Load(File);
    // The reader keeps the start sectors and Last_Sector_of_VTSI exactly as the file holds them.
    for (std::size_t I = 0; I < 8; ++I) Expected.*Tables[I].Start_Sector = Get32(Input, Tables[I].Header_Offset);
    Expected.Last_Sector_of_VTSI = 0x00ABCDEF;
    ExpectSameRecord(Load(Input), Expected);
}

TEST(VTSWriter, RewritingAnotherLayoutChangesOnlyTheLastSectorAndStartSectorsInSectorZero)
{
    const Bytes Original = Write(MakeRichVTS());
    const Bytes Input = Rearranged(Original);
    const Bytes Output = Write(Load(Input));

    for (std::size_t At = 0; At < Sector; ++At) {
        // Only the last sector field at 0x01C to 0x01F and the eight table start fields at 0x0C8
        // to 0x0E7 may differ from the input.
        const bool Recomputed = (At >= 0x01C && At < 0x020) || (At >= 0x0C8 && At < 0x0E8);
        if (!Recomputed) {
            ASSERT_EQ(Output[At], Input[At]) << "sector 0 byte " << At;
        }
    }
    // The stale value is replaced and every table moves, so each of these fields must change.
    EXPECT_NE(Get32(Output, 0x01C), Get32(Input, 0x01C));
    for (std::size_t I = 0; I < 8; ++I)
        EXPECT_NE(Get32(Output, Tables[I].Header_Offset), Get32(Input, Tables[I].Header_Offset));
    // The new layout is the writer's own: the same file as the one first written.
    EXPECT_EQ(Output, Original);
}

// ---------------------------------------------------------------------------
// Hostile input: counts that no stream of this size can hold

struct HostileCase {
    const char* Name;
    std::function<Bytes()> Build;
    const char* Table;
};

// The kept table is written alone at sector 1, so Sector + At addresses byte At of that table.
Bytes WrittenWithOnly(std::size_t Table_Index)
{
    VTS Record = MakeRichVTS();
    KeepOnly(Record, {Table_Index});
    return Write(Record);
}

Bytes Patched16(std::size_t Table_Index, std::size_t At, std::uint16_t Value)
{
    Bytes File = WrittenWithOnly(Table_Index);
    Put16(File, Sector + At, Value);
    return File;
}

Bytes Patched32(std::size_t Table_Index, std::size_t At, std::uint32_t Value)
{
    Bytes File = WrittenWithOnly(Table_Index);
    Put32(File, Sector + At, Value);
    return File;
}

Bytes PartListTable(std::uint32_t Last_Byte, std::vector<std::uint32_t> Offsets)
{
    TableBytes Table;
    // The title count is taken from the number of offsets given, so offsets and count always
    // agree.
    Table.U16(static_cast<std::uint16_t>(Offsets.size())).U16(0).U32(Last_Byte);
    for (std::uint32_t Offset : Offsets) Table.U32(Offset);
    // Pads the table to 64 bytes with zeros, so the bytes the offsets point at exist.
    Table.Data.resize(64);
    return FileWithTable(0, Table.Data);
}

// Eight time maps that all point at one map of 400 entries: each fits the
// stream, together they ask for more than it holds.
Bytes TimeMapsSharingOneMap()
{
    TableBytes Table;
    // Last_Byte 40 + 4 + 1600 - 1: one map of 400 entries right after eight offsets.
    Table.U16(8).U16(0).U32(40 + 4 + 1600 - 1);
    // Eight offsets, all at 40, where the 8-byte header and eight 4-byte offsets end.
    for (int I = 0; I < 8; ++I) Table.U32(40);
    // The map's header: a leading byte of 1, a zero byte and the count of 400 entries.
    Table.U8(1).U8(0).U16(400);
    for (std::uint32_t J = 0; J < 400; ++J) Table.U32(J);
    return FileWithTable(3, Table.Data);
}

TEST(VTSReader, RefusesCountsThatNeedMoreBytesThanTheStream)
{
    // In the rich title chains the first chain begins at 8 + 5 * 8 = 48; its
    // command table follows its 236-byte header. Its Number_of_Programs is at 2.
    const std::vector<HostileCase> Cases = {
        {"a part list of a billion parts", [] { return PartListTable(0x7FFFFFFF, {12}); }, "PTT_SRPT"},
        {"decreasing title offsets", [] { return PartListTable(27, {24, 16}); }, "PTT_SRPT"},
        {"a title offset beyond Last_Byte", [] { return PartListTable(15, {40}); }, "PTT_SRPT"},
        {"65535 title chains", [] { return Patched16(1, 0, 0xFFFF); }, "PGCIT"},
        {"chains that would fit as pointers only", [] { return Patched16(1, 0, 100); }, "PGCIT"},
        {"65535 pre commands in a title chain", [] { return Patched16(1, 48 + 236, 0xFFFF); }, "PGCIT"},
        {"65535 menu language units", [] { return Patched16(2, 0, 0xFFFF); }, "VTSM_PGCI_UT"},
        {"65535 chains in a menu unit", [] { return Patched16(2, 24, 0xFFFF); }, "VTSM_PGCI_UT"},
        {"65535 time maps", [] { return Patched16(3, 0, 0xFFFF); }, "TMAPT"},
        {"a time map of 65535 entries", [] { return Patched16(3, 8 + 12 + 2, 0xFFFF); }, "TMAPT"},
        {"time maps sharing one large map", TimeMapsSharingOneMap, "TMAPT"},
        {"a cell address table of Last_Byte 0xFFFFFFFF", [] { return Patched32(4, 4, 0xFFFFFFFF); }, "VTSM_C_ADT"},
        {"a VOBU map of Last_Byte 2", [] { return Patched32(7, 0, 2); }, "VTS_VOBU_ADMAP"},
    };
    for (const HostileCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const Bytes File = Case.Build();
        MemoryStream Stream(File);
        VTS Record;
        // Only std::range_error is caught; any other exception escapes and fails the test. The
        // message must also name the table.
        try {
            LoadIfoVTS(Stream, Record);
            ADD_FAILURE() << "loaded without a refusal";
        } catch (const std::range_error& Error) {
            // The message must name the table whose count was refused.
            EXPECT_TRUE(Mentions(Error, Case.Table)) << Error.what();
        }
    }
}

TEST(VTSReader, StartSectorBeyondTheStreamClearsTheFlagOrIsRefused)
{
    for (std::size_t I = 0; I < 8; ++I) {
        // A sector just past the file, a large one, and the largest 32-bit value.
        for (const std::uint32_t Start : {50u, 0xFFFFFu, 0xFFFFFFFFu}) {
            SCOPED_TRACE(testing::Message() << Tables[I].Name << " at sector " << Start);
            Bytes File = Write(MakeHeaderOnlyVTS());
            Put32(File, Tables[I].Header_Offset, Start);
            VTS Loaded;
            // Either outcome passes: a load that judges the table false, or a refusal that names
            // the table.
            try {
                LoadInto(File, Loaded);
                EXPECT_FALSE(Loaded.*Tables[I].Flag);
            } catch (const std::range_error& Error) {
                EXPECT_TRUE(Mentions(Error, Tables[I].Name)) << Error.what();
            }
        }
    }
}

TEST(VTSReader, SharedTimeMapsWithinTheStreamAreRead)
{
    // The same eight maps with 40 entries: together 1280 bytes, which fit.
    TableBytes Table;
    // Last_Byte 40 + 4 + 160 - 1 = 203: one map of 40 entries.
    Table.U16(8).U16(0).U32(40 + 4 + 160 - 1);
    for (int I = 0; I < 8; ++I) Table.U32(40);
    Table.U8(1).U8(0).U16(40);
    for (std::uint32_t J = 0; J < 40; ++J) Table.U32(J);
    // Eight maps read from one place must still each receive all 40 entries.
    const VTS Loaded = Load(FileWithTable(3, Table.Data));
    ASSERT_EQ(Loaded.TMAPT.TMAPs.size(), 8u);
    EXPECT_EQ(Loaded.TMAPT.TMAPs[7].Entries.size(), 40u);
    EXPECT_TRUE(Loaded.TMAPT_OK);
}

// ---------------------------------------------------------------------------
// Truncated files

// Loading a cut file either succeeds, with every table that the cut reaches
// judged false and every table before the cut read whole, or is refused with
// std::range_error. Nothing else may happen.
void ExpectCutsLoadOrAreRefused(const Bytes& File, const std::vector<std::size_t>& Cuts, int& Loaded_Count,
                                int& Refused_Count)
{
    // The uncut file is the reference for start sectors, table ends and contents.
    const VTS Full = Load(File);
    for (std::size_t Cut : Cuts) {
        SCOPED_TRACE(testing::Message() << "cut at " << Cut);
        // Each cut keeps the first Cut bytes only.
        const Bytes Prefix(File.begin(), File.begin() + Cut);
        MemoryStream Stream(Prefix);
        VTS Loaded;
        try {
            LoadIfoVTS(Stream, Loaded);
        } catch (const std::range_error&) {
            ++Refused_Count;
            continue;
        } catch (const std::exception& Error) {
            ADD_FAILURE() << "unexpected " << typeid(Error).name() << ": " << Error.what();
            continue;
        }
        ++Loaded_Count;
        for (std::size_t I = 0; I < 8; ++I) {
            const std::uint32_t Start = Loaded.*Tables[I].Start_Sector;
            // A zero start sector counts as an absent table, which must leave its flag true.
            if (Start == 0) {
                EXPECT_TRUE(Loaded.*Tables[I].Flag) << Tables[I].Name << " was not read";
                continue;
            }
            // A nonzero start must match the full file's, so the header fields came through
            // intact.
            ASSERT_EQ(Start, Full.*Tables[I].Start_Sector);
            // The table's end comes from the full file, because the cut file may hold a Last_Byte
            // of zero or a partial value.
            const std::size_t End = Start * Sector + TableLastByte(Full, I) + 1;
            // A table that ends at or before the cut must be read whole; any table the cut reaches
            // must be judged false.
            if (End <= Cut) {
                EXPECT_TRUE(Loaded.*Tables[I].Flag) << Tables[I].Name << " lies before the cut";
                EXPECT_TRUE(SameTable(Loaded, Full, I)) << Tables[I].Name << " lies before the cut";
            } else {
                EXPECT_FALSE(Loaded.*Tables[I].Flag) << Tables[I].Name << " is cut";
            }
        }
    }
}

std::vector<std::size_t> CutsThrough(const Bytes& File)
{
    // Cuts in the header: at the start, after the 12-byte identifier, inside the PTT_SRPT field,
    // at the PGCIT field, after the last start field, and at the sector's last byte.
    std::vector<std::size_t> Cuts = {0, 1, 12, 13, 0x0C9, 0x0CC, 0x0E8, Sector - 1};
    for (std::size_t Boundary = Sector; Boundary < File.size(); Boundary += Sector)
        for (std::size_t Delta : {0, 1, 2, 3, 5, 8, 40, 300}) Cuts.push_back(Boundary + Delta);
    // Cuts every 97 bytes, which fall at varying positions within each sector.
    for (std::size_t Cut = 0; Cut < File.size(); Cut += 97) Cuts.push_back(Cut);
    return Cuts;
}

TEST(VTSReader, TruncatedFilesLoadWithFalseFlagsOrAreRefused)
{
    // With its VOBU maps, a file cut before the last map reads that map's
    // Last_Byte as 0, whose entry count wraps: refused. Without them, the
    // cuts load and show where they fall.
    VTS Without_Maps = MakeRichVTS();
    // Keeps every table except indices 5 and 7, the two VOBU maps.
    KeepOnly(Without_Maps, {0, 1, 2, 3, 4, 6});
    for (const VTS& Record : {MakeRichVTS(), Without_Maps}) {
        const Bytes File = Write(Record);
        int Loaded = 0, Refused = 0;
        ExpectCutsLoadOrAreRefused(File, CutsThrough(File), Loaded, Refused);
        // The cuts must also include more than 20 successful loads, so the checks on flags and
        // contents actually run.
        EXPECT_GT(Loaded, 20);
    }
}

TEST(VTSReader, TruncatedPartListBeforeAnEmptyLastTitleIsJudgedFalse)
{
    // The last title has no parts, so its list ends where it begins: the
    // reader's seek to it lands beyond a cut in the lists before it.
    VTS Record = MakeHeaderOnlyVTS();
    Record.Start_Sector_of_PTT_SRPT = 1;
    Record.PTT_SRPT = MakePTT_SRPT({3, 0});
    const Bytes File = Write(Record);
    // Last_Byte 8 + 8 + 3 * 4 - 1 = 27.
    ASSERT_EQ(Get32(File, Sector + 4), 27u);
    // The empty title's offset 28 lies just past Last_Byte.
    ASSERT_EQ(Get32(File, Sector + 12), 28u);
    std::vector<std::size_t> Cuts;
    // Cuts through the first title's parts, from byte 16 up to byte 27.
    for (std::size_t Cut = Sector + 16; Cut < Sector + 28; ++Cut) Cuts.push_back(Cut);
    int Loaded = 0, Refused = 0;
    ExpectCutsLoadOrAreRefused(File, Cuts, Loaded, Refused);
    // Every one of these cuts must load, with PTT_SRPT judged false.
    EXPECT_EQ(Refused, 0);
}

// ---------------------------------------------------------------------------
// Records that the writer must refuse, before it writes a byte

struct RefusalCase {
    const char* Name;
    std::function<void(VTS&)> Break;
    std::vector<const char*> Message;
};

// A chain with Commands pre commands and a command table, one program when the map is present, and
// Cells cells.
PGC ChainOfCommands(std::uint16_t Commands, bool Program_Map, bool Cell_Playback, std::uint8_t Cells)
{
    return MakeChain({.Command_Table = true, .Pre = Commands, .Program_Map = Program_Map, .Programs = 1,
                      .Cell_Playback = Cell_Playback, .Cell_Position = true, .Cells = Cells},
                     9);
}

TEST(VTSWriter, RefusesRecordsThatBreakTheInvariantsAndLeavesTheStreamEmpty)
{
    // Each case breaks one count or one array, or pushes a chain's 16-bit offsets past 65535, and
    // lists the words the message must contain.
    const std::vector<RefusalCase> Cases = {
        {"Title_Offsets shorter", [](VTS& R) { R.PTT_SRPT.Title_Offsets.pop_back(); },
         {"PTT_SRPT", "Number_of_Titles", "Title_Offsets"}},
        {"Title_Offsets longer", [](VTS& R) { R.PTT_SRPT.Title_Offsets.push_back(0); },
         {"PTT_SRPT", "Number_of_Titles", "Title_Offsets"}},
        {"Parts shorter", [](VTS& R) { R.PTT_SRPT.Parts.pop_back(); }, {"PTT_SRPT", "Number_of_Titles", "Parts"}},
        {"Number_of_Titles larger", [](VTS& R) { ++R.PTT_SRPT.Number_of_Titles; }, {"PTT_SRPT", "Number_of_Titles"}},
        {"title search pointers shorter", [](VTS& R) { R.PGCIT.PGC_Search_Pointers.pop_back(); },
         {"PGCIT", "Number_of_PGCs", "PGC_Search_Pointers"}},
        {"title chains shorter", [](VTS& R) { R.PGCIT.PGCs.pop_back(); }, {"PGCIT", "Number_of_PGCs", "PGCs"}},
        {"title chains longer", [](VTS& R) { R.PGCIT.PGCs.push_back({}); }, {"PGCIT", "Number_of_PGCs", "PGCs"}},
        {"pre commands short", [](VTS& R) { R.PGCIT.PGCs[0].Pre_Commands.pop_back(); },
         {"PGCIT", "Pre_Commands", "Number_of_Pre_Commands"}},
        {"post commands short", [](VTS& R) { R.PGCIT.PGCs[0].Post_Commands.pop_back(); },
         {"PGCIT", "Post_Commands", "Number_of_Post_Commands"}},
        {"cell commands short", [](VTS& R) { R.PGCIT.PGCs[0].Cell_Commands.pop_back(); },
         {"PGCIT", "Cell_Commands", "Number_of_Cell_Commands"}},
        {"program map short", [](VTS& R) { R.PGCIT.PGCs[2].Program_Map.pop_back(); },
         {"PGCIT", "Program_Map", "Number_of_Programs"}},
        {"cell playback short", [](VTS& R) { R.PGCIT.PGCs[1].Cell_Playback.pop_back(); },
         {"PGCIT", "Cell_Playback", "Number_of_Cells"}},
        {"cell position short", [](VTS& R) { R.PGCIT.PGCs[1].Cell_Position.pop_back(); },
         {"PGCIT", "Cell_Position", "Number_of_Cells"}},
        {"language search pointers shorter", [](VTS& R) { R.VTSM_PGCI_UT.Language_Search_Pointers.pop_back(); },
         {"VTSM_PGCI_UT", "Number_of_Language_Units", "Language_Search_Pointers"}},
        {"language units shorter", [](VTS& R) { R.VTSM_PGCI_UT.Language_Units.pop_back(); },
         {"VTSM_PGCI_UT", "Number_of_Language_Units", "Language_Units"}},
        {"unit search pointers shorter",
         [](VTS& R) { R.VTSM_PGCI_UT.Language_Units[0].PGC_Search_Pointers.pop_back(); },
         {"VTSM_PGCI_UT", "Number_of_PGCs", "PGC_Search_Pointers"}},
        {"unit chains longer", [](VTS& R) { R.VTSM_PGCI_UT.Language_Units[1].PGCs.push_back({}); },
         {"VTSM_PGCI_UT", "Number_of_PGCs", "PGCs"}},
        {"menu chain cell commands short",
         [](VTS& R) { R.VTSM_PGCI_UT.Language_Units[0].PGCs[0].Cell_Commands.clear(); },
         {"VTSM_PGCI_UT", "Cell_Commands"}},
        {"time map offsets shorter", [](VTS& R) { R.TMAPT.TMAP_Offsets.pop_back(); },
         {"TMAPT", "Number_of_TMAPs", "TMAP_Offsets"}},
        {"time maps shorter", [](VTS& R) { R.TMAPT.TMAPs.pop_back(); }, {"TMAPT", "Number_of_TMAPs", "TMAPs"}},
        {"time map entries short", [](VTS& R) { R.TMAPT.TMAPs[2].Entries.pop_back(); },
         {"TMAPT", "Entries", "Number_of_Entries"}},
        {"time map count above its entries", [](VTS& R) { ++R.TMAPT.TMAPs[0].Number_of_Entries; },
         {"TMAPT", "Entries", "Number_of_Entries"}},
        // The chain's 16-bit fields: 8192 commands end the command table at
        // 8 + 65536 - 1; 8191 end it at 65535 but push what follows past 65535.
        {"8192 commands", [](VTS& R) { R.PGCIT.PGCs[3] = ChainOfCommands(8192, false, false, 0); },
         {"PGCIT", "Command_Table_Last_Byte"}},
        {"8191 commands and a program map", [](VTS& R) { R.PGCIT.PGCs[3] = ChainOfCommands(8191, true, false, 0); },
         {"PGCIT", "Offset_of_Program_Map"}},
        {"8191 commands and cells", [](VTS& R) { R.PGCIT.PGCs[3] = ChainOfCommands(8191, false, true, 1); },
         {"PGCIT", "Offset_of_Cell_Playback"}},
        {"8000 commands and 55 cells", [](VTS& R) { R.PGCIT.PGCs[3] = ChainOfCommands(8000, false, true, 55); },
         {"PGCIT", "Offset_of_Cell_Position"}},
        {"a menu chain of 8192 commands",
         [](VTS& R) { R.VTSM_PGCI_UT.Language_Units[0].PGCs[1] = ChainOfCommands(8192, false, false, 0); },
         {"VTSM_PGCI_UT", "Command_Table_Last_Byte"}},
    };
    for (const RefusalCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        VTS Record = MakeRichVTS();
        Case.Break(Record);
        // A copy taken after breaking the record, so the check below shows that the writer changed
        // nothing.
        const VTS Before = Record;
        MemoryStream Stream;
        try {
            MakeIfoVTS(Stream, Record);
            ADD_FAILURE() << "written without a refusal";
        } catch (const std::invalid_argument& Error) {
            for (const char* Part : Case.Message) EXPECT_TRUE(Mentions(Error, Part)) << Error.what();
        }
        // The refusal must come before any byte is written, leaving the stream empty and at
        // position 0.
        EXPECT_EQ(Stream.Size(), 0);
        EXPECT_EQ(Stream.Position(), 0);
        EXPECT_TRUE(Record == Before);
    }
}

// What the writer accepts although the counts and arrays differ: arrays
// longer than the counts that a reload leaves behind, and broken tables that
// are not written.
TEST(VTSWriter, AcceptsLongerChainArraysAndMapEntriesAndBrokenAbsentTables)
{
    VTS Record = MakeRichVTS();
    // Extra items past the counts; the writer must leave them out.
    Record.PGCIT.PGCs[0].Pre_Commands.push_back(Command(99));
    Record.PGCIT.PGCs[0].Post_Commands.push_back(Command(97));
    Record.PGCIT.PGCs[0].Cell_Commands.push_back(Command(96));
    Record.PGCIT.PGCs[0].Cell_Position.push_back({});
    Record.PGCIT.PGCs[1].Program_Map.push_back(9);
    Record.PGCIT.PGCs[1].Cell_Playback.push_back({});
    // PGCs[3] has no command table, so its post commands are never written.
    Record.PGCIT.PGCs[3].Post_Commands.push_back(Command(98));   // no command table at all
    Record.VTSM_PGCI_UT.Language_Units[0].PGCs[0].Cell_Position.push_back({});
    // Entries longer than the map's count; only the counted entries are written.
    Record.TMAPT.TMAPs[1].Entries = {1, 2, 3};
    const Bytes File = Write(Record);

    // The reload equals that of the unchanged rich record, so the extra items reached nothing in
    // the file.
    ExpectSameRecord(Load(File), ExpectedReadBack(MakeRichVTS()));
    EXPECT_EQ(File, Write(MakeRichVTS()));

    VTS Absent = MakeRichVTS();
    // Three tables are broken, and KeepOnly below leaves exactly those three absent, so the writer
    // does not check them.
    Absent.PTT_SRPT.Parts.pop_back();
    Absent.TMAPT.TMAPs[0].Entries.clear();
    Absent.PGCIT.PGCs.pop_back();
    KeepOnly(Absent, {2, 4, 5, 6, 7});
    const Bytes Written = Write(Absent);
    // PTT_SRPT, although broken, is not written at all.
    EXPECT_EQ(Get32(Written, 0x0C8), 0u);
    EXPECT_EQ(Flags(Load(Written)), All_True);
}

TEST(VTSWriter, ChainOf8191CommandsAloneFillsItsCommandTableEnd)
{
    VTS Record = MakeHeaderOnlyVTS();
    Record.Start_Sector_of_PGCIT = 1;
    Record.PGCIT = MakeChainList<VTS_PGCIT>({ChainOfCommands(8191, false, false, 0)}, 1);
    // Drops the cell positions, so nothing follows the command table in the chain.
    Record.PGCIT.PGCs[0].Offset_of_Cell_Position = 0;
    Record.PGCIT.PGCs[0].Cell_Position.clear();
    const Bytes File = Write(Record);
    // Sector + 16 + 236 + 6 is the command table's Last_Byte field: 8 * 8191 + 7 = 65535, the
    // largest 16-bit value.
    EXPECT_EQ(Get16(File, Sector + 16 + 236 + 6), 0xFFFF);
    const VTS Loaded = Load(File);
    EXPECT_TRUE(Loaded.PGCIT_OK);
    EXPECT_EQ(Loaded.PGCIT.PGCs[0].Command_Table_Last_Byte, 0xFFFF);
    EXPECT_EQ(Loaded.PGCIT.PGCs[0].Pre_Commands, Record.PGCIT.PGCs[0].Pre_Commands);
}

}  // namespace
