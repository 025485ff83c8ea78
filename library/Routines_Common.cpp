/*
 * Implements the codecs shared by both kinds of information file: program chains, chain lists, the
 * menu PGC unit table, the attribute blocks, the cell address table and the VOBU address map.
 * Readers walk each structure in file order from the current position. They decide which
 * sub-tables are present from nonzero stored offsets, and they size every array through
 * CheckArrayFits first, so a count from a damaged file raises std::range_error before anything is
 * allocated. Writers emit the same order with placeholder offsets and Last_Byte fields, then seek
 * back to patch them with PatchOffsets and PatchLastByte and return to the end. The Check
 * functions refuse records the writers would misrepresent, because the writers copy Count entries
 * straight from the arrays.
 */
#include "Routines_Common.h"

#include <cstring>
#include <stdexcept>

#include "structures/Layout_IFO.h"

namespace quoril {

// ---------------------------------------------------------------------------
// Stream primitives

void WriteFill(IfoStream& Stream, std::uint8_t Value, std::int32_t Count)
{
    // One sector's worth of the fill byte is prepared once and reused, so a fill of one sector
    // plus 10 bytes costs a full-block write and then a 10-byte write.
    std::uint8_t Block[Sector_Size];
    std::memset(Block, Value, sizeof Block);
    while (Count > 0) {
        const std::int32_t Now = Count < Sector_Size ? Count : Sector_Size;
        WriteBytes(Stream, Block, Now);
        Count -= Now;
    }
}

// ---------------------------------------------------------------------------
// Table headers and back-patching

void PatchLastByte(IfoStream& Stream, std::int32_t Table_Start, std::int32_t Last_Byte_Position)
{
    // The end is saved because the patch seeks backwards, and the caller continues from it
    // afterwards. For a table at 0x1000 with the stream now at 0x1234, the stored value is 0x1234
    // - 0x1000 - 1 = 0x233.
    const std::int32_t End = StreamPos(Stream);
    SeekStream(Stream, Last_Byte_Position);
    WriteDWord(Stream, static_cast<std::uint32_t>(End) - static_cast<std::uint32_t>(Table_Start) - 1u);
    SeekStream(Stream, End);
}

void PatchOffsets(IfoStream& Stream, std::int32_t First_Pointer, PointerShape Shape,
                  const std::vector<std::uint32_t>& Offsets)
{
    // An empty row returns before touching the stream, leaving the position exactly as it was.
    if (Offsets.empty()) return;
    const std::int32_t End = StreamPos(Stream);
    // A row of plain offsets is contiguous, so it goes out in one converted write; other shapes
    // need a seek per pointer.
    if (Shape.Size == 4 && Shape.Offset_Field == 0) {
        SeekStream(Stream, First_Pointer);
        WriteDWords(Stream, Offsets.data(), Offsets.size());
    } else {
        for (std::size_t I = 0; I < Offsets.size(); ++I) {
            // For shape {8, 4} and a row at 100, pointer 2's offset field lies at 100 + 2 * 8 + 4
            // = 120.
            SeekStream(Stream, First_Pointer + static_cast<std::int32_t>(I) * Shape.Size + Shape.Offset_Field);
            WriteDWord(Stream, Offsets[I]);
        }
    }
    SeekStream(Stream, End);
}

// ---------------------------------------------------------------------------
// Array sizing

void CheckArrayFits(IfoStream& Stream, std::uint64_t Count, std::uint64_t BytesPerElement,
                    std::string_view Table, std::string_view Field)
{
    const std::int64_t StreamSize = Stream.Size();
    // A negative size is taken as 0, so any array needing even one byte is refused, while a count
    // of 0 always passes.
    const std::uint64_t Available = StreamSize < 0 ? 0 : static_cast<std::uint64_t>(StreamSize);
    // Count < 2^32 and BytesPerElement < 2^32 here, so the product cannot overflow.
    const std::uint64_t Needed = Count * BytesPerElement;
    if (Needed > Available) {
        throw std::range_error(std::string(Table) + ": " + std::string(Field) + " of " + std::to_string(Count) +
                               " entries needs " + std::to_string(Needed) +
                               " bytes, more than the whole stream holds (" + std::to_string(Available) + " bytes)");
    }
}

// ---------------------------------------------------------------------------
// Refusal of records that a writer cannot lay out

void RefuseRecord(std::string_view Where, const std::string& What)
{
    throw std::invalid_argument(std::string(Where) + ": " + What);
}

void CheckHolds(std::string_view Where, std::string_view Array, std::size_t Length, std::string_view CountField,
                std::uint64_t Count)
{
    // Only a shorter array is refused; the writer writes just Count entries, so extra elements are
    // ignored.
    if (Length < Count)
        RefuseRecord(Where, std::string(Array) + " holds " + std::to_string(Length) + " entries but " +
                                std::string(CountField) + " is " + std::to_string(Count));
}

void CheckCounts(std::string_view Where, std::string_view CountField, std::uint64_t Count, std::string_view Array,
                 std::size_t Length)
{
    // Unlike CheckHolds, a longer array is refused too, so a count field and the array it counts
    // always agree.
    if (Length != Count)
        RefuseRecord(Where, std::string(CountField) + " is " + std::to_string(Count) + " but " + std::string(Array) +
                                " holds " + std::to_string(Length) + " entries");
}

namespace {

void CheckFits16(std::string_view Where, std::string_view Field, std::int64_t Value)
{
    // Only the upper bound is checked: 65535 passes, 65536 is refused.
    if (Value > 0xFFFF)
        RefuseRecord(Where, std::string(Field) + " would be " + std::to_string(Value) +
                                ", which does not fit its 16-bit field");
}

}  // namespace

// ---------------------------------------------------------------------------
// Program chain

namespace {

void ReadCommands(IfoStream& Stream, std::vector<VM_Command>& Commands, std::uint16_t Count, std::string_view Table,
                  std::string_view Field)
{
    if (Count == 0) return;   // an empty list keeps what the array held
    // The size check counts VM_Command_Size bytes per command, so an impossible count throws
    // before the vector grows.
    SizeArray(Stream, Commands, Count, VM_Command_Size, Table, Field);
    // Commands are copied as raw bytes, Count * VM_Command_Size of them, with no byte-order
    // conversion.
    ReadBytes(Stream, Commands.data(), std::size_t{Count} * VM_Command_Size);
}

void WriteCommands(IfoStream& Stream, const std::vector<VM_Command>& Commands, std::uint16_t Count)
{
    // Writes exactly Count commands from the array's start; CheckPGCForWriting refuses a shorter
    // array when the command table is present.
    WriteBytes(Stream, Commands.data(), std::size_t{Count} * VM_Command_Size);
}

}  // namespace

// Where the chain's own fields end and its command table's header begins.
constexpr std::size_t PGC_Header_Fields = layout::Layout<PGC>::Header_Count;
// Fields from PGC_Header_Fields up to PGC_Fixed_Fields form the command table's header, which is
// in the file only when Offset_of_Command_Table is nonzero.
constexpr std::size_t PGC_Fixed_Fields = layout::Layout<PGC>::Fields.Fixed_Count;

void ReadPGC(IfoStream& Stream, PGC& Record, std::string_view Table)
{
    // The header comes first because its offsets decide which of the following parts are read.
    ReadFields<PGC, 0, PGC_Header_Fields>(Stream, Record);

    // The offsets only say which sub-tables are present; they follow one
    // another in this order whatever the offsets hold.
    if (Record.Offset_of_Command_Table != 0) {
        ReadFields<PGC, PGC_Header_Fields, PGC_Fixed_Fields>(Stream, Record);
        ReadCommands(Stream, Record.Pre_Commands, Record.Number_of_Pre_Commands, Table, "Pre_Commands");
        ReadCommands(Stream, Record.Post_Commands, Record.Number_of_Post_Commands, Table, "Post_Commands");
        ReadCommands(Stream, Record.Cell_Commands, Record.Number_of_Cell_Commands, Table, "Cell_Commands");
    }
    if (Record.Offset_of_Program_Map != 0) {
        // One byte per program, so Number_of_Programs itself is checked against the stream size.
        SizeArray(Stream, Record.Program_Map, Record.Number_of_Programs, 1, Table, "Program_Map");
        ReadBytes(Stream, Record.Program_Map.data(), Record.Program_Map.size());
        // A map ending at an odd position is followed by one filler byte.
        const std::int32_t Position = StreamPos(Stream);
        // A map of 3 programs that starts at an even position ends at an odd one, so one byte is
        // skipped before the cell tables.
        if (Position % 2 != 0) SeekStream(Stream, Position + 1);
    }
    if (Record.Offset_of_Cell_Playback != 0) {
        // Both cell tables take their length from Number_of_Cells.
        ReadEntryArray(Stream, Record.Cell_Playback, Record.Number_of_Cells, Table, "Cell_Playback");
    }
    if (Record.Offset_of_Cell_Position != 0) {
        ReadEntryArray(Stream, Record.Cell_Position, Record.Number_of_Cells, Table, "Cell_Position");
    }
}

PGCLayout KeepHeldOffsets(PGCLayout Layout, const PGC& Record)
{
    // Only the four offsets and the command table's end are replaced; every other member of Layout
    // stays as computed, the filler flag included.
    Layout.Command_Table = Record.Offset_of_Command_Table;
    Layout.Command_Table_Last_Byte = Record.Command_Table_Last_Byte;
    Layout.Program_Map = Record.Offset_of_Program_Map;
    Layout.Cell_Playback = Record.Offset_of_Cell_Playback;
    Layout.Cell_Position = Record.Offset_of_Cell_Position;
    return Layout;
}

void WritePGC(IfoStream& Stream, const PGC& Record, const PGCLayout& Layout)
{
    // The header and the command table's header with the layout's offsets
    // and end; which sub-tables are written is decided by the stored offsets,
    // how many entries by the count fields.
    std::uint8_t Header[layout::Fixed_Size<PGC>];
    // The whole fixed part is filled from the record first; the PutWord calls then overwrite the
    // offsets and end with Layout's values, cut to 16 bits.
    PutFields(Header, Record);
    using layout::OffsetOf;
    PutWord(Header + OffsetOf(&PGC::Offset_of_Command_Table), static_cast<std::uint16_t>(Layout.Command_Table));
    PutWord(Header + OffsetOf(&PGC::Offset_of_Program_Map), static_cast<std::uint16_t>(Layout.Program_Map));
    PutWord(Header + OffsetOf(&PGC::Offset_of_Cell_Playback), static_cast<std::uint16_t>(Layout.Cell_Playback));
    PutWord(Header + OffsetOf(&PGC::Offset_of_Cell_Position), static_cast<std::uint16_t>(Layout.Cell_Position));
    PutWord(Header + OffsetOf(&PGC::Command_Table_Last_Byte), static_cast<std::uint16_t>(Layout.Command_Table_Last_Byte));
    // Presence is taken from the record's stored offsets, not Layout's.
    const bool Has_Command_Table = Record.Offset_of_Command_Table != 0;
    // Without a command table only the first PGC_Header_Size bytes go out, leaving the command
    // table's header out of the file.
    WriteBytes(Stream, Header, Has_Command_Table ? sizeof Header : std::size_t{PGC_Header_Size});
    if (Has_Command_Table) {
        WriteCommands(Stream, Record.Pre_Commands, Record.Number_of_Pre_Commands);
        WriteCommands(Stream, Record.Post_Commands, Record.Number_of_Post_Commands);
        WriteCommands(Stream, Record.Cell_Commands, Record.Number_of_Cell_Commands);
    }
    if (Record.Offset_of_Program_Map != 0) {
        WriteBytes(Stream, Record.Program_Map.data(), std::size_t{Record.Number_of_Programs});
        // The filler byte matches the one ReadPGC skips after a map that ends at an odd position.
        if (Layout.Program_Map_Filler) WriteByte(Stream, 0);
    }
    if (Record.Offset_of_Cell_Playback != 0)
        WriteEntries(Stream, Record.Cell_Playback.data(), Record.Number_of_Cells);
    if (Record.Offset_of_Cell_Position != 0)
        WriteEntries(Stream, Record.Cell_Position.data(), Record.Number_of_Cells);
}

void CheckPGCForWriting(const PGC& Record, std::int64_t PGC_Start, std::string_view Where)
{
    // Arrays are checked only for the sub-tables WritePGC will write.
    if (Record.Offset_of_Command_Table != 0) {
        CheckHolds(Where, "Pre_Commands", Record.Pre_Commands.size(), "Number_of_Pre_Commands",
                   Record.Number_of_Pre_Commands);
        CheckHolds(Where, "Post_Commands", Record.Post_Commands.size(), "Number_of_Post_Commands",
                   Record.Number_of_Post_Commands);
        CheckHolds(Where, "Cell_Commands", Record.Cell_Commands.size(), "Number_of_Cell_Commands",
                   Record.Number_of_Cell_Commands);
    }
    if (Record.Offset_of_Program_Map != 0)
        CheckHolds(Where, "Program_Map", Record.Program_Map.size(), "Number_of_Programs", Record.Number_of_Programs);
    if (Record.Offset_of_Cell_Playback != 0)
        CheckHolds(Where, "Cell_Playback", Record.Cell_Playback.size(), "Number_of_Cells", Record.Number_of_Cells);
    if (Record.Offset_of_Cell_Position != 0)
        CheckHolds(Where, "Cell_Position", Record.Cell_Position.size(), "Number_of_Cells", Record.Number_of_Cells);

    // The layout is computed at PGC_Start only after the arrays have passed; each 16-bit field it
    // fills is then checked.
    const PGCLayout Layout = LayOutPGC(Record, PGC_Start);
    CheckFits16(Where, "Command_Table_Last_Byte", Layout.Command_Table_Last_Byte);
    CheckFits16(Where, "Offset_of_Program_Map", Layout.Program_Map);
    CheckFits16(Where, "Offset_of_Cell_Playback", Layout.Cell_Playback);
    CheckFits16(Where, "Offset_of_Cell_Position", Layout.Cell_Position);
}

// ---------------------------------------------------------------------------
// Program chain lists

template <class List>
void ReadPGCList(IfoStream& Stream, List& Record, std::string_view Table)
{
    ReadFields(Stream, Record);
    // The search pointers follow the list header directly, Number_of_PGCs of them.
    ReadEntryArray(Stream, Record.PGC_Search_Pointers, Record.Number_of_PGCs, Table, "PGC_Search_Pointers");
    // The chains are taken to lie back to back in search pointer order, as
    // every authoring tool and our own writer lay them out; the stored
    // offsets are kept but not followed.
    SizeArray(Stream, Record.PGCs, Record.Number_of_PGCs, PGC_Header_Size, Table, "PGCs");
    // Each chain is read from where the previous one stopped.
    for (PGC& Chain : Record.PGCs) ReadPGC(Stream, Chain, Table);
}

template <class List>
std::int32_t WritePGCList(IfoStream& Stream, const List& Record)
{
    // Each chain is laid out at the position where it actually starts, read just before it is
    // written, and its Offset_of_PGC is patched afterwards with that start less the list's start.
    return WritePointerTable(
        Stream, Record, Record.Number_of_PGCs, ShapeOf(&PGCI_SRP::Offset_of_PGC),
        [&](std::size_t J) { WriteFields(Stream, Record.PGC_Search_Pointers[J]); },
        [&](std::size_t J) { WritePGC(Stream, Record.PGCs[J], LayOutPGC(Record.PGCs[J], StreamPos(Stream))); });
}

template <class List>
void CheckPGCListForWriting(const List& Record, std::string_view Where)
{
    // Both the search pointers and the chains must number exactly Number_of_PGCs.
    CheckCounts(Where, "Number_of_PGCs", Record.Number_of_PGCs, "PGC_Search_Pointers", Record.PGC_Search_Pointers.size(),
                "PGCs", Record.PGCs.size());
    // Every chain starts at an even position: the list and its pointers are
    // 8-byte multiples, and a chain always ends at an even position.
    for (std::size_t J = 0; J < Record.Number_of_PGCs; ++J)
        CheckPGCForWriting(Record.PGCs[J], 0, std::string(Where) + ".PGCs[" + std::to_string(J) + "]");
}

// The templates are defined only in this file, so these explicit instantiations give callers in
// other files the versions for the two list types.
template void ReadPGCList<PGCI_LU>(IfoStream&, PGCI_LU&, std::string_view);
template void ReadPGCList<VTS_PGCIT>(IfoStream&, VTS_PGCIT&, std::string_view);
template std::int32_t WritePGCList<PGCI_LU>(IfoStream&, const PGCI_LU&);
template std::int32_t WritePGCList<VTS_PGCIT>(IfoStream&, const VTS_PGCIT&);
template void CheckPGCListForWriting<PGCI_LU>(const PGCI_LU&, std::string_view);
template void CheckPGCListForWriting<VTS_PGCIT>(const VTS_PGCIT&, std::string_view);

// ---------------------------------------------------------------------------
// Menu PGC information unit table

void ReadPGCI_UT(IfoStream& Stream, PGCI_UT& Record, std::string_view Table)
{
    ReadFields(Stream, Record);
    ReadEntryArray(Stream, Record.Language_Search_Pointers, Record.Number_of_Language_Units, Table,
                   "Language_Search_Pointers");
    // The units follow the pointers back to back; their offsets are kept but
    // not followed.
    SizeArray(Stream, Record.Language_Units, Record.Number_of_Language_Units, Table_Header_Size, Table,
              "Language_Units");
    // Each language unit is a whole chain list, read in turn; Table_Header_Size per unit bounds
    // the count before the vector grows.
    for (PGCI_LU& Unit : Record.Language_Units) ReadPGCList(Stream, Unit, Table);
}

std::int32_t WritePGCI_UT(IfoStream& Stream, const PGCI_UT& Record)
{
    // The pointer count comes from Language_Units.size(), which CheckPGCI_UTForWriting ties to
    // Number_of_Language_Units.
    return WritePointerTable(
        Stream, Record, Record.Language_Units.size(), ShapeOf(&PGCI_LU_SRP::Offset_of_Language_Unit),
        [&](std::size_t I) { WriteFields(Stream, Record.Language_Search_Pointers[I]); },
        [&](std::size_t K) {
            // Each unit's own Last_Byte is patched as soon as the unit is complete, counted from
            // the unit's first byte; the table's Last_Byte is left to the caller.
            const std::int32_t Unit_Start = StreamPos(Stream);
            PatchLastByte(Stream, Unit_Start, WritePGCList(Stream, Record.Language_Units[K]));
        });
}

void CheckPGCI_UTForWriting(const PGCI_UT& Record, std::string_view Table)
{
    CheckCounts(Table, "Number_of_Language_Units", Record.Number_of_Language_Units, "Language_Search_Pointers", Record.Language_Search_Pointers.size(),
                "Language_Units", Record.Language_Units.size());
    for (std::size_t K = 0; K < Record.Language_Units.size(); ++K)
        CheckPGCListForWriting(Record.Language_Units[K],
                               std::string(Table) + ".Language_Units[" + std::to_string(K) + "]");
}

std::int64_t SizeOfPGCI_UT(const PGCI_UT& Record)
{
    // The final value of layout::UnitStartsIn is taken as the table's size; .back() needs that
    // sequence to be non-empty.
    return layout::UnitStartsIn(Record).back();
}

// ---------------------------------------------------------------------------
// Stream attribute blocks

void ReadMenuAttributes(IfoStream& Stream, MENU_ATTRIBUTES& Record) { ReadFields(Stream, Record); }
void WriteMenuAttributes(IfoStream& Stream, const MENU_ATTRIBUTES& Record) { WriteFields(Stream, Record); }
void ReadTitleSetAttributes(IfoStream& Stream, TITLE_SET_ATTRIBUTES& Record) { ReadFields(Stream, Record); }
void WriteTitleSetAttributes(IfoStream& Stream, const TITLE_SET_ATTRIBUTES& Record) { WriteFields(Stream, Record); }

// ---------------------------------------------------------------------------
// Cell address table and VOBU address map

void ReadC_ADT(IfoStream& Stream, C_ADT& Record, std::string_view Table)
{
    // Last_Byte is read first because the number of cell addresses is derived from it rather than
    // stored.
    ReadFields(Stream, Record);
    // The 8-byte header leaves a remainder of 7 in a well-formed table.
    ReadEntryArray(Stream, Record.Cell_Addresses, Record.Last_Byte / CELL_ADDRESS_Size, Table, "Cell_Addresses");
}

std::int32_t WriteC_ADT(IfoStream& Stream, const C_ADT& Record)
{
    // Last_Byte goes out as held and is patched by the caller; every element of Cell_Addresses is
    // written, whatever Last_Byte says.
    const std::int32_t Last_Byte_Position = WriteTableHeader(Stream, Record);
    WriteEntries(Stream, Record.Cell_Addresses.data(), Record.Cell_Addresses.size());
    return Last_Byte_Position;
}

std::int64_t SizeOfC_ADT(const C_ADT& Record)
{
    // std::ssize keeps the product signed, matching the 64-bit result.
    return layout::Fixed_Size<C_ADT> + std::int64_t{CELL_ADDRESS_Size} * std::ssize(Record.Cell_Addresses);
}

void ReadVOBU_ADMAP(IfoStream& Stream, VOBU_ADMAP& Record, std::string_view Table)
{
    ReadFields(Stream, Record);
    // Unsigned arithmetic: a Last_Byte below 3 wraps to a count that no
    // stream can hold and is refused by the size check.
    const std::uint32_t Entries = (Record.Last_Byte - 3u) / 4u;
    // With Last_Byte 15, (15 - 3) / 4 = 3 start sectors are read.
    ReadDWordArray(Stream, Record.VOBU_Start_Sectors, Entries, Table, "VOBU_Start_Sectors");
}

std::int32_t WriteVOBU_ADMAP(IfoStream& Stream, const VOBU_ADMAP& Record)
{
    // Every start sector is written, 4 bytes each, after the header.
    const std::int32_t Last_Byte_Position = WriteTableHeader(Stream, Record);
    WriteDWords(Stream, Record.VOBU_Start_Sectors.data(), Record.VOBU_Start_Sectors.size());
    return Last_Byte_Position;
}

std::int64_t SizeOfVOBU_ADMAP(const VOBU_ADMAP& Record)
{
    // The fixed header plus 4 bytes per start sector: 10 sectors add 40 bytes.
    return layout::Fixed_Size<VOBU_ADMAP> + 4 * std::ssize(Record.VOBU_Start_Sectors);
}

}  // namespace quoril
