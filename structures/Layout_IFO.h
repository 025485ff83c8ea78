// The fields of the video manager's and the title set's records and of their
// own tables, in file order (see FieldList.h); the tables of each file kind;
// and the format's sizes and header offsets checked against them.
#pragma once

#include <cstddef>
#include <tuple>

#include "Layout_Common.h"
#include "Structure_IFO.h"
#include "FieldMacros.h"

namespace layout {

// ---------------------------------------------------------------------------
// Video manager tables

template <>
struct Layout<TT_SRP> {
    using Record = TT_SRP;
    // Title_Type, Number_of_Angles, Number_of_Chapters and Parental_Mask fill bytes 0 to 5, so
    // VTS_Number and VTS_Title_Number share bytes 6 and 7, and Start_Sector_of_VTS begins at 8, as
    // asserted below.
    static constexpr auto Fields = ListOf(
        FIELD(Title_Type, Title_Type),
        FIELD(Number_of_Angles),
        FIELD(Number_of_Chapters),
        FIELD(Parental_Mask, Parental_Mask),
        FIELD(VTS_Number),
        FIELD(VTS_Title_Number),
        FIELD(Start_Sector_of_VTS));
};

template <>
struct Layout<TT_SRPT> {
    using Record = TT_SRPT;
    // The fixed part is the 8-byte table header asserted below, so the entries of Titles follow
    // from offset 8.
    static constexpr auto Fields = ListOf(
        FIELD(Number_of_Titles),
        FIELD(Reserved),
        FIELD(Last_Byte),
        FIELD(Titles));
};

template <>
struct Layout<PTL_MAIT_SRP> {
    using Record = PTL_MAIT_SRP;
    // The assertion puts Offset_of_PTL_MAI at 2, so Country_Code takes the first two bytes.
    static constexpr auto Fields = ListOf(
        FIELD(Country_Code),
        FIELD(Offset_of_PTL_MAI),
        FIELD(Reserved));
};

template <>
struct Layout<PTL_MAIT> {
    using Record = PTL_MAIT;
    // Here the header's second 16-bit field is a count, Number_of_Title_Sets, where other tables
    // keep a Reserved word; the header is still asserted to be 8 bytes.
    static constexpr auto Fields = ListOf(
        FIELD(Number_of_Countries),
        FIELD(Number_of_Title_Sets),
        FIELD(Last_Byte),
        FIELD(Countries),
        FIELD(PTL_MAIs));
};

template <>
struct Layout<VTS_ATR> {
    using Record = VTS_ATR;
    // After Last_Byte and VTS_Category come the same 256-byte MENU_ATTRIBUTES and 512-byte
    // TITLE_SET_ATTRIBUTES records that a title set's header holds at 0x100 and 0x200.
    static constexpr auto Fields = ListOf(
        FIELD(Last_Byte),
        FIELD(VTS_Category, Category),
        FIELD(Menu_Attributes),
        FIELD(Title_Set_Attributes));
};

template <>
struct Layout<VTS_ATRT> {
    using Record = VTS_ATRT;
    // VTS_ATR_Offsets is listed before VTS_ATRs, so the offsets follow the 8-byte header and the
    // records follow the offsets.
    static constexpr auto Fields = ListOf(
        FIELD(Number_of_Title_Sets),
        FIELD(Reserved),
        FIELD(Last_Byte),
        FIELD(VTS_ATR_Offsets),
        FIELD(VTS_ATRs));
};

template <>
struct Layout<TXTDT_LU_SRP> {
    using Record = TXTDT_LU_SRP;
    static constexpr auto Fields = ListOf(
        FIELD(Language_Code, Language_Code),
        FIELD(Character_Set),
        FIELD(Offset_of_Language_Unit));
};

template <>
struct Layout<TXTDT_MGI> {
    using Record = TXTDT_MGI;
    // Text_Identifier comes before the count, so this header does not follow the 8-byte
    // count-first pattern; its fixed part is asserted to be 20 bytes.
    static constexpr auto Fields = ListOf(
        FIELD(Text_Identifier),
        FIELD(Number_of_Language_Units),
        FIELD(Last_Byte),
        FIELD(Language_Search_Pointers),
        FIELD(Language_Units));
};

// ---------------------------------------------------------------------------
// Video manager

template <>
struct Layout<VMG> {
    using Record = VMG;
    // Reserved_3 is the one byte between Version at 0x021 and Region_Mask at 0x023, and Reserved_4
    // runs from after Region_Mask to Number_of_Volumes at 0x026; both carry Meaning::Category, so
    // the category is read around the region mask. The tables and then their Verdict members
    // follow the header in the same order as Tables<VMG>.
    static constexpr auto Fields = ListOf(
        // VMGI_MAT, bytes 0 to 1023
        FIELD(Identifier),
        FIELD(Last_Sector_of_VMG),
        FIELD(Reserved_1),
        FIELD(Last_Sector_of_VMGI),
        FIELD(Reserved_2),
        FIELD(Version),
        FIELD(Reserved_3, Category),   // the other bytes of the VMG category, which discs use
        FIELD(Region_Mask, Region_Mask),
        FIELD(Reserved_4, Category),
        FIELD(Number_of_Volumes),
        FIELD(Volume_Number),
        FIELD(Side_ID),
        FIELD(Reserved_5),
        FIELD(Number_of_Title_Sets),
        FIELD(Provider_Identifier),
        FIELD(POS_Code),
        FIELD(Reserved_6),
        FIELD(Last_Byte_of_VMGI_MAT),
        FIELD(Start_Byte_of_First_Play_PGC),
        FIELD(Reserved_7),
        FIELD(Start_Sector_of_Menu_VOBS),
        FIELD(Start_Sector_of_TT_SRPT),
        FIELD(Start_Sector_of_VMGM_PGCI_UT),
        FIELD(Start_Sector_of_PTL_MAIT),
        FIELD(Start_Sector_of_VTS_ATRT),
        FIELD(Start_Sector_of_TXTDT_MGI),
        FIELD(Start_Sector_of_VMGM_C_ADT),
        FIELD(Start_Sector_of_VMGM_VOBU_ADMAP),
        FIELD(Reserved_8),
        FIELD(Menu_Attributes),
        FIELD(Reserved_9),
        // From byte 1024
        FIELD(First_Play_PGC),
        FIELD(Bytes_after_First_Play_PGC),
        FIELD(VMG_TT_SRPT),
        FIELD(VMGM_PGCI_UT),
        FIELD(VMG_PTL_MAIT),
        FIELD(VMG_VTS_ATRT),
        FIELD(VMG_TXTDT_MGI),
        FIELD(VMGM_C_ADT),
        FIELD(VMGM_VOBU_ADMAP),
        FIELD(TT_SRPT_OK, Verdict),
        FIELD(VMGM_PGCI_UT_OK, Verdict),
        FIELD(PTL_MAIT_OK, Verdict),
        FIELD(VTS_ATRT_OK, Verdict),
        FIELD(TXTDT_MGI_OK, Verdict),
        FIELD(VMGM_C_ADT_OK, Verdict),
        FIELD(VMGM_VOBU_ADMAP_OK, Verdict),
        FIELD(Last_Byte_Read, Verdict));
};

// Each TABLE entry holds the table's name and member pointers to the table, to the header field
// with its start sector and to its verdict; the seven entries follow the start-sector fields from
// 0x0C4 to 0x0DC, and Start_Sector_of_Menu_VOBS has no entry.
template <>
struct Tables<VMG> {
    using Record = VMG;
    // The entries have different TableEntry types, so class template argument deduction makes this
    // a std::tuple rather than an array; a TABLE line naming a member that VMG lacks fails to
    // compile through its &Record:: pointers.
    static constexpr std::tuple List{
        TABLE(VMG_TT_SRPT, Start_Sector_of_TT_SRPT, TT_SRPT_OK),
        TABLE(VMGM_PGCI_UT, Start_Sector_of_VMGM_PGCI_UT, VMGM_PGCI_UT_OK),
        TABLE(VMG_PTL_MAIT, Start_Sector_of_PTL_MAIT, PTL_MAIT_OK),
        TABLE(VMG_VTS_ATRT, Start_Sector_of_VTS_ATRT, VTS_ATRT_OK),
        TABLE(VMG_TXTDT_MGI, Start_Sector_of_TXTDT_MGI, TXTDT_MGI_OK),
        TABLE(VMGM_C_ADT, Start_Sector_of_VMGM_C_ADT, VMGM_C_ADT_OK),
        TABLE(VMGM_VOBU_ADMAP, Start_Sector_of_VMGM_VOBU_ADMAP, VMGM_VOBU_ADMAP_OK),
    };
};

// ---------------------------------------------------------------------------
// Title set tables

template <>
struct Layout<PTT_SRP> {
    using Record = PTT_SRP;
    static constexpr auto Fields = ListOf(
        FIELD(PGCN),
        FIELD(PGN));
};

template <>
struct Layout<VTS_PTT_SRPT> {
    using Record = VTS_PTT_SRPT;
    // Title_Offsets is listed before Parts, so the per-title offsets follow the 8-byte header and
    // the PTT_SRP entries follow the offsets.
    static constexpr auto Fields = ListOf(
        FIELD(Number_of_Titles),
        FIELD(Reserved),
        FIELD(Last_Byte),
        FIELD(Title_Offsets),
        FIELD(Parts));
};

template <>
struct Layout<VTS_PGCIT> {
    using Record = VTS_PGCIT;
    // The same fields in the same order as PGCI_LU, which lets ChainStartsIn lay out this table's
    // chains too: with 3 chains, the first begins at 8 + 3 × 8 = 32.
    static constexpr auto Fields = ListOf(
        FIELD(Number_of_PGCs),
        FIELD(Reserved),
        FIELD(Last_Byte),
        FIELD(PGC_Search_Pointers),
        FIELD(PGCs));
};

template <>
struct Layout<VTS_TMAPT> {
    using Record = VTS_TMAPT;
    // Number_of_TMAPs, Reserved and Last_Byte form the 8-byte header; TMAP_Offsets and then the
    // TMAPs follow, each TMAP with its own 4-byte header.
    static constexpr auto Fields = ListOf(
        FIELD(Number_of_TMAPs),
        FIELD(Reserved),
        FIELD(Last_Byte),
        FIELD(TMAP_Offsets),
        FIELD(TMAPs));
};

// ---------------------------------------------------------------------------
// Title set

template <>
struct Layout<VTS> {
    using Record = VTS;
    // The start sectors step by 4 from 0x0C0 to 0x0E4, and Reserved_6 begins at 0x400 after the
    // 512-byte TITLE_SET_ATTRIBUTES at 0x200; the tables and their verdicts follow in the order of
    // Tables<VTS>.
    static constexpr auto Fields = ListOf(
        // VTSI_MAT, sector 0
        FIELD(Identifier),
        FIELD(Last_Sector_of_VTS),
        FIELD(Reserved_1),
        FIELD(Last_Sector_of_VTSI),
        FIELD(Reserved_2),
        FIELD(Version),
        FIELD(VTS_Category, Category),
        FIELD(Reserved_3),
        FIELD(Last_Byte_of_VTSI_MAT),
        FIELD(Reserved_4),
        FIELD(Start_Sector_of_Menu_VOBS),
        FIELD(Start_Sector_of_Title_VOBS),
        FIELD(Start_Sector_of_PTT_SRPT),
        FIELD(Start_Sector_of_PGCIT),
        FIELD(Start_Sector_of_VTSM_PGCI_UT),
        FIELD(Start_Sector_of_TMAPT),
        FIELD(Start_Sector_of_VTSM_C_ADT),
        FIELD(Start_Sector_of_VTSM_VOBU_ADMAP),
        FIELD(Start_Sector_of_VTS_C_ADT),
        FIELD(Start_Sector_of_VTS_VOBU_ADMAP),
        FIELD(Reserved_5),
        FIELD(Menu_Attributes),
        FIELD(Title_Set_Attributes),
        FIELD(Reserved_6),
        // The tables
        FIELD(PTT_SRPT),
        FIELD(PGCIT),
        FIELD(VTSM_PGCI_UT),
        FIELD(TMAPT),
        FIELD(VTSM_C_ADT),
        FIELD(VTSM_VOBU_ADMAP),
        FIELD(VTS_C_ADT),
        FIELD(VTS_VOBU_ADMAP),
        FIELD(PTT_SRPT_OK, Verdict),
        FIELD(PGCIT_OK, Verdict),
        FIELD(VTSM_PGCI_UT_OK, Verdict),
        FIELD(TMAPT_OK, Verdict),
        FIELD(VTSM_C_ADT_OK, Verdict),
        FIELD(VTSM_VOBU_ADMAP_OK, Verdict),
        FIELD(VTS_C_ADT_OK, Verdict),
        FIELD(VTS_VOBU_ADMAP_OK, Verdict),
        FIELD(Last_Byte_Read, Verdict));
};

// There are eight entries, one per start sector from 0x0C8 to 0x0E4, while
// Start_Sector_of_Menu_VOBS and Start_Sector_of_Title_VOBS have none; C_ADT and VOBU_ADMAP each
// appear twice, once with the VTSM_ prefix and once with VTS_, each with its own verdict.
template <>
struct Tables<VTS> {
    using Record = VTS;
    // As in Tables<VMG>, each name given to TABLE must be a member of VTS, or the member pointers
    // the macro takes fail to compile.
    static constexpr std::tuple List{
        TABLE(PTT_SRPT, Start_Sector_of_PTT_SRPT, PTT_SRPT_OK),
        TABLE(PGCIT, Start_Sector_of_PGCIT, PGCIT_OK),
        TABLE(VTSM_PGCI_UT, Start_Sector_of_VTSM_PGCI_UT, VTSM_PGCI_UT_OK),
        TABLE(TMAPT, Start_Sector_of_TMAPT, TMAPT_OK),
        TABLE(VTSM_C_ADT, Start_Sector_of_VTSM_C_ADT, VTSM_C_ADT_OK),
        TABLE(VTSM_VOBU_ADMAP, Start_Sector_of_VTSM_VOBU_ADMAP, VTSM_VOBU_ADMAP_OK),
        TABLE(VTS_C_ADT, Start_Sector_of_VTS_C_ADT, VTS_C_ADT_OK),
        TABLE(VTS_VOBU_ADMAP, Start_Sector_of_VTS_VOBU_ADMAP, VTS_VOBU_ADMAP_OK),
    };
};

// ---------------------------------------------------------------------------
// Every list names every member, and gives the format's sizes and offsets.

static_assert(Listed<TT_SRP>() && Listed<TT_SRPT>() && Listed<PTL_MAIT_SRP>() && Listed<PTL_MAIT>() &&
              Listed<VTS_ATR>() && Listed<VTS_ATRT>() && Listed<TXTDT_LU_SRP>() && Listed<TXTDT_MGI>() &&
              Listed<VMG>() && Listed<PTT_SRP>() && Listed<VTS_PTT_SRPT>() && Listed<VTS_PGCIT>() &&
              Listed<VTS_TMAPT>() && Listed<VTS>());

static_assert(Fixed_Size<TT_SRP> == TT_SRP_Size);
static_assert(Fixed_Size<PTL_MAIT_SRP> == PTL_MAIT_SRP_Size);
static_assert(Fixed_Size<VTS_ATR> == VTS_ATR_Size);
static_assert(Fixed_Size<TXTDT_LU_SRP> == TXTDT_LU_SRP_Size);
static_assert(Fixed_Size<PTT_SRP> == PTT_SRP_Size);
// All six share the 8-byte count, second-word and Last_Byte header, which ChainStartsIn relies on
// for VTS_PGCIT.
static_assert(Fixed_Size<TT_SRPT> == Table_Header_Size && Fixed_Size<PTL_MAIT> == Table_Header_Size &&
              Fixed_Size<VTS_ATRT> == Table_Header_Size && Fixed_Size<VTS_PTT_SRPT> == Table_Header_Size &&
              Fixed_Size<VTS_PGCIT> == Table_Header_Size && Fixed_Size<VTS_TMAPT> == Table_Header_Size);
static_assert(Fixed_Size<TXTDT_MGI> == 20);   // the text identifier, the count and Last_Byte
static_assert(OffsetOf(&PTL_MAIT_SRP::Offset_of_PTL_MAI) == 2);
static_assert(OffsetOf(&TT_SRP::VTS_Number) == 6 && OffsetOf(&TT_SRP::Start_Sector_of_VTS) == 8);

// VMGI_MAT: the header of the video manager, 1024 bytes, then the first-play PGC.
static_assert(Fixed_Size<VMG> == 0x400);
// The start sectors step by 4 from 0x0C0, which leaves 0x0E0 to 0x100 for Reserved_8;
// Menu_Attributes at 0x100 and Reserved_9 at 0x200 leave exactly the 256 bytes of MENU_ATTRIBUTES.
static_assert(OffsetOf(&VMG::Last_Sector_of_VMG) == 0x00C && OffsetOf(&VMG::Last_Sector_of_VMGI) == 0x01C &&
              OffsetOf(&VMG::Version) == 0x021 && OffsetOf(&VMG::Region_Mask) == 0x023 &&
              OffsetOf(&VMG::Number_of_Volumes) == 0x026 && OffsetOf(&VMG::Side_ID) == 0x02A &&
              OffsetOf(&VMG::Number_of_Title_Sets) == 0x03E && OffsetOf(&VMG::Provider_Identifier) == 0x040 &&
              OffsetOf(&VMG::POS_Code) == 0x060 && OffsetOf(&VMG::Last_Byte_of_VMGI_MAT) == 0x080 &&
              OffsetOf(&VMG::Start_Byte_of_First_Play_PGC) == 0x084 &&
              OffsetOf(&VMG::Start_Sector_of_Menu_VOBS) == 0x0C0 && OffsetOf(&VMG::Start_Sector_of_TT_SRPT) == 0x0C4 &&
              OffsetOf(&VMG::Start_Sector_of_VMGM_PGCI_UT) == 0x0C8 &&
              OffsetOf(&VMG::Start_Sector_of_PTL_MAIT) == 0x0CC && OffsetOf(&VMG::Start_Sector_of_VTS_ATRT) == 0x0D0 &&
              OffsetOf(&VMG::Start_Sector_of_TXTDT_MGI) == 0x0D4 &&
              OffsetOf(&VMG::Start_Sector_of_VMGM_C_ADT) == 0x0D8 &&
              OffsetOf(&VMG::Start_Sector_of_VMGM_VOBU_ADMAP) == 0x0DC && OffsetOf(&VMG::Menu_Attributes) == 0x100 &&
              OffsetOf(&VMG::Reserved_9) == 0x200);

// VTSI_MAT: the header of a title set, the whole of sector 0.
static_assert(Fixed_Size<VTS> == Sector_Size);
// VTS_Category lies at 0x022, right after the one-byte Version, and Title_Set_Attributes spans
// 0x200 to 0x400, where Reserved_6 takes the rest of the sector.
static_assert(OffsetOf(&VTS::Last_Sector_of_VTS) == 0x00C && OffsetOf(&VTS::Last_Sector_of_VTSI) == 0x01C &&
              OffsetOf(&VTS::Version) == 0x021 && OffsetOf(&VTS::VTS_Category) == 0x022 &&
              OffsetOf(&VTS::Last_Byte_of_VTSI_MAT) == 0x080 && OffsetOf(&VTS::Start_Sector_of_Menu_VOBS) == 0x0C0 &&
              OffsetOf(&VTS::Start_Sector_of_Title_VOBS) == 0x0C4 && OffsetOf(&VTS::Start_Sector_of_PTT_SRPT) == 0x0C8 &&
              OffsetOf(&VTS::Start_Sector_of_PGCIT) == 0x0CC && OffsetOf(&VTS::Start_Sector_of_VTSM_PGCI_UT) == 0x0D0 &&
              OffsetOf(&VTS::Start_Sector_of_TMAPT) == 0x0D4 && OffsetOf(&VTS::Start_Sector_of_VTSM_C_ADT) == 0x0D8 &&
              OffsetOf(&VTS::Start_Sector_of_VTSM_VOBU_ADMAP) == 0x0DC &&
              OffsetOf(&VTS::Start_Sector_of_VTS_C_ADT) == 0x0E0 &&
              OffsetOf(&VTS::Start_Sector_of_VTS_VOBU_ADMAP) == 0x0E4 && OffsetOf(&VTS::Menu_Attributes) == 0x100 &&
              OffsetOf(&VTS::Title_Set_Attributes) == 0x200 && OffsetOf(&VTS::Reserved_6) == 0x400);

}  // namespace layout

#undef FIELD
#undef TABLE
