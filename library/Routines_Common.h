// Stream primitives and the codecs of the structures that both kinds of
// information file contain.
//
// The primitives are the only place where bytes are converted: every 16-bit
// and 32-bit number of an IFO file is big-endian and is held in host order.
// Positions are 32-bit signed byte offsets from the start of the stream.
//
// Every table codec has the same shape:
//   void ReadX(IfoStream&, X& Table, std::string_view Name)
//       reads the table from the current position; Name is the table's name
//       in the range error that refuses a count no stream of this size holds;
//   std::int32_t WriteX(IfoStream&, const X& Table)
//       writes it from the current position, with every offset inside it
//       recomputed, and returns the position of its Last_Byte field, which
//       the caller patches once the table is complete (PatchLastByte);
//   void CheckXForWriting(const X& Table, std::string_view Name)
//       refuses, naming Name and the field, a table that WriteX could not lay
//       out faithfully;
//   std::int64_t SizeOfX(const X& Table)
//       the number of bytes WriteX writes for a table that passes the check,
//       when it begins at an even position.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/IfoStream.h"
#include "structures/Layout_Chains.h"

namespace quoril {

// ---------------------------------------------------------------------------
// Stream primitives
//
// They are defined here, inline, because the readers and writers call them
// once for every field of a file: each then costs the stream's own Read or
// Write and the conversion, and no call of its own.

// Positions are 32-bit; one at or beyond 2 GiB (a start sector of 0x100000 or
// more shifted into bytes) is taken as the unsigned offset it stands for, so a
// seek never goes before the start of the stream.
inline void SeekStream(IfoStream& Stream, std::int32_t Position)
{
    Stream.Seek(static_cast<std::uint32_t>(Position));
}

inline std::int32_t StreamPos(IfoStream& Stream)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Stream.Position()));
}

// The byte order of the file, for numbers in a buffer of file bytes.
inline std::uint16_t GetWord(const std::uint8_t* Bytes)
{
    std::uint16_t Value;
    std::memcpy(&Value, Bytes, sizeof Value);
    if constexpr (std::endian::native == std::endian::little) Value = __builtin_bswap16(Value);
    return Value;
}

inline std::uint32_t GetDWord(const std::uint8_t* Bytes)
{
    std::uint32_t Value;
    std::memcpy(&Value, Bytes, sizeof Value);
    if constexpr (std::endian::native == std::endian::little) Value = __builtin_bswap32(Value);
    return Value;
}

inline void PutWord(std::uint8_t* Bytes, std::uint16_t Value)
{
    if constexpr (std::endian::native == std::endian::little) Value = __builtin_bswap16(Value);
    std::memcpy(Bytes, &Value, sizeof Value);
}

inline void PutDWord(std::uint8_t* Bytes, std::uint32_t Value)
{
    if constexpr (std::endian::native == std::endian::little) Value = __builtin_bswap32(Value);
    std::memcpy(Bytes, &Value, sizeof Value);
}

// Bytes that a read cannot deliver (at or past the end of the stream) count
// as zero, so a truncated file reads as if it went on with zero bytes.
inline void ReadBytes(IfoStream& Stream, void* Buffer, std::size_t Count)
{
    if (Count == 0) return;
    const auto Asked = static_cast<std::int64_t>(Count);
    const std::int64_t Delivered = Stream.Read(Buffer, Asked);
    const std::int64_t Kept = Delivered < 0 ? 0 : (Delivered > Asked ? Asked : Delivered);
    if (Kept < Asked)
        std::memset(static_cast<std::uint8_t*>(Buffer) + Kept, 0, static_cast<std::size_t>(Asked - Kept));
}

// A count of 0 or less reads nothing.
inline void ReadBytes(IfoStream& Stream, void* Buffer, std::int32_t Count)
{
    if (Count > 0) ReadBytes(Stream, Buffer, static_cast<std::size_t>(Count));
}

inline void ReadByte(IfoStream& Stream, std::uint8_t& Value)
{
    ReadBytes(Stream, &Value, std::size_t{1});
}

inline void ReadWord(IfoStream& Stream, std::uint16_t& Value)
{
    std::uint8_t Bytes[2];
    ReadBytes(Stream, Bytes, sizeof Bytes);
    Value = GetWord(Bytes);
}

// One read of four bytes delivers exactly what two reads of two bytes would,
// also at the end of the stream, where the missing bytes count as zero.
inline void ReadDWord(IfoStream& Stream, std::uint32_t& Value)
{
    std::uint8_t Bytes[4];
    ReadBytes(Stream, Bytes, sizeof Bytes);
    Value = GetDWord(Bytes);
}

template <std::size_t N>
void ReadBytes(IfoStream& Stream, std::array<std::uint8_t, N>& Field) { ReadBytes(Stream, Field.data(), N); }
template <std::size_t N>
void ReadBytes(IfoStream& Stream, std::array<char, N>& Field) { ReadBytes(Stream, Field.data(), N); }

inline void WriteBytes(IfoStream& Stream, const void* Buffer, std::size_t Count)
{
    if (Count > 0) Stream.Write(Buffer, static_cast<std::int64_t>(Count));
}

// A count of 0 or less writes nothing.
inline void WriteBytes(IfoStream& Stream, const void* Buffer, std::int32_t Count)
{
    if (Count > 0) WriteBytes(Stream, Buffer, static_cast<std::size_t>(Count));
}

inline void WriteByte(IfoStream& Stream, std::uint8_t Value)
{
    WriteBytes(Stream, &Value, std::size_t{1});
}

inline void WriteWord(IfoStream& Stream, std::uint16_t Value)
{
    std::uint8_t Bytes[2];
    PutWord(Bytes, Value);
    WriteBytes(Stream, Bytes, sizeof Bytes);
}

inline void WriteDWord(IfoStream& Stream, std::uint32_t Value)
{
    std::uint8_t Bytes[4];
    PutDWord(Bytes, Value);
    WriteBytes(Stream, Bytes, sizeof Bytes);
}

template <std::size_t N>
void WriteBytes(IfoStream& Stream, const std::array<std::uint8_t, N>& Field) { WriteBytes(Stream, Field.data(), N); }
template <std::size_t N>
void WriteBytes(IfoStream& Stream, const std::array<char, N>& Field) { WriteBytes(Stream, Field.data(), N); }

// Writes Value Count times; nothing when Count is 0 or negative.
void WriteFill(IfoStream& Stream, std::uint8_t Value, std::int32_t Count);

// ---------------------------------------------------------------------------
// Records as their layouts list them (structures/Layout_Common.h and
// Layout_IFO.h): the fields of a record's fixed part taken from, and put into,
// a buffer of the file's bytes at the offsets that follow from the list. The
// offsets are constants, so each record's codec compiles to plain loads and
// stores.

inline void TakeValue(std::uint8_t& Value, const std::uint8_t* Bytes) { Value = Bytes[0]; }
inline void TakeValue(char& Value, const std::uint8_t* Bytes) { Value = static_cast<char>(Bytes[0]); }
inline void TakeValue(std::uint16_t& Value, const std::uint8_t* Bytes) { Value = GetWord(Bytes); }
inline void TakeValue(std::uint32_t& Value, const std::uint8_t* Bytes) { Value = GetDWord(Bytes); }
inline void PutValue(std::uint8_t* Bytes, std::uint8_t Value) { Bytes[0] = Value; }
inline void PutValue(std::uint8_t* Bytes, char Value) { Bytes[0] = static_cast<std::uint8_t>(Value); }
inline void PutValue(std::uint8_t* Bytes, std::uint16_t Value) { PutWord(Bytes, Value); }
inline void PutValue(std::uint8_t* Bytes, std::uint32_t Value) { PutDWord(Bytes, Value); }

template <layout::HasLayout Record>
void TakeValue(Record& Target, const std::uint8_t* Bytes);
template <layout::HasLayout Record>
void PutValue(std::uint8_t* Bytes, const Record& Source);

// Bytes, and arrays of them, are copied as they are; arrays of anything else
// element by element.
template <class T>
constexpr bool Is_Byte_Run = std::is_same_v<T, std::uint8_t> || std::is_same_v<T, char>;
template <class Element, std::size_t N>
constexpr bool Is_Byte_Run<std::array<Element, N>> = Is_Byte_Run<Element>;

template <class Element, std::size_t N>
void TakeValue(std::array<Element, N>& Values, const std::uint8_t* Bytes)
{
    if constexpr (Is_Byte_Run<Element>) {
        static_assert(sizeof Values == layout::Encoding<std::array<Element, N>>::Width);
        std::memcpy(Values.data(), Bytes, sizeof Values);
    } else {
        for (std::size_t I = 0; I < N; ++I) TakeValue(Values[I], Bytes + I * layout::Encoding<Element>::Width);
    }
}

template <class Element, std::size_t N>
void PutValue(std::uint8_t* Bytes, const std::array<Element, N>& Values)
{
    if constexpr (Is_Byte_Run<Element>) {
        static_assert(sizeof Values == layout::Encoding<std::array<Element, N>>::Width);
        std::memcpy(Bytes, Values.data(), sizeof Values);
    } else {
        for (std::size_t I = 0; I < N; ++I) PutValue(Bytes + I * layout::Encoding<Element>::Width, Values[I]);
    }
}

namespace detail {

template <class Record, std::size_t First, std::size_t... I>
void TakeFieldsAt(Record& Target, const std::uint8_t* Bytes, std::index_sequence<I...>)
{
    constexpr auto& Fields = layout::Layout<Record>::Fields;
    constexpr std::size_t Base = Fields.OffsetAt(First);
    (TakeValue(Target.*(std::get<First + I>(Fields.Fields).Member), Bytes + (Fields.OffsetAt(First + I) - Base)), ...);
}

template <class Record, std::size_t First, std::size_t... I>
void PutFieldsAt(std::uint8_t* Bytes, const Record& Source, std::index_sequence<I...>)
{
    constexpr auto& Fields = layout::Layout<Record>::Fields;
    constexpr std::size_t Base = Fields.OffsetAt(First);
    (PutValue(Bytes + (Fields.OffsetAt(First + I) - Base), Source.*(std::get<First + I>(Fields.Fields).Member)), ...);
}

}  // namespace detail

// The fields First up to Last (not included) of Record's fixed part, from or
// into the bytes where field First lies; by default the whole fixed part.
template <class Record, std::size_t First = 0, std::size_t Last = layout::Layout<Record>::Fields.Fixed_Count>
void TakeFields(Record& Target, const std::uint8_t* Bytes)
{
    static_assert(First <= Last && Last <= layout::Layout<Record>::Fields.Fixed_Count);
    detail::TakeFieldsAt<Record, First>(Target, Bytes, std::make_index_sequence<Last - First>{});
}

template <class Record, std::size_t First = 0, std::size_t Last = layout::Layout<Record>::Fields.Fixed_Count>
void PutFields(std::uint8_t* Bytes, const Record& Source)
{
    static_assert(First <= Last && Last <= layout::Layout<Record>::Fields.Fixed_Count);
    detail::PutFieldsAt<Record, First>(Bytes, Source, std::make_index_sequence<Last - First>{});
}

template <layout::HasLayout Record>
void TakeValue(Record& Target, const std::uint8_t* Bytes)
{
    TakeFields(Target, Bytes);
}

template <layout::HasLayout Record>
void PutValue(std::uint8_t* Bytes, const Record& Source)
{
    PutFields(Bytes, Source);
}

// The bytes of fields First up to Last of Record's fixed part.
template <class Record, std::size_t First, std::size_t Last>
constexpr std::size_t Fields_Size =
    layout::Layout<Record>::Fields.OffsetAt(Last) - layout::Layout<Record>::Fields.OffsetAt(First);

// Reads, or writes, fields First up to Last of Record's fixed part from the
// current position, all their bytes at once; by default the whole fixed part
// (a table's header, an entry, a file's header).
template <class Record, std::size_t First = 0, std::size_t Last = layout::Layout<Record>::Fields.Fixed_Count>
void ReadFields(IfoStream& Stream, Record& Target)
{
    std::uint8_t Bytes[Fields_Size<Record, First, Last>];
    ReadBytes(Stream, Bytes, sizeof Bytes);
    TakeFields<Record, First, Last>(Target, Bytes);
}

template <class Record, std::size_t First = 0, std::size_t Last = layout::Layout<Record>::Fields.Fixed_Count>
void WriteFields(IfoStream& Stream, const Record& Source)
{
    std::uint8_t Bytes[Fields_Size<Record, First, Last>];
    PutFields<Record, First, Last>(Bytes, Source);
    WriteBytes(Stream, Bytes, sizeof Bytes);
}

// The stream attribute blocks, 256 and 512 bytes, every byte carried.
void ReadMenuAttributes(IfoStream& Stream, MENU_ATTRIBUTES& Record);
void WriteMenuAttributes(IfoStream& Stream, const MENU_ATTRIBUTES& Record);
void ReadTitleSetAttributes(IfoStream& Stream, TITLE_SET_ATTRIBUTES& Record);
void WriteTitleSetAttributes(IfoStream& Stream, const TITLE_SET_ATTRIBUTES& Record);

// ---------------------------------------------------------------------------
// Arrays of fixed-size entries, a whole array at a time: one read of the
// array's bytes, then the byte order in a loop of its own; and the reverse
// for writing. Missing bytes count as zero, as for single numbers.

namespace detail {

// Copies Count numbers from From to To (which may be the same place),
// converting between the file's byte order and the host's. Four numbers at a
// time through the compiler's vector types, which the baseline instruction
// set can do with shifts and masks; the rest one by one.
inline void SwapWords(std::uint16_t* To, const std::uint16_t* From, std::size_t Count)
{
    if constexpr (std::endian::native == std::endian::little)
        for (std::size_t I = 0; I < Count; ++I) To[I] = __builtin_bswap16(From[I]);
    else if (To != From)
        std::memcpy(To, From, Count * 2);
}

inline void SwapDWords(std::uint32_t* To, const std::uint32_t* From, std::size_t Count)
{
    if constexpr (std::endian::native == std::endian::little) {
        using Four = std::uint32_t __attribute__((vector_size(16)));
        std::size_t I = 0;
        for (; I + 4 <= Count; I += 4) {
            Four V;
            std::memcpy(&V, From + I, sizeof V);
            V = ((V & 0x00FF00FFu) << 8) | ((V >> 8) & 0x00FF00FFu);
            V = (V << 16) | (V >> 16);
            std::memcpy(To + I, &V, sizeof V);
        }
        for (; I < Count; ++I) To[I] = __builtin_bswap32(From[I]);
    } else if (To != From) {
        std::memcpy(To, From, Count * 4);
    }
}

template <class Number>
void SwapNumbers(Number* To, const Number* From, std::size_t Count)
{
    static_assert(sizeof(Number) == 2 || sizeof(Number) == 4);
    if constexpr (sizeof(Number) == 2) SwapWords(To, From, Count);
    else SwapDWords(To, From, Count);
}

// The bytes that pass at once between the stream and an array, through a
// buffer small enough to stay in the processor's nearest cache while the
// byte order is converted.
constexpr std::size_t Staging_Bytes = 16384;

}  // namespace detail

// Reads Count numbers into Values, which is made Count long; the stream's
// bytes are converted on the way, without first filling Values with zeros.
template <class Number>
void ReadNumbers(IfoStream& Stream, std::vector<Number>& Values, std::size_t Count)
{
    Values.clear();
    Values.reserve(Count);
    Number Staged[detail::Staging_Bytes / sizeof(Number)];
    for (std::size_t Done = 0; Done < Count;) {
        const std::size_t Now = Count - Done < std::size(Staged) ? Count - Done : std::size(Staged);
        ReadBytes(Stream, Staged, Now * sizeof(Number));
        detail::SwapNumbers(Staged, Staged, Now);
        Values.insert(Values.end(), Staged, Staged + Now);
        Done += Now;
    }
}

inline void ReadWords(IfoStream& Stream, std::vector<std::uint16_t>& Values, std::size_t Count)
{
    ReadNumbers(Stream, Values, Count);
}

inline void ReadDWords(IfoStream& Stream, std::vector<std::uint32_t>& Values, std::size_t Count)
{
    ReadNumbers(Stream, Values, Count);
}

// Writes the first Count numbers of Values.
template <class Number>
void WriteNumbers(IfoStream& Stream, const Number* Values, std::size_t Count)
{
    Number Staged[detail::Staging_Bytes / sizeof(Number)];
    for (std::size_t Done = 0; Done < Count;) {
        const std::size_t Now = Count - Done < std::size(Staged) ? Count - Done : std::size(Staged);
        detail::SwapNumbers(Staged, Values + Done, Now);
        WriteBytes(Stream, Staged, Now * sizeof(Number));
        Done += Now;
    }
}

inline void WriteWords(IfoStream& Stream, const std::uint16_t* Values, std::size_t Count)
{
    WriteNumbers(Stream, Values, Count);
}

inline void WriteDWords(IfoStream& Stream, const std::uint32_t* Values, std::size_t Count)
{
    WriteNumbers(Stream, Values, Count);
}

// Entries of several fields, as their layout lists them: the bytes pass
// through a buffer of whole entries.
template <class Entry>
void ReadEntries(IfoStream& Stream, Entry* Entries, std::size_t Count)
{
    constexpr std::size_t Entry_Size = layout::Fixed_Size<Entry>;
    std::uint8_t Staged[detail::Staging_Bytes];
    constexpr std::size_t Per_Pass = sizeof Staged / Entry_Size;
    for (std::size_t Done = 0; Done < Count;) {
        const std::size_t Now = Count - Done < Per_Pass ? Count - Done : Per_Pass;
        ReadBytes(Stream, Staged, Now * Entry_Size);
        for (std::size_t I = 0; I < Now; ++I) TakeFields(Entries[Done + I], Staged + I * Entry_Size);
        Done += Now;
    }
}

template <class Entry>
void WriteEntries(IfoStream& Stream, const Entry* Entries, std::size_t Count)
{
    constexpr std::size_t Entry_Size = layout::Fixed_Size<Entry>;
    std::uint8_t Staged[detail::Staging_Bytes];
    constexpr std::size_t Per_Pass = sizeof Staged / Entry_Size;
    for (std::size_t Done = 0; Done < Count;) {
        const std::size_t Now = Count - Done < Per_Pass ? Count - Done : Per_Pass;
        for (std::size_t I = 0; I < Now; ++I) PutFields(Staged + I * Entry_Size, Entries[Done + I]);
        WriteBytes(Stream, Staged, Now * Entry_Size);
        Done += Now;
    }
}

// ---------------------------------------------------------------------------
// Table headers and back-patching

// Stores (current position - Table_Start - 1), the offset of the last byte
// written from the table's first byte, into the 32-bit field at
// Last_Byte_Position, then returns to the current position.
void PatchLastByte(IfoStream& Stream, std::int32_t Table_Start, std::int32_t Last_Byte_Position);

// Writes a table's header, its fixed part, with its Last_Byte as held, a
// placeholder; returns the position of the Last_Byte field, for PatchLastByte
// once the table is complete.
template <class Table>
std::int32_t WriteTableHeader(IfoStream& Stream, const Table& Source)
{
    const std::int32_t Table_Start = StreamPos(Stream);
    WriteFields(Stream, Source);
    return Table_Start + static_cast<std::int32_t>(layout::OffsetOf(&Table::Last_Byte));
}

// How a table points at its entries: a row of pointers of Size bytes, each
// with a 32-bit offset Offset_Field bytes into it. A row of plain offsets is
// {4, 0}.
struct PointerShape {
    std::int32_t Size;
    std::int32_t Offset_Field;
};
constexpr PointerShape Plain_Offsets{4, 0};

// The shape of a row of Pointer records whose offset is the field Offset.
template <class Pointer>
constexpr PointerShape ShapeOf(std::uint32_t Pointer::*Offset)
{
    return {static_cast<std::int32_t>(layout::Fixed_Size<Pointer>), static_cast<std::int32_t>(layout::OffsetOf(Offset))};
}

// Stores Offsets into the offset fields of a row of pointers that begins at
// First_Pointer, then returns to the current position.
void PatchOffsets(IfoStream& Stream, std::int32_t First_Pointer, PointerShape Shape,
                  const std::vector<std::uint32_t>& Offsets);

// Writes a table's row of Count pointers from the current position, with
// WritePointer(I), then the entries they point to one after another, with
// WriteEntry(I), and patches each pointer's offset with where its entry
// begins, counted from Table_Start.
template <class PointerWriter, class EntryWriter>
void WritePointedEntries(IfoStream& Stream, std::int32_t Table_Start, std::size_t Count, PointerShape Shape,
                         PointerWriter&& WritePointer, EntryWriter&& WriteEntry)
{
    const std::int32_t First_Pointer = StreamPos(Stream);
    for (std::size_t I = 0; I < Count; ++I) WritePointer(I);
    std::vector<std::uint32_t> Offsets(Count);
    for (std::size_t I = 0; I < Count; ++I) {
        Offsets[I] = static_cast<std::uint32_t>(StreamPos(Stream) - Table_Start);
        WriteEntry(I);
    }
    PatchOffsets(Stream, First_Pointer, Shape, Offsets);
}

// Reads the entries that a row of offsets points to, Count of them: each
// with ReadEntry(I) from Offset(I), counted from the table's first byte at
// Base. Offsets wrap as the file's 32-bit positions do.
template <class OffsetOf, class EntryReader>
void ReadPointedEntries(IfoStream& Stream, std::int32_t Base, std::size_t Count, OffsetOf&& Offset,
                        EntryReader&& ReadEntry)
{
    for (std::size_t I = 0; I < Count; ++I) {
        SeekStream(Stream, static_cast<std::int32_t>(static_cast<std::uint32_t>(Base) + Offset(I)));
        ReadEntry(I);
    }
}

// A table that begins with its header (Last_Byte as a placeholder), then a
// row of Pointers pointers and their entries, written by WritePointedEntries.
// Returns the position of the Last_Byte field.
template <class Table, class PointerWriter, class EntryWriter>
std::int32_t WritePointerTable(IfoStream& Stream, const Table& Source, std::size_t Pointers, PointerShape Shape,
                               PointerWriter&& WritePointer, EntryWriter&& WriteEntry)
{
    const std::int32_t Table_Start = StreamPos(Stream);
    const std::int32_t Last_Byte_Position = WriteTableHeader(Stream, Source);
    WritePointedEntries(Stream, Table_Start, Pointers, Shape, WritePointer, WriteEntry);
    return Last_Byte_Position;
}

// ---------------------------------------------------------------------------
// Array sizing against hostile counts

// Refuses, with std::range_error naming Table and Field, an array of Count
// elements that would need Count * BytesPerElement bytes of file when the
// whole stream holds fewer. A count read from a damaged file can then never
// make a loader allocate more than the file could describe.
void CheckArrayFits(IfoStream& Stream, std::uint64_t Count, std::uint64_t BytesPerElement,
                    std::string_view Table, std::string_view Field);

template <class T>
void SizeArray(IfoStream& Stream, std::vector<T>& Array, std::uint64_t Count, std::uint64_t BytesPerElement,
               std::string_view Table, std::string_view Field)
{
    CheckArrayFits(Stream, Count, BytesPerElement, Table, Field);
    Array.resize(static_cast<std::size_t>(Count));
}

// SizeArray and ReadEntries in one, for an array of entries of a fixed size.
template <class Entry>
void ReadEntryArray(IfoStream& Stream, std::vector<Entry>& Array, std::uint64_t Count, std::string_view Table,
                    std::string_view Field)
{
    SizeArray(Stream, Array, Count, layout::Fixed_Size<Entry>, Table, Field);
    ReadEntries(Stream, Array.data(), Array.size());
}

// SizeArray and ReadDWords in one, for an array of 32-bit numbers.
inline void ReadDWordArray(IfoStream& Stream, std::vector<std::uint32_t>& Array, std::uint64_t Count,
                           std::string_view Table, std::string_view Field)
{
    CheckArrayFits(Stream, Count, 4, Table, Field);
    ReadDWords(Stream, Array, static_cast<std::size_t>(Count));
}

// ---------------------------------------------------------------------------
// Refusal of records that a writer cannot lay out, before anything is written

// Throws std::invalid_argument("Where: What").
[[noreturn]] void RefuseRecord(std::string_view Where, const std::string& What);
// Refuses an array shorter than the count of entries that will be written from it.
void CheckHolds(std::string_view Where, std::string_view Array, std::size_t Length, std::string_view CountField,
                std::uint64_t Count);
// Refuses a count field that differs from the length of the array it counts.
void CheckCounts(std::string_view Where, std::string_view CountField, std::uint64_t Count, std::string_view Array,
                 std::size_t Length);
// The same for a count of both a table's pointers and the entries they point to.
inline void CheckCounts(std::string_view Where, std::string_view CountField, std::uint64_t Count,
                        std::string_view Pointers, std::size_t Pointers_Length, std::string_view Entries,
                        std::size_t Entries_Length)
{
    CheckCounts(Where, CountField, Count, Pointers, Pointers_Length);
    CheckCounts(Where, CountField, Count, Entries, Entries_Length);
}

// ---------------------------------------------------------------------------
// Program chain

// A chain's layout (structures/Layout_Chains.h).
using layout::LayOutPGC;
using layout::PGCLayout;
using layout::PGCSizeInFile;

// The same layout, with the offsets and the command table's last byte as the
// record holds them: for a chain that goes out exactly as held.
PGCLayout KeepHeldOffsets(PGCLayout Layout, const PGC& Record);

// Table names the structure that holds the chain in the range error that
// refuses a count no stream of this size could hold.
void ReadPGC(IfoStream& Stream, PGC& Record, std::string_view Table = "PGC");
// Writes the chain at the current position as Layout lays it out, with
// Layout's offsets.
void WritePGC(IfoStream& Stream, const PGC& Record, const PGCLayout& Layout);

// Refuses, with std::invalid_argument naming Where and the field, a chain
// that WritePGC cannot write faithfully: an array shorter than its count, or
// a sub-table offset or command table end that does not fit its 16-bit field.
void CheckPGCForWriting(const PGC& Record, std::int64_t PGC_Start, std::string_view Where);

// ---------------------------------------------------------------------------
// Program chain lists: a PGCI_LU, and the title PGCIT of a title set, which
// has the same shape. Offset_of_PGC counts from the list's first byte.

template <class List>
void ReadPGCList(IfoStream& Stream, List& Record, std::string_view Table);
template <class List>
std::int32_t WritePGCList(IfoStream& Stream, const List& Record);
template <class List>
void CheckPGCListForWriting(const List& Record, std::string_view Where);
using layout::SizeOfPGCList;

// ---------------------------------------------------------------------------
// Menu PGC information unit table (both files)

void ReadPGCI_UT(IfoStream& Stream, PGCI_UT& Record, std::string_view Table);
std::int32_t WritePGCI_UT(IfoStream& Stream, const PGCI_UT& Record);
void CheckPGCI_UTForWriting(const PGCI_UT& Record, std::string_view Table);
std::int64_t SizeOfPGCI_UT(const PGCI_UT& Record);

// ---------------------------------------------------------------------------
// Stream attribute blocks: 256 and 512 bytes, every byte carried; their
// readers and writers are declared with the field codecs above.

// ---------------------------------------------------------------------------
// Cell address table and VOBU address map. The readers derive the number of
// entries from Last_Byte; the writers write every element.

void ReadC_ADT(IfoStream& Stream, C_ADT& Record, std::string_view Table = "C_ADT");
std::int32_t WriteC_ADT(IfoStream& Stream, const C_ADT& Record);
std::int64_t SizeOfC_ADT(const C_ADT& Record);
void ReadVOBU_ADMAP(IfoStream& Stream, VOBU_ADMAP& Record, std::string_view Table = "VOBU_ADMAP");
std::int32_t WriteVOBU_ADMAP(IfoStream& Stream, const VOBU_ADMAP& Record);
std::int64_t SizeOfVOBU_ADMAP(const VOBU_ADMAP& Record);

}  // namespace quoril
