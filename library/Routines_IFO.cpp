#include "Routines_IFO.h"

#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

#include "Routines_Common.h"
#include "TableList.h"
#include "platform/WriteGatheringStream.h"

using namespace quoril;

std::uint8_t IdentifyType(IfoStream& Stream)
{
    // A file must hold at least one byte more than its identifier.
    if (Stream.Size() <= 12) return Ifo_Type_Unknown;
    char Identifier[12];
    ReadBytes(Stream, Identifier, sizeof Identifier);
    if (std::memcmp(Identifier, "DVDVIDEO-VTS", 12) == 0) return Ifo_Type_VTS;
    if (std::memcmp(Identifier, "DVDVIDEO-VMG", 12) == 0) return Ifo_Type_VMG;
    return Ifo_Type_Unknown;
}

namespace {

// ---------------------------------------------------------------------------
// What the tables of both files share

[[noreturn]] void RefuseLength(std::string_view Table, const std::string& What)
{
    throw std::range_error(std::string(Table) + ": " + What);
}

// Seek-based tables (part lists, time maps) may point many entries at the same
// bytes; the arrays they ask for together must still fit into the stream.
class ArrayBudget {
public:
    ArrayBudget(IfoStream& Stream, std::string_view Table, std::string_view Field)
        : Left(Stream.Size() < 0 ? 0 : static_cast<std::uint64_t>(Stream.Size())), Table(Table), Field(Field) {}

    void Spend(std::uint64_t Bytes)
    {
        if (Bytes > Left)
            RefuseLength(Table, "its " + std::string(Field) + " need more bytes than the whole stream holds");
        Left -= Bytes;
    }

private:
    std::uint64_t Left;
    std::string_view Table;
    std::string_view Field;
};

// The header of either file, from byte 0: its record's fixed part.
template <class Record>
void ReadHeader(IfoStream& Stream, Record& Target)
{
    SeekStream(Stream, 0);
    ReadFields(Stream, Target);
}

template <class Record>
void WriteHeader(IfoStream& Stream, const Record& Source)
{
    SeekStream(Stream, 0);
    WriteFields(Stream, Source);
}

}  // namespace

// ---------------------------------------------------------------------------
// Title set information file

namespace {

void ReadPTT_SRPT(IfoStream& Stream, VTS_PTT_SRPT& Table, std::string_view Name)
{
    const std::int32_t Base = StreamPos(Stream);
    ReadFields(Stream, Table);
    const std::uint16_t Titles = Table.Number_of_Titles;
    ReadDWordArray(Stream, Table.Title_Offsets, Titles, Name, "Title_Offsets");

    // The table stores no count of parts: a title's list runs from its offset
    // to the next title's offset, the last one's to Last_Byte inclusive.
    SizeArray(Stream, Table.Parts, Titles, 4, Name, "Parts");
    ArrayBudget Budget(Stream, Name, "part lists");
    const auto Offset = [&](std::size_t K) { return Table.Title_Offsets[K]; };
    ReadPointedEntries(Stream, Base, Titles, Offset, [&](std::size_t K) {
        const std::uint32_t Next = K + 1 < Titles ? Table.Title_Offsets[K + 1] : Table.Last_Byte;
        // Unsigned: offsets that decrease wrap to a count no stream can hold.
        const std::uint32_t Count = (Next - Offset(K) + 1u) >> 2;
        const std::string Field = "Parts[" + std::to_string(K) + "]";
        CheckArrayFits(Stream, Count, PTT_SRP_Size, Name, Field);   // before the budget, as when it is sized
        Budget.Spend(std::uint64_t{Count} * PTT_SRP_Size);
        ReadEntryArray(Stream, Table.Parts[K], Count, Name, Field);
    });
}

std::int32_t WritePTT_SRPT(IfoStream& Stream, const VTS_PTT_SRPT& Table)
{
    return WritePointerTable(
        Stream, Table, Table.Parts.size(), Plain_Offsets,
        [&](std::size_t K) { WriteDWord(Stream, Table.Title_Offsets[K]); },
        [&](std::size_t K) { WriteEntries(Stream, Table.Parts[K].data(), Table.Parts[K].size()); });
}

void CheckPTT_SRPTForWriting(const VTS_PTT_SRPT& Table, std::string_view Name)
{
    CheckCounts(Name, "Number_of_Titles", Table.Number_of_Titles, "Title_Offsets", Table.Title_Offsets.size(),
                "Parts", Table.Parts.size());
}

std::int64_t SizeOfPTT_SRPT(const VTS_PTT_SRPT& Table)
{
    std::int64_t Size = layout::Fixed_Size<VTS_PTT_SRPT> + 4 * std::ssize(Table.Parts);
    for (const std::vector<PTT_SRP>& Parts : Table.Parts) Size += std::int64_t{PTT_SRP_Size} * std::ssize(Parts);
    return Size;
}

void ReadTMAPT(IfoStream& Stream, VTS_TMAPT& Table, std::string_view Name)
{
    const std::int32_t Base = StreamPos(Stream);
    ReadFields(Stream, Table);
    ReadDWordArray(Stream, Table.TMAP_Offsets, Table.Number_of_TMAPs, Name, "TMAP_Offsets");

    SizeArray(Stream, Table.TMAPs, Table.Number_of_TMAPs, 4, Name, "TMAPs");
    ArrayBudget Budget(Stream, Name, "time map entries");
    const auto Offset = [&](std::size_t I) { return Table.TMAP_Offsets[I]; };
    ReadPointedEntries(Stream, Base, Table.TMAPs.size(), Offset, [&](std::size_t I) {
        TMAP& Map = Table.TMAPs[I];
        ReadFields(Stream, Map);
        if (Map.Number_of_Entries == 0) return;   // an empty map keeps the entries the record held
        SizeArray(Stream, Map.Entries, Map.Number_of_Entries, 4, Name, "TMAPs[" + std::to_string(I) + "].Entries");
        Budget.Spend(std::uint64_t{Map.Number_of_Entries} * 4);
        ReadDWords(Stream, Map.Entries, Map.Number_of_Entries);
    });
}

std::int32_t WriteTMAPT(IfoStream& Stream, const VTS_TMAPT& Table)
{
    return WritePointerTable(
        Stream, Table, Table.TMAPs.size(), Plain_Offsets,
        [&](std::size_t I) { WriteDWord(Stream, Table.TMAP_Offsets[I]); },
        [&](std::size_t I) {
            const TMAP& Map = Table.TMAPs[I];
            WriteFields(Stream, Map);
            WriteDWords(Stream, Map.Entries.data(), Map.Number_of_Entries);
        });
}

void CheckTMAPTForWriting(const VTS_TMAPT& Table, std::string_view Name)
{
    CheckCounts(Name, "Number_of_TMAPs", Table.Number_of_TMAPs, "TMAP_Offsets", Table.TMAP_Offsets.size(),
                "TMAPs", Table.TMAPs.size());
    // A map read with no entries keeps the entries it held before, so
    // the array may be longer than its count; it may not be shorter.
    for (std::size_t I = 0; I < Table.TMAPs.size(); ++I)
        CheckHolds(std::string(Name) + ".TMAPs[" + std::to_string(I) + "]", "Entries", Table.TMAPs[I].Entries.size(),
                   "Number_of_Entries", Table.TMAPs[I].Number_of_Entries);
}

std::int64_t SizeOfTMAPT(const VTS_TMAPT& Table)
{
    std::int64_t Size = layout::Fixed_Size<VTS_TMAPT> + 4 * std::ssize(Table.TMAPs);
    for (const TMAP& Map : Table.TMAPs) Size += TMAP_Header_Size + 4 * std::int64_t{Map.Number_of_Entries};
    return Size;
}

}  // namespace

namespace quoril {
template <> struct Codec<VTS_PTT_SRPT> : CodecsOf<ReadPTT_SRPT, WritePTT_SRPT, SizeOfPTT_SRPT, CheckPTT_SRPTForWriting> {};
template <> struct Codec<VTS_PGCIT>
    : CodecsOf<ReadPGCList<VTS_PGCIT>, WritePGCList<VTS_PGCIT>, SizeOfPGCList<VTS_PGCIT>,
               CheckPGCListForWriting<VTS_PGCIT>> {};
template <> struct Codec<PGCI_UT> : CodecsOf<ReadPGCI_UT, WritePGCI_UT, SizeOfPGCI_UT, CheckPGCI_UTForWriting> {};
template <> struct Codec<VTS_TMAPT> : CodecsOf<ReadTMAPT, WriteTMAPT, SizeOfTMAPT, CheckTMAPTForWriting> {};
template <> struct Codec<C_ADT> : CodecsOf<ReadC_ADT, WriteC_ADT, SizeOfC_ADT> {};
template <> struct Codec<VOBU_ADMAP> : CodecsOf<ReadVOBU_ADMAP, WriteVOBU_ADMAP, SizeOfVOBU_ADMAP> {};
}  // namespace quoril

void LoadIfoVTS(IfoStream& File, VTS& Record)
{
    ShortReadWatch Stream(File);
    ReadHeader(Stream, Record);
    ReadTables(Stream, Record);
}

// The record must describe what the writer lays out: counts equal to the
// arrays they count, chains whose layout fits their 16-bit fields. Only the
// tables that will be written are checked.
void MakeIfoVTS(IfoStream& File, const VTS& Record)
{
    CheckTables(Record);
    ExtendFile(File, layout::Fixed_Size<VTS> + SizeOfTables(Record));
    WriteGatheringStream Stream(File);
    WriteHeader(Stream, Record);
    std::int32_t Sectors = layout::Fixed_Size<VTS> / Sector_Size;
    std::array<std::uint32_t, Table_Count<VTS>> Start_Sectors{};
    WriteTables(Stream, Record, Start_Sectors, Sectors);
    // The VOB set start sectors stay as the record holds them.
    PatchHeader(Stream, Start_Sectors, &VTS::Last_Sector_of_VTSI, Sectors);
    Stream.Flush();
}

// ---------------------------------------------------------------------------
// Video manager information file

namespace {

// The bytes from the end of the first-play chain up to the title search
// pointer table, carried verbatim.
void ReadBytesAfterFirstPlayPGC(IfoStream& Stream, VMG& Record)
{
    const std::int32_t Position = StreamPos(Stream);
    const auto Length = static_cast<std::int32_t>((Record.Start_Sector_of_TT_SRPT << 11) -
                                                  static_cast<std::uint32_t>(Position));
    // Without a title search pointer table there is nothing to load. The
    // length is negative then, except for an empty stream, where nothing was
    // read and the position is still 0.
    if (Record.Start_Sector_of_TT_SRPT == 0)
        RefuseLength("Bytes_after_First_Play_PGC",
                     "Start_Sector_of_TT_SRPT is 0, so the bytes after the first-play PGC have no end "
                     "(the file has no title search pointer table)");
    if (Length < 0)
        RefuseLength("Bytes_after_First_Play_PGC",
                     "negative length " + std::to_string(Length) + ": the first-play PGC ends at byte " +
                         std::to_string(Position) + ", after the first byte of the TT_SRPT's sector " +
                         std::to_string(Record.Start_Sector_of_TT_SRPT));
    SizeArray(Stream, Record.Bytes_after_First_Play_PGC, static_cast<std::uint64_t>(Length), 1,
              "Bytes_after_First_Play_PGC", "bytes");
    ReadBytes(Stream, Record.Bytes_after_First_Play_PGC.data(), Length);
}

void ReadTT_SRPT(IfoStream& Stream, TT_SRPT& Table, std::string_view Name)
{
    ReadFields(Stream, Table);
    ReadEntryArray(Stream, Table.Titles, Table.Number_of_Titles, Name, "Titles");
}

std::int32_t WriteTT_SRPT(IfoStream& Stream, const TT_SRPT& Table)
{
    const std::int32_t Last_Byte_Position = WriteTableHeader(Stream, Table);
    WriteEntries(Stream, Table.Titles.data(), Table.Number_of_Titles);
    return Last_Byte_Position;
}

void CheckTT_SRPTForWriting(const TT_SRPT& Table, std::string_view Name)
{
    CheckCounts(Name, "Number_of_Titles", Table.Number_of_Titles, "Titles", Table.Titles.size());
}

std::int64_t SizeOfTT_SRPT(const TT_SRPT& Table)
{
    return layout::Fixed_Size<TT_SRPT> + std::int64_t{TT_SRP_Size} * Table.Number_of_Titles;
}

void ReadPTL_MAIT(IfoStream& Stream, PTL_MAIT& Table, std::string_view Name)
{
    const std::int32_t Base = StreamPos(Stream);
    ReadFields(Stream, Table);
    ReadEntryArray(Stream, Table.Countries, Table.Number_of_Countries, Name, "Countries");
    // Each country's masks: 8 rows of Number_of_Title_Sets + 1 masks.
    const std::uint32_t Masks = std::uint32_t{Table.Number_of_Title_Sets} + 1;
    SizeArray(Stream, Table.PTL_MAIs, Table.Number_of_Countries, 16 * std::uint64_t{Masks}, Name, "PTL_MAIs");
    ReadPointedEntries(
        Stream, Base, Table.PTL_MAIs.size(), [&](std::size_t I) { return Table.Countries[I].Offset_of_PTL_MAI; },
        [&](std::size_t I) {
            for (std::vector<std::uint16_t>& Row : Table.PTL_MAIs[I]) ReadWords(Stream, Row, Masks);
        });
}

std::int32_t WritePTL_MAIT(IfoStream& Stream, const PTL_MAIT& Table)
{
    // The countries' masks follow the pointers back to back, in country order.
    return WritePointerTable(
        Stream, Table, Table.Number_of_Countries, ShapeOf(&PTL_MAIT_SRP::Offset_of_PTL_MAI),
        [&](std::size_t I) { WriteFields(Stream, Table.Countries[I]); },
        [&](std::size_t I) {
            for (const std::vector<std::uint16_t>& Row : Table.PTL_MAIs[I])
                WriteWords(Stream, Row.data(), std::size_t{Table.Number_of_Title_Sets} + 1);
        });
}

void CheckPTL_MAITForWriting(const PTL_MAIT& Table, std::string_view Name)
{
    CheckCounts(Name, "Number_of_Countries", Table.Number_of_Countries, "Countries", Table.Countries.size(),
                "PTL_MAIs", Table.PTL_MAIs.size());
    for (std::size_t I = 0; I < Table.PTL_MAIs.size(); ++I)
        for (std::size_t R = 0; R < Table.PTL_MAIs[I].size(); ++R)
            CheckCounts(std::string(Name) + ".PTL_MAIs[" + std::to_string(I) + "][" + std::to_string(R) + "]",
                        "Number_of_Title_Sets + 1", std::uint32_t{Table.Number_of_Title_Sets} + 1, "the row",
                        Table.PTL_MAIs[I][R].size());
}

// Each country's masks: 8 rows of Number_of_Title_Sets + 1 16-bit masks.
std::int64_t SizeOfPTL_MAIT(const PTL_MAIT& Table)
{
    const std::int64_t Masks = std::int64_t{Table.Number_of_Title_Sets} + 1;
    return layout::Fixed_Size<PTL_MAIT> + (PTL_MAIT_SRP_Size + 8 * 2 * Masks) * Table.Number_of_Countries;
}

void ReadVTS_ATRT(IfoStream& Stream, VTS_ATRT& Table, std::string_view Name)
{
    const std::int32_t Base = StreamPos(Stream);
    ReadFields(Stream, Table);
    ReadDWordArray(Stream, Table.VTS_ATR_Offsets, Table.Number_of_Title_Sets, Name, "VTS_ATR_Offsets");
    SizeArray(Stream, Table.VTS_ATRs, Table.Number_of_Title_Sets, VTS_ATR_Size, Name, "VTS_ATRs");
    ReadPointedEntries(
        Stream, Base, Table.VTS_ATRs.size(), [&](std::size_t I) { return Table.VTS_ATR_Offsets[I]; },
        [&](std::size_t I) { ReadFields(Stream, Table.VTS_ATRs[I]); });
}

// Every entry is VTS_ATR_Size bytes long, so its Last_Byte is written as
// VTS_ATR_Size - 1 whatever the record holds.
std::int32_t WriteVTS_ATRT(IfoStream& Stream, const VTS_ATRT& Table)
{
    constexpr std::size_t After_Last_Byte = layout::Layout<VTS_ATR>::Fields.IndexOf(&VTS_ATR::Last_Byte) + 1;
    return WritePointerTable(
        Stream, Table, Table.Number_of_Title_Sets, Plain_Offsets,
        [&](std::size_t I) { WriteDWord(Stream, Table.VTS_ATR_Offsets[I]); },
        [&](std::size_t I) {
            WriteDWord(Stream, VTS_ATR_Size - 1);
            WriteFields<VTS_ATR, After_Last_Byte>(Stream, Table.VTS_ATRs[I]);
        });
}

void CheckVTS_ATRTForWriting(const VTS_ATRT& Table, std::string_view Name)
{
    CheckCounts(Name, "Number_of_Title_Sets", Table.Number_of_Title_Sets, "VTS_ATR_Offsets", Table.VTS_ATR_Offsets.size(),
                "VTS_ATRs", Table.VTS_ATRs.size());
}

std::int64_t SizeOfVTS_ATRT(const VTS_ATRT& Table)
{
    return layout::Fixed_Size<VTS_ATRT> + (4 + std::int64_t{VTS_ATR_Size}) * Table.Number_of_Title_Sets;
}

void ReadTXTDT_MGI(IfoStream& Stream, TXTDT_MGI& Table, std::string_view Name)
{
    ReadFields(Stream, Table);
    ReadEntryArray(Stream, Table.Language_Search_Pointers, Table.Number_of_Language_Units, Name,
                   "Language_Search_Pointers");
    // The units follow the pointers back to back; each one's length is its
    // own Last_Byte + 1.
    SizeArray(Stream, Table.Language_Units, Table.Number_of_Language_Units, TXTDT_LU_Header_Size, Name,
              "Language_Units");
    for (std::size_t I = 0; I < Table.Language_Units.size(); ++I) {
        TXTDT_LU& Unit = Table.Language_Units[I];
        const std::string Where = std::string(Name) + ".Language_Units[" + std::to_string(I) + "]";
        ReadFields(Stream, Unit);
        ReadEntryArray(Stream, Unit.Items, Unit.Number_of_Items, Where, "Items");
        // What is left of the unit after its header and items. Taken from
        // the counts rather than from how far the stream moved, which is the
        // same in a whole file; in a file cut inside the unit's header it
        // keeps the unit's Last_Byte describing what a writer lays out.
        const auto Text_Length = static_cast<std::int32_t>(Unit.Last_Byte + 1u - TXTDT_LU_Header_Size -
                                                           std::uint32_t{TXTDT_Item_Size} * Unit.Number_of_Items);
        if (Text_Length < 0)
            RefuseLength(Where, "negative Text length " + std::to_string(Text_Length) + ": Last_Byte " +
                                    std::to_string(Unit.Last_Byte) + " ends before the unit's header and " +
                                    std::to_string(Unit.Number_of_Items) + " items");
        SizeArray(Stream, Unit.Text, static_cast<std::uint64_t>(Text_Length), 1, Where, "Text");
        ReadBytes(Stream, Unit.Text.data(), Text_Length);
    }
}

std::int32_t WriteTXTDT_MGI(IfoStream& Stream, const TXTDT_MGI& Table)
{
    const std::int32_t Table_Start = StreamPos(Stream);
    const std::int32_t Last_Byte_Position = WriteTableHeader(Stream, Table);
    // A unit's Last_Byte is carried as held: it matches the bytes written as
    // long as the Text keeps the length that the reader gave it.
    WritePointedEntries(
        Stream, Table_Start, Table.Number_of_Language_Units, ShapeOf(&TXTDT_LU_SRP::Offset_of_Language_Unit),
        [&](std::size_t I) { WriteFields(Stream, Table.Language_Search_Pointers[I]); },
        [&](std::size_t I) {
            const TXTDT_LU& Unit = Table.Language_Units[I];
            WriteFields(Stream, Unit);
            WriteEntries(Stream, Unit.Items.data(), Unit.Number_of_Items);
            WriteBytes(Stream, Unit.Text.data(), Unit.Text.size());
        });
    return Last_Byte_Position;
}

void CheckTXTDT_MGIForWriting(const TXTDT_MGI& Table, std::string_view Name)
{
    CheckCounts(Name, "Number_of_Language_Units", Table.Number_of_Language_Units, "Language_Search_Pointers", Table.Language_Search_Pointers.size(),
                "Language_Units", Table.Language_Units.size());
    for (std::size_t I = 0; I < Table.Language_Units.size(); ++I)
        CheckCounts(std::string(Name) + ".Language_Units[" + std::to_string(I) + "]", "Number_of_Items",
                    Table.Language_Units[I].Number_of_Items, "Items", Table.Language_Units[I].Items.size());
}

std::int64_t SizeOfTXTDT_MGI(const TXTDT_MGI& Table)
{
    // The identifier, the count and Last_Byte, then the pointers and the units.
    std::int64_t Size = layout::Fixed_Size<TXTDT_MGI> + std::int64_t{TXTDT_LU_SRP_Size} * Table.Number_of_Language_Units;
    for (std::size_t I = 0; I < Table.Number_of_Language_Units; ++I) {
        const TXTDT_LU& Unit = Table.Language_Units[I];
        Size += TXTDT_LU_Header_Size + std::int64_t{TXTDT_Item_Size} * Unit.Number_of_Items + std::ssize(Unit.Text);
    }
    return Size;
}

}  // namespace

namespace quoril {
template <> struct Codec<TT_SRPT> : CodecsOf<ReadTT_SRPT, WriteTT_SRPT, SizeOfTT_SRPT, CheckTT_SRPTForWriting> {};
template <> struct Codec<PTL_MAIT> : CodecsOf<ReadPTL_MAIT, WritePTL_MAIT, SizeOfPTL_MAIT, CheckPTL_MAITForWriting> {};
template <> struct Codec<VTS_ATRT> : CodecsOf<ReadVTS_ATRT, WriteVTS_ATRT, SizeOfVTS_ATRT, CheckVTS_ATRTForWriting> {};
template <> struct Codec<TXTDT_MGI>
    : CodecsOf<ReadTXTDT_MGI, WriteTXTDT_MGI, SizeOfTXTDT_MGI, CheckTXTDT_MGIForWriting> {};
}  // namespace quoril

namespace {

// Besides what CheckTables asks of the tables, the first table must begin on
// the sector boundary where the first-play chain and the bytes kept after it
// end.
void CheckVMGForWriting(const VMG& Record)
{
    constexpr std::int32_t First_Play_PGC_Start = layout::Fixed_Size<VMG>;
    CheckPGCForWriting(Record.First_Play_PGC, First_Play_PGC_Start, "First_Play_PGC");
    const std::int64_t End = First_Play_PGC_Start + PGCSizeInFile(Record.First_Play_PGC, First_Play_PGC_Start) +
                             static_cast<std::int64_t>(Record.Bytes_after_First_Play_PGC.size());
    if (End % Sector_Size != 0 || End < Sector_Size)
        RefuseRecord("Bytes_after_First_Play_PGC",
                     "the first-play PGC and the " + std::to_string(Record.Bytes_after_First_Play_PGC.size()) +
                         " bytes after it end at byte " + std::to_string(End) +
                         ", not on a sector boundary at or after byte " + std::to_string(Sector_Size));

    // A video manager without its title search pointer table could not be
    // read back by any reader, this one included.
    if (Record.Start_Sector_of_TT_SRPT == 0)
        RefuseRecord("Start_Sector_of_TT_SRPT", "0, but a video manager must have a title search pointer table");
    CheckTables(Record);
}

}  // namespace

void LoadIfoVMG(IfoStream& File, VMG& Record)
{
    ShortReadWatch Stream(File);
    ReadHeader(Stream, Record);
    ReadPGC(Stream, Record.First_Play_PGC, "First_Play_PGC");   // where the header ends
    ReadBytesAfterFirstPlayPGC(Stream, Record);
    ReadTables(Stream, Record);
}

void MakeIfoVMG(IfoStream& File, const VMG& Record)
{
    CheckVMGForWriting(Record);
    const PGC& First_Play = Record.First_Play_PGC;
    const PGCLayout First_Play_Layout = LayOutPGC(First_Play, layout::Fixed_Size<VMG>);
    ExtendFile(File, layout::Fixed_Size<VMG> + First_Play_Layout.Size + std::ssize(Record.Bytes_after_First_Play_PGC) +
                         SizeOfTables(Record));
    WriteGatheringStream Stream(File);
    WriteHeader(Stream, Record);

    // The first-play chain goes out exactly as held: its offsets are not
    // recomputed.
    WritePGC(Stream, First_Play, KeepHeldOffsets(First_Play_Layout, First_Play));
    WriteBytes(Stream, Record.Bytes_after_First_Play_PGC.data(), Record.Bytes_after_First_Play_PGC.size());

    std::int32_t Sectors = StreamPos(Stream) / Sector_Size;
    std::array<std::uint32_t, Table_Count<VMG>> Start_Sectors{};
    WriteTables(Stream, Record, Start_Sectors, Sectors);
    // The menu VOB set's start sector stays as held.
    PatchHeader(Stream, Start_Sectors, &VMG::Last_Sector_of_VMGI, Sectors);
    Stream.Flush();
}
