// The fields of the structures that both kinds of information file contain,
// in file order, as the format lays them out: one list per record (see
// FieldList.h), and the format's sizes and offsets checked against them.
#pragma once

#include <cstddef>

#include "FieldList.h"
#include "Structure_Common.h"
#include "FieldMacros.h"

namespace layout {

// Each FIELD expands to a layout::Field holding the member's name as a string, its member pointer,
// its offsetof in the C++ record and, when a second argument is given, the layout::Meaning of that
// name; the Record alias is what the macro reads the member from, so every specialisation must
// declare it before Fields.
template <>
struct Layout<C_PBI> {
    using Record = C_PBI;
    // Four one-byte fields and then five 32-bit ones give 4 + 5 × 4 = 24 bytes, which puts
    // Playback_Time at 4 and the four sector fields at 8, 12, 16 and 20, as the assertions below
    // require.
    static constexpr auto Fields = ListOf(
        FIELD(Category_Byte_1, Cell_Category),
        FIELD(Category_Byte_2, Cell_Flags),
        FIELD(Still_Time, Still_Time),
        FIELD(Command_Number, Cell_Command),
        FIELD(Playback_Time, Playback_Time),
        FIELD(First_VOBU_Start_Sector),
        FIELD(First_ILVU_End_Sector),
        FIELD(Last_VOBU_Start_Sector),
        FIELD(Last_VOBU_End_Sector));
};

// Here the reserved byte comes before Cell_ID, the reverse of CELL_ADDRESS, so Cell_ID is the last
// of the 4 bytes, at 3.
template <>
struct Layout<C_POSI> {
    using Record = C_POSI;
    static constexpr auto Fields = ListOf(
        FIELD(VOB_ID),
        FIELD(Reserved),
        FIELD(Cell_ID));
};

template <>
struct Layout<PGC> {
    using Record = PGC;
    // LayOutPGC in Layout_Chains.h places the variable parts from the counts and offsets in this
    // header, not from the lengths of the vectors; with 2 pre-commands, 1 post-command and no cell
    // commands the command table is 8 + 8 × 3 = 32 bytes and its last byte is 31.
    static constexpr auto Fields = ListOf(
        FIELD(Reserved),
        FIELD(Number_of_Programs),
        FIELD(Number_of_Cells),
        FIELD(Playback_Time, Playback_Time),
        FIELD(Prohibited_User_Operations, User_Operations),
        FIELD(Audio_Stream_Control, Stream_Control),
        FIELD(Subpicture_Stream_Control, Stream_Control),
        FIELD(Next_PGC_Number),
        FIELD(Previous_PGC_Number),
        FIELD(GoUp_PGC_Number),
        // The format keeps the playback mode at 0xA2 and the chain's still
        // time at 0xA3, as libdvdread reads them and dvdauthor writes them;
        // the record's names for the two bytes are the other way round.
        FIELD(Still_Time, Playback_Mode),
        FIELD(Playback_Mode, Still_Time),
        FIELD(Palette),
        FIELD(Offset_of_Command_Table),
        FIELD(Offset_of_Program_Map),
        FIELD(Offset_of_Cell_Playback),
        FIELD(Offset_of_Cell_Position),
        // The command table's header, in the file only when the chain has a
        // command table, right after the chain's header.
        FIELD(Number_of_Pre_Commands),
        FIELD(Number_of_Post_Commands),
        FIELD(Number_of_Cell_Commands),
        FIELD(Command_Table_Last_Byte),
        FIELD(Pre_Commands, Commands),
        FIELD(Post_Commands, Commands),
        FIELD(Cell_Commands, Commands),
        FIELD(Program_Map),
        FIELD(Cell_Playback),
        FIELD(Cell_Position));

    // The chain's own header ends where its command table's header begins.
    static constexpr std::size_t Header_Count = Fields.IndexOf("Number_of_Pre_Commands");
    // OffsetAt gives where that field begins, which the assertion below holds to 236:
    // Offset_of_Cell_Position at 0xEA plus its 2 bytes, so adding or widening a header field fails
    // the build.
    static constexpr std::size_t Header_Size = Fields.OffsetAt(Header_Count);
};

template <>
struct Layout<PGCI_SRP> {
    using Record = PGCI_SRP;
    // Parental_Mask takes bytes 2 and 3, so Offset_of_PGC begins at 4 of the 8 bytes;
    // ChainStartsIn reserves one such pointer per chain after the list's header.
    static constexpr auto Fields = ListOf(
        FIELD(Category_Byte_1, PGC_Category),
        FIELD(Category_Byte_2, PGC_Block),
        FIELD(Parental_Mask, Parental_Mask),
        FIELD(Offset_of_PGC));
};

template <>
struct Layout<PGCI_LU> {
    using Record = PGCI_LU;
    // The count, the reserved word and Last_Byte form the 8-byte fixed part that ChainStartsIn
    // starts from, and it counts the search pointers from Number_of_PGCs; reordering or adding a
    // fixed field here moves every chain's computed start.
    static constexpr auto Fields = ListOf(
        FIELD(Number_of_PGCs),
        FIELD(Reserved),
        FIELD(Last_Byte),
        FIELD(PGC_Search_Pointers),
        FIELD(PGCs));
};

template <>
struct Layout<PGCI_LU_SRP> {
    using Record = PGCI_LU_SRP;
    // Offset_of_Language_Unit lies at 4 and counts from the PGCI_UT's first byte; UnitStartsIn
    // reserves one 8-byte pointer per unit before the units.
    static constexpr auto Fields = ListOf(
        FIELD(Language_Code, Language_Code),
        FIELD(Language_Code_Extension),
        FIELD(Menu_Existence, Menu_Existence),
        FIELD(Offset_of_Language_Unit));
};

template <>
struct Layout<PGCI_UT> {
    using Record = PGCI_UT;
    // UnitStartsIn sizes the search pointers from the length of Language_Units, not from
    // Number_of_Language_Units: with two units, the first one begins at 8 + 2 × 8 = 24.
    static constexpr auto Fields = ListOf(
        FIELD(Number_of_Language_Units),
        FIELD(Reserved),
        FIELD(Last_Byte),
        FIELD(Language_Search_Pointers),
        FIELD(Language_Units));
};

template <>
struct Layout<CELL_ADDRESS> {
    using Record = CELL_ADDRESS;
    // VOB_ID, Cell_ID and the reserved byte take 2 + 1 + 1 bytes, which puts Start_Sector at 4 and
    // Last_Sector at 8 of the 12.
    static constexpr auto Fields = ListOf(
        FIELD(VOB_ID),
        FIELD(Cell_ID),
        FIELD(Reserved),
        FIELD(Start_Sector),
        FIELD(Last_Sector));
};

template <>
struct Layout<C_ADT> {
    using Record = C_ADT;
    static constexpr auto Fields = ListOf(
        FIELD(Number_of_VOBs),
        FIELD(Reserved),
        FIELD(Last_Byte),
        FIELD(Cell_Addresses));
};

template <>
struct Layout<VOBU_ADMAP> {
    using Record = VOBU_ADMAP;
    // The fixed part of this map is Last_Byte alone, 4 bytes rather than the 8-byte table header
    // that the other tables use, so its start sectors follow from offset 4.
    static constexpr auto Fields = ListOf(
        FIELD(Last_Byte),
        FIELD(VOBU_Start_Sectors));
};

template <>
struct Layout<MENU_ATTRIBUTES> {
    using Record = MENU_ATTRIBUTES;
    // Number_of_Subpicture_Streams here is a raw 2-byte run tagged Count_Bytes, where
    // TITLE_SET_ATTRIBUTES has a uint16; the widths 2 + 2 + 64 + 16 + 2 + 6 + 164 add up to 256.
    static constexpr auto Fields = ListOf(
        FIELD(Video_Attributes, Video_Attributes),
        FIELD(Number_of_Audio_Streams),
        FIELD(Audio_Attributes, Audio_Attributes),
        FIELD(Reserved_1),
        FIELD(Number_of_Subpicture_Streams, Count_Bytes),
        FIELD(Subpicture_Attributes, Subpicture_Attributes),
        FIELD(Reserved_2));
};

template <>
struct Layout<TITLE_SET_ATTRIBUTES> {
    using Record = TITLE_SET_ATTRIBUTES;
    // The widths 2 + 2 + 64 + 16 + 2 + 192 + 2 put Multichannel_Extension at 0x118, and its 192
    // bytes plus Reserved_3's 40 end the block at 0x200, which is 512 bytes.
    static constexpr auto Fields = ListOf(
        FIELD(Video_Attributes, Video_Attributes),
        FIELD(Number_of_Audio_Streams),
        FIELD(Audio_Attributes, Audio_Attributes),
        FIELD(Reserved_1),
        FIELD(Number_of_Subpicture_Streams),
        FIELD(Subpicture_Attributes, Subpicture_Attributes),
        FIELD(Reserved_2),
        FIELD(Multichannel_Extension),
        FIELD(Reserved_3));
};

template <>
struct Layout<TMAP> {
    using Record = TMAP;
    // Time_Unit, Reserved and Number_of_Entries fill the 4-byte header, and the 4-byte entries
    // follow it.
    static constexpr auto Fields = ListOf(
        FIELD(Time_Unit),
        FIELD(Reserved),
        FIELD(Number_of_Entries),
        FIELD(Entries));
};

template <>
struct Layout<TXTDT_Item> {
    using Record = TXTDT_Item;
    static constexpr auto Fields = ListOf(
        FIELD(Byte_1),
        FIELD(Byte_2),
        FIELD(Byte_3),
        FIELD(Byte_4));
};

template <>
struct Layout<TXTDT_LU> {
    using Record = TXTDT_LU;
    // The widths 4 + 2 + 2 + 196 put Number_of_Items at 204, and Header_Word_3 closes the 208-byte
    // header before the items.
    static constexpr auto Fields = ListOf(
        FIELD(Last_Byte),
        FIELD(Header_Word_1),
        FIELD(Header_Word_2),
        FIELD(Header_Bytes),
        FIELD(Number_of_Items),
        FIELD(Header_Word_3),
        FIELD(Items),
        FIELD(Text));
};

// ---------------------------------------------------------------------------
// Every list names every member, and gives the format's sizes.

static_assert(Listed<C_PBI>() && Listed<C_POSI>() && Listed<PGC>() && Listed<PGCI_SRP>() && Listed<PGCI_LU>() &&
              Listed<PGCI_LU_SRP>() && Listed<PGCI_UT>() && Listed<CELL_ADDRESS>() && Listed<C_ADT>() &&
              Listed<VOBU_ADMAP>() && Listed<MENU_ATTRIBUTES>() && Listed<TITLE_SET_ATTRIBUTES>() &&
              Listed<TMAP>() && Listed<TXTDT_Item>() && Listed<TXTDT_LU>());

// Whole entries.
static_assert(Fixed_Size<C_PBI> == C_PBI_Size);
static_assert(Fixed_Size<C_POSI> == C_POSI_Size);
static_assert(Fixed_Size<CELL_ADDRESS> == CELL_ADDRESS_Size);
static_assert(Fixed_Size<PGCI_SRP> == PGCI_SRP_Size);
static_assert(Fixed_Size<PGCI_LU_SRP> == PGCI_LU_SRP_Size);
static_assert(Fixed_Size<TXTDT_Item> == TXTDT_Item_Size);
static_assert(Fixed_Size<MENU_ATTRIBUTES> == MENU_ATTRIBUTES_Size);
static_assert(Fixed_Size<TITLE_SET_ATTRIBUTES> == TITLE_SET_ATTRIBUTES_Size);

// Headers, before the variable parts.
static_assert(Layout<PGC>::Header_Size == PGC_Header_Size);
// 244 = 236 + 8, because Fixed_Size counts the command table's header, while LayOutPGC adds that
// header to a chain's size only when Offset_of_Command_Table is non-zero.
static_assert(Fixed_Size<PGC> == PGC_Header_Size + PGC_Command_Table_Header_Size);
// The fixed parts of PGCI_LU and PGCI_UT are the headers that ChainStartsIn and UnitStartsIn place
// before their search pointers.
static_assert(Fixed_Size<PGCI_LU> == Table_Header_Size && Fixed_Size<PGCI_UT> == Table_Header_Size &&
              Fixed_Size<C_ADT> == Table_Header_Size);
static_assert(Fixed_Size<VOBU_ADMAP> == 4);
static_assert(Fixed_Size<TMAP> == TMAP_Header_Size);
static_assert(Fixed_Size<TXTDT_LU> == TXTDT_LU_Header_Size);

// The offsets of the format's tables of fields.
static_assert(OffsetOf(&C_PBI::Playback_Time) == 4 && OffsetOf(&C_PBI::First_VOBU_Start_Sector) == 8 &&
              OffsetOf(&C_PBI::First_ILVU_End_Sector) == 12 && OffsetOf(&C_PBI::Last_VOBU_Start_Sector) == 16 &&
              OffsetOf(&C_PBI::Last_VOBU_End_Sector) == 20);
static_assert(OffsetOf(&C_POSI::Cell_ID) == 3);
static_assert(OffsetOf(&CELL_ADDRESS::Start_Sector) == 4 && OffsetOf(&CELL_ADDRESS::Last_Sector) == 8);
// Between these offsets, the audio control of 8 × 2 bytes and the subpicture control of 32 × 4
// bytes fill 0x0C to 0x9C, and the 16 × 4-byte palette fills 0xA4 to 0xE4.
static_assert(OffsetOf(&PGC::Number_of_Programs) == 0x02 && OffsetOf(&PGC::Playback_Time) == 0x04 &&
              OffsetOf(&PGC::Prohibited_User_Operations) == 0x08 && OffsetOf(&PGC::Audio_Stream_Control) == 0x0C &&
              OffsetOf(&PGC::Subpicture_Stream_Control) == 0x1C && OffsetOf(&PGC::Next_PGC_Number) == 0x9C &&
              OffsetOf(&PGC::Previous_PGC_Number) == 0x9E && OffsetOf(&PGC::GoUp_PGC_Number) == 0xA0 &&
              OffsetOf(&PGC::Still_Time) == 0xA2 && OffsetOf(&PGC::Playback_Mode) == 0xA3 &&
              OffsetOf(&PGC::Palette) == 0xA4 && OffsetOf(&PGC::Offset_of_Command_Table) == 0xE4 &&
              OffsetOf(&PGC::Offset_of_Program_Map) == 0xE6 && OffsetOf(&PGC::Offset_of_Cell_Playback) == 0xE8 &&
              OffsetOf(&PGC::Offset_of_Cell_Position) == 0xEA);
static_assert(OffsetOf(&PGCI_SRP::Offset_of_PGC) == 4 && OffsetOf(&PGCI_LU_SRP::Offset_of_Language_Unit) == 4);
static_assert(OffsetOf(&MENU_ATTRIBUTES::Number_of_Audio_Streams) == 0x02 &&
              OffsetOf(&MENU_ATTRIBUTES::Audio_Attributes) == 0x04 &&
              OffsetOf(&MENU_ATTRIBUTES::Number_of_Subpicture_Streams) == 0x54 &&
              OffsetOf(&MENU_ATTRIBUTES::Subpicture_Attributes) == 0x56 && OffsetOf(&MENU_ATTRIBUTES::Reserved_2) == 0x5C);
static_assert(OffsetOf(&TITLE_SET_ATTRIBUTES::Number_of_Subpicture_Streams) == 0x054 &&
              OffsetOf(&TITLE_SET_ATTRIBUTES::Subpicture_Attributes) == 0x056 &&
              OffsetOf(&TITLE_SET_ATTRIBUTES::Multichannel_Extension) == 0x118 &&
              OffsetOf(&TITLE_SET_ATTRIBUTES::Reserved_3) == 0x1D8);
static_assert(OffsetOf(&TXTDT_LU::Number_of_Items) == 204);

}  // namespace layout

#undef FIELD
#undef TABLE
