// The category and flag fields of the video manager and of the search
// pointer tables: the region mask, VTS_Category, the menus a language unit
// holds, the categories of PGC search pointers in menu language units and in
// a title set's PGCIT, their parental masks, and the title type of a title
// search pointer.
#pragma once

#include <cstdint>
#include <string>

namespace quoril_describe {

// VMG.Region_Mask, bit n-1 set when players of region n may not play the
// disc, as the regions that may: "regions 1 2 4", "region 2"; "no regions"
// when every bit is set.
std::string DescribeRegionMask(std::uint8_t Mask);

// VTS_Category of a title set or of its VTS_ATR: 0 "unspecified",
// 1 "karaoke", anything else "category 0x00000002 (reserved)".
std::string DescribeVTSCategory(std::uint32_t Category);

// Which menu domain a language unit belongs to: the video manager's
// (VMGM_PGCI_UT) or a title set's (VTSM_PGCI_UT).
enum class MenuDomain { Video_Manager, Title_Set };

// PGCI_LU_SRP.Menu_Existence: the menus the unit holds, "root, chapter".
// In the video manager only bit 7 is defined, the title menu; in a title set
// bits 7-3 are the root, subpicture, audio, angle and chapter menus. Other
// bits read "reserved bits 0x07"; no bit "no menus".
std::string DescribeMenuExistence(std::uint8_t Flags, MenuDomain Domain);

// PGCI_SRP.Category_Byte_1 of a chain in a menu language unit: bit 7 the
// entry flag, bits 3-0 the menu the entry chain is (2 title, 3 root,
// 4 subpicture, 5 audio, 6 angle, 7 chapter); "entry PGC, root menu",
// "not an entry PGC". Bits 6-4 are reserved.
std::string DescribeMenuPGCCategory(std::uint8_t Category_Byte_1);

// PGCI_SRP.Category_Byte_1 of a chain in a title set's PGCIT: bit 7 the
// entry flag (set on the chain a title starts with), bits 6-0 the VTS title
// number: "entry PGC, VTS title 2", "not an entry PGC, VTS title 2".
std::string DescribeTitlePGCCategory(std::uint8_t Category_Byte_1);

// PGCI_SRP.Category_Byte_2: bits 7-6 the block mode (not in a block, first,
// in, last PGC of the block) and bits 5-4 the block type (1 parental block);
// "not in a block", "first PGC of a parental block". Bits 3-0 are reserved.
// In menu language units the byte is reserved and holds 0.
std::string DescribePGCBlock(std::uint8_t Category_Byte_2);

// PGCI_SRP.Parental_Mask or TT_SRP.Parental_Mask: "none", or the set bits,
// "parental ID bits 0 3".
std::string DescribeParentalMask(std::uint16_t Mask);

// TT_SRP.Title_Type: bit 6 clear for a title of one sequential PGC, set for
// a title of several chains or of random or shuffle play; bits 5-2
// the places that hold jump, link or call commands (cell, pre/post, button
// and title-domain commands); bits 1 and 0 the user operations the title
// forbids (chapter search or play, title or time play). E.g.
// "one sequential PGC, jump/link/call in cell, pre/post, button and
// title-domain commands".
std::string DescribeTitleType(std::uint8_t Title_Type);

}  // namespace quoril_describe
