// The loops that load, check and write the tables of an information file and
// patch its header.
//
// Each file keeps its tables after its header, each from a sector boundary,
// and its header names the start sector of each one (0: the file has no such
// table). The tables of each file kind are listed once, in file order, with
// the header field of each one's start sector, the record member that holds
// it and its verdict flag (layout::Tables, in structures/Layout_IFO.h); here
// each type of table gets its codecs, and everything that goes through the
// tables is a loop over that one list.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "Routines_Common.h"
#include "structures/Layout_IFO.h"
#include "ShortReadWatch.h"

namespace quoril {

// The codecs of a table of type Table, specialised once per type of table:
//   static void Read(IfoStream&, Table&, std::string_view Name);
//   static std::int32_t Write(IfoStream&, const Table&);   // where its Last_Byte field is
//   static void Check(const Table&, std::string_view Name); // refuses what Write cannot lay out
//   static std::int64_t Size(const Table&);                 // the bytes Write writes
// (see Routines_Common.h for the shape of each).
template <class Table>
struct Codec;

// A specialisation of Codec names its functions: `struct Codec<X> : CodecsOf<ReadX, WriteX, SizeOfX, CheckX> {};`
// (no Check: any such table can be written).
template <auto ReadTable, auto WriteTable, auto SizeTable, auto CheckTable = nullptr>
struct CodecsOf {
    static constexpr auto Read = ReadTable;
    static constexpr auto Write = WriteTable;
    static constexpr auto Size = SizeTable;
    static constexpr auto Check = CheckTable;
};

template <class Entry>
using TableOf = typename std::remove_cvref_t<Entry>::Value;

// Reads every present table at its start sector and judges it: its flag
// stays true when the bytes consumed match the table's stored Last_Byte and
// the file held every byte that was read. A table whose start sector is 0 is
// absent and its part of the record is left as it was. The record's
// Last_Byte_Read keeps what was measured of the last table read.
template <class Record>
void ReadTables(ShortReadWatch& Stream, Record& Target)
{
    layout::ForEachTable<Record>([&](const auto& Table) {
        bool& Flag = Target.*Table.OK;
        Flag = true;
        const std::uint32_t Start_Sector = Target.*Table.Start_Sector;
        if (Start_Sector == 0) return;
        const auto Base = static_cast<std::int32_t>(Start_Sector * static_cast<std::uint32_t>(Sector_Size));
        SeekStream(Stream, Base);
        Stream.Came_Up_Short = false;
        auto& Read = Target.*Table.Member;
        Codec<TableOf<decltype(Table)>>::Read(Stream, Read, Table.Name);
        const std::uint32_t Measured =
            static_cast<std::uint32_t>(StreamPos(Stream)) - static_cast<std::uint32_t>(Base) - 1u;
        Target.Last_Byte_Read = Measured;
        if (Measured != Read.Last_Byte || Stream.Came_Up_Short) Flag = false;
    });
}

// Refuses, before anything is written, a present table that its writer
// could not lay out; an absent table may hold anything.
template <class Record>
void CheckTables(const Record& Source)
{
    layout::ForEachTable<Record>([&](const auto& Table) {
        using Codecs = Codec<TableOf<decltype(Table)>>;
        if constexpr (!std::is_null_pointer_v<std::remove_cv_t<decltype(Codecs::Check)>>)
            if (Source.*Table.Start_Sector != 0) Codecs::Check(Source.*Table.Member, Table.Name);
    });
}

// The number of tables of a file kind.
template <class Record>
constexpr std::size_t Table_Count = std::tuple_size_v<std::remove_cvref_t<decltype(layout::Tables<Record>::List)>>;

// Writes every present table from the sector Next_Sector on, where the
// stream stands, and gives each the sector where it begins in Start_Sectors
// (0 for an absent one). Each table's Last_Byte is patched, and the table is
// padded with zero bytes up to the next sector boundary: 0 to 2047 bytes. A
// table that ends exactly on a boundary is followed directly by the next
// table, as authoring tools lay discs out; a whole extra sector would make
// the file one sector longer than the VOB start sectors in its header allow
// for. Next_Sector ends as the number of sectors of the file.
template <class Record>
void WriteTables(IfoStream& Stream, const Record& Source, std::array<std::uint32_t, Table_Count<Record>>& Start_Sectors,
                 std::int32_t& Next_Sector)
{
    std::size_t I = 0;
    layout::ForEachTable<Record>([&](const auto& Table) {
        std::uint32_t& Start_Sector = Start_Sectors[I++];
        Start_Sector = 0;
        if (Source.*Table.Start_Sector == 0) return;
        Start_Sector = static_cast<std::uint32_t>(Next_Sector);
        const std::int32_t Table_Start = StreamPos(Stream);
        PatchLastByte(Stream, Table_Start, Codec<TableOf<decltype(Table)>>::Write(Stream, Source.*Table.Member));
        const std::int32_t End = StreamPos(Stream);
        Next_Sector = (End + Sector_Size - 1) / Sector_Size;
        WriteFill(Stream, 0, Next_Sector * Sector_Size - End);
    });
}

// The number of bytes WriteTables writes: every present table, padded to
// whole sectors.
template <class Record>
std::int64_t SizeOfTables(const Record& Source)
{
    std::int64_t Size = 0;
    layout::ForEachTable<Record>([&](const auto& Table) {
        if (Source.*Table.Start_Sector == 0) return;
        const std::int64_t Bytes = Codec<TableOf<decltype(Table)>>::Size(Source.*Table.Member);
        Size += (Bytes + Sector_Size - 1) / Sector_Size * Sector_Size;
    });
    return Size;
}

// Makes the file Length bytes long, the length it will have once written,
// with one write of its last byte, and returns to where it stood: a file that
// grows as it is written, like a memory stream, then grows once instead of
// block by block. Every byte is written again afterwards. A length that the
// file's 32-bit positions could not reach is left to the writes themselves.
inline void ExtendFile(IfoStream& File, std::int64_t Length)
{
    if (Length <= File.Size() || Length > 0x7FFFFFFF) return;
    const std::int64_t Position = File.Position();
    const std::uint8_t Zero = 0;
    File.Seek(Length - 1);
    File.Write(&Zero, 1);
    File.Seek(Position);
}

// The header patch: the information file's last sector, and the start
// sector of every table.
template <class Record>
void PatchHeader(IfoStream& Stream, const std::array<std::uint32_t, Table_Count<Record>>& Start_Sectors,
                 std::uint32_t Record::*Last_Sector, std::int32_t Sectors)
{
    SeekStream(Stream, static_cast<std::int32_t>(layout::OffsetOf(Last_Sector)));
    WriteDWord(Stream, static_cast<std::uint32_t>(Sectors - 1));
    std::size_t I = 0;
    layout::ForEachTable<Record>([&](const auto& Table) {
        SeekStream(Stream, static_cast<std::int32_t>(layout::OffsetOf(Table.Start_Sector)));
        WriteDWord(Stream, Start_Sectors[I++]);
    });
}

}  // namespace quoril
