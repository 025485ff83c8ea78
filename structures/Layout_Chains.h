// Where the variable parts of program chains lie, as the format lays them
// out and as a reader that takes them back to back finds them: a chain's
// sub-tables one after another after its header, the chains of a list (a
// PGCI_LU, or the VTS_PGCIT of a title set) after its search pointers, the
// language units of a PGCI_UT after its own. The library writes by these
// layouts; a verdict compares the offsets a file stores with them.
#pragma once

#include <cstdint>
#include <vector>

#include "Layout_IFO.h"

namespace layout {

// Where a chain's sub-tables begin, counted from the chain's first byte: one
// after another after the header, in the order command table, program map,
// cell playback, cell position. Which of them the chain has is decided by the
// record's offsets (0: none), how long each is by its counts. An absent
// sub-table's offset is 0.
struct PGCLayout {
    std::int64_t Command_Table = 0;
    std::int64_t Command_Table_Last_Byte = 0;   // 0 without a command table
    std::int64_t Program_Map = 0;
    bool Program_Map_Filler = false;            // a map ending at an odd position of the file is followed by one
    std::int64_t Cell_Playback = 0;
    std::int64_t Cell_Position = 0;
    std::int64_t Size = 0;                      // of the whole chain in the file
};

// The layout of the chain when it begins at PGC_Start, counted from a
// position of the same parity as the file's (the program map's filler byte
// depends on it).
inline PGCLayout LayOutPGC(const PGC& Record, std::int64_t PGC_Start)
{
    PGCLayout Layout;
    std::int64_t Offset = PGC_Header_Size;
    if (Record.Offset_of_Command_Table != 0) {
        Layout.Command_Table = Offset;
        const std::int64_t Commands = std::int64_t{Record.Number_of_Pre_Commands} + Record.Number_of_Post_Commands +
                                      Record.Number_of_Cell_Commands;
        const std::int64_t Size = PGC_Command_Table_Header_Size + VM_Command_Size * Commands;
        Layout.Command_Table_Last_Byte = Size - 1;
        Offset += Size;
    }
    if (Record.Offset_of_Program_Map != 0) {
        Layout.Program_Map = Offset;
        Offset += Record.Number_of_Programs;
        Layout.Program_Map_Filler = (PGC_Start + Offset) % 2 != 0;
        if (Layout.Program_Map_Filler) ++Offset;
    }
    if (Record.Offset_of_Cell_Playback != 0) {
        Layout.Cell_Playback = Offset;
        Offset += std::int64_t{Fixed_Size<C_PBI>} * Record.Number_of_Cells;
    }
    if (Record.Offset_of_Cell_Position != 0) {
        Layout.Cell_Position = Offset;
        Offset += std::int64_t{Fixed_Size<C_POSI>} * Record.Number_of_Cells;
    }
    Layout.Size = Offset;
    return Layout;
}

// The number of bytes the chain takes in the file when it begins at PGC_Start.
inline std::int64_t PGCSizeInFile(const PGC& Record, std::int64_t PGC_Start)
{
    return LayOutPGC(Record, PGC_Start).Size;
}

// Where each chain of a list begins, counted from the list's first byte, its
// Number_of_PGCs chains back to back after the search pointers; one more
// entry, last, where the list ends.
template <class List>
std::vector<std::int64_t> ChainStartsIn(const List& Record)
{
    std::vector<std::int64_t> Starts;
    std::int64_t Position = Fixed_Size<List> + std::int64_t{Fixed_Size<PGCI_SRP>} * Record.Number_of_PGCs;
    for (std::size_t J = 0; J < Record.Number_of_PGCs && J < Record.PGCs.size(); ++J) {
        Starts.push_back(Position);
        Position += PGCSizeInFile(Record.PGCs[J], Position);
    }
    Starts.push_back(Position);
    return Starts;
}

// The number of bytes a list takes.
template <class List>
std::int64_t SizeOfPGCList(const List& Record)
{
    return ChainStartsIn(Record).back();
}

// Where each language unit of a PGCI_UT begins, counted from the table's
// first byte, back to back after the search pointers; one more entry, last,
// where the table ends.
inline std::vector<std::int64_t> UnitStartsIn(const PGCI_UT& Record)
{
    std::vector<std::int64_t> Starts;
    std::int64_t Position =
        Fixed_Size<PGCI_UT> + std::int64_t{Fixed_Size<PGCI_LU_SRP>} * std::ssize(Record.Language_Units);
    for (const PGCI_LU& Unit : Record.Language_Units) {
        Starts.push_back(Position);
        Position += SizeOfPGCList(Unit);
    }
    Starts.push_back(Position);
    return Starts;
}

}  // namespace layout
