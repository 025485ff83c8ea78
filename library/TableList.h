// The tables of an information file, described once per kind of file, and the
// loops that load, check and write them and patch the header.
//
// Each file keeps its tables after its header, each from a sector boundary,
// and its header names the start sector of each one (0: the file has no such
// table). A file kind lists its tables in file order, each with the header
// field of its start sector, the record member that holds it, its verdict
// flag and its codecs; everything that goes through the tables is a loop over
// that one list.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "Routines_Common.h"
#include "ShortReadWatch.h"

namespace quoril {

template <class Record>
struct TableDescription {
    std::string_view Name;                  // the record member's name, as errors give it
    std::int32_t Start_Sector_Offset;       // where the header keeps the start sector
    std::uint32_t Record::*Start_Sector;
    bool Record::*OK;
    // Reads the table from the current position and returns its stored Last_Byte.
    std::uint32_t (*Read)(IfoStream& Stream, Record& Target, std::string_view Name);
    // Writes the table from the current position and returns where its Last_Byte field is.
    std::int32_t (*Write)(IfoStream& Stream, const Record& Source);
    // Refuses a table that Write could not lay out faithfully; nullptr: any table can be written.
    void (*Check)(const Record& Source, std::string_view Name);
    // The number of bytes Write writes.
    std::int64_t (*Size)(const Record& Source);
};

// The description of the table that Member holds, read, written and checked
// by the table's codecs (see Routines_Common.h).
template <class Record, auto Member, auto ReadTable, auto WriteTable, auto SizeTable, auto CheckTable = nullptr>
constexpr TableDescription<Record> Describe(std::string_view Name, std::int32_t Start_Sector_Offset,
                                            std::uint32_t Record::*Start_Sector, bool Record::*OK)
{
    TableDescription<Record> Table{
        Name, Start_Sector_Offset, Start_Sector, OK,
        [](IfoStream& Stream, Record& Target, std::string_view Table_Name) {
            ReadTable(Stream, Target.*Member, Table_Name);
            return (Target.*Member).Last_Byte;
        },
        [](IfoStream& Stream, const Record& Source) { return WriteTable(Stream, Source.*Member); },
        nullptr,
        [](const Record& Source) { return SizeTable(Source.*Member); }};
    if constexpr (!std::is_null_pointer_v<decltype(CheckTable)>)
        Table.Check = [](const Record& Source, std::string_view Table_Name) { CheckTable(Source.*Member, Table_Name); };
    return Table;
}

template <class Record, std::size_t N>
using TableList = std::array<TableDescription<Record>, N>;

// Reads every present table at its start sector and judges it: its flag
// stays true when the bytes consumed match the table's stored Last_Byte and
// the file held every byte that was read. A table whose start sector is 0 is
// absent and its part of the record is left as it was. The record's
// Last_Byte_Read keeps what was measured of the last table read.
template <class Record, std::size_t N>
void ReadTables(ShortReadWatch& Stream, Record& Target, const TableList<Record, N>& Tables)
{
    for (const TableDescription<Record>& Table : Tables) {
        bool& Flag = Target.*Table.OK;
        Flag = true;
        const std::uint32_t Start_Sector = Target.*Table.Start_Sector;
        if (Start_Sector == 0) continue;
        const auto Base = static_cast<std::int32_t>(Start_Sector * static_cast<std::uint32_t>(Sector_Size));
        SeekStream(Stream, Base);
        Stream.Came_Up_Short = false;
        const std::uint32_t Stored_Last_Byte = Table.Read(Stream, Target, Table.Name);
        const std::uint32_t Measured =
            static_cast<std::uint32_t>(StreamPos(Stream)) - static_cast<std::uint32_t>(Base) - 1u;
        Target.Last_Byte_Read = Measured;
        if (Measured != Stored_Last_Byte || Stream.Came_Up_Short) Flag = false;
    }
}

// Refuses, before anything is written, a present table that its writer
// could not lay out; an absent table may hold anything.
template <class Record, std::size_t N>
void CheckTables(const Record& Source, const TableList<Record, N>& Tables)
{
    for (const TableDescription<Record>& Table : Tables)
        if (Source.*Table.Start_Sector != 0 && Table.Check != nullptr) Table.Check(Source, Table.Name);
}

// Writes every present table from the sector Next_Sector on, where the
// stream stands, and gives each the sector where it begins in Start_Sectors
// (0 for an absent one). Each table's Last_Byte is patched, and the table is
// padded with zero bytes up to the next sector boundary: 0 to 2047 bytes. A
// table that ends exactly on a boundary is followed directly by the next
// table, as authoring tools lay discs out; a whole extra sector would make
// the file one sector longer than the VOB start sectors in its header allow
// for. Next_Sector ends as the number of sectors of the file.
template <class Record, std::size_t N>
void WriteTables(IfoStream& Stream, const Record& Source, const TableList<Record, N>& Tables,
                 std::array<std::uint32_t, N>& Start_Sectors, std::int32_t& Next_Sector)
{
    for (std::size_t I = 0; I < N; ++I) {
        Start_Sectors[I] = 0;
        if (Source.*Tables[I].Start_Sector == 0) continue;
        Start_Sectors[I] = static_cast<std::uint32_t>(Next_Sector);
        const std::int32_t Table_Start = StreamPos(Stream);
        PatchLastByte(Stream, Table_Start, Tables[I].Write(Stream, Source));
        const std::int32_t End = StreamPos(Stream);
        Next_Sector = (End + Sector_Size - 1) / Sector_Size;
        WriteFill(Stream, 0, Next_Sector * Sector_Size - End);
    }
}

// The number of bytes WriteTables writes: every present table, padded to
// whole sectors.
template <class Record, std::size_t N>
std::int64_t SizeOfTables(const Record& Source, const TableList<Record, N>& Tables)
{
    std::int64_t Size = 0;
    for (const TableDescription<Record>& Table : Tables)
        if (Source.*Table.Start_Sector != 0) Size += (Table.Size(Source) + Sector_Size - 1) / Sector_Size * Sector_Size;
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
template <class Record, std::size_t N>
void PatchHeader(IfoStream& Stream, const TableList<Record, N>& Tables, const std::array<std::uint32_t, N>& Start_Sectors,
                 std::int32_t Last_Sector_Offset, std::int32_t Sectors)
{
    SeekStream(Stream, Last_Sector_Offset);
    WriteDWord(Stream, static_cast<std::uint32_t>(Sectors - 1));
    for (std::size_t I = 0; I < N; ++I) {
        SeekStream(Stream, Tables[I].Start_Sector_Offset);
        WriteDWord(Stream, Start_Sectors[I]);
    }
}

}  // namespace quoril
