// The category and flag fields of search pointers, cells and the video
// manager, and the program chain's playback fields and stream controls.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Categories.h"
#include "CellPlayback.h"
#include "ProgramChain.h"

using namespace quoril_describe;

namespace {

// Raw goes to the describer under test; Text is the exact string it must return.
template <typename Value>
struct Case {
    Value Raw;
    std::string Text;
};

// Checks every row with EXPECT_EQ, so one bad row does not hide the rest; Raw is cast to
// std::uint64_t for the hex message so that a std::uint8_t prints as a number, which limits Value
// to integer types.
template <typename Value, typename Describe>
void ExpectAll(const std::vector<Case<Value>>& Cases, Describe Function)
{
    for (const Case<Value>& Each : Cases)
        EXPECT_EQ(Function(Each.Raw), Each.Text) << "value 0x" << std::hex << static_cast<std::uint64_t>(Each.Raw);
}

TEST(RegionMask, ListsTheRegionsThatMayPlay)
{
    // A set bit bars a region, bit N-1 for region N: 0xF4 is 11110100, whose clear bits 0, 1 and 3
    // give regions 1 2 4.
    ExpectAll<std::uint8_t>({{0x00, "regions 1 2 3 4 5 6 7 8"},
                             {0xF4, "regions 1 2 4"},
                             {0xFE, "region 1"},
                             {0x7F, "region 8"},
                             {0xFF, "no regions"}},
                            DescribeRegionMask);
}

TEST(VTSCategory, UnspecifiedKaraokeOrReserved)
{
    // Only 0 and 1 have names; every other value prints as eight hex digits, high or low bits
    // alike.
    ExpectAll<std::uint32_t>({{0, "unspecified"},
                              {1, "karaoke"},
                              {2, "category 0x00000002 (reserved)"},
                              {0x01000000, "category 0x01000000 (reserved)"}},
                             DescribeVTSCategory);
}

TEST(MenuExistence, TitleSetMenus)
{
    // Bits 7 to 3 each name a menu, high bit first; the low three bits are reserved and printed as
    // a mask after the names, as 0x81 shows.
    ExpectAll<std::uint8_t>({{0x00, "no menus"},
                             {0x80, "root"},
                             {0x40, "subpicture"},
                             {0x20, "audio"},
                             {0x10, "angle"},
                             {0x08, "chapter"},
                             {0x88, "root, chapter"},
                             {0xF8, "root, subpicture, audio, angle, chapter"},
                             {0x07, "reserved bits 0x07"},
                             {0x81, "root, reserved bits 0x01"}},
                            [](std::uint8_t Flags) { return DescribeMenuExistence(Flags, MenuDomain::Title_Set); });
}

TEST(MenuExistence, VideoManagerHasOnlyTheTitleMenu)
{
    // In the video manager only bit 7, the title menu, is known; bit 3, a chapter menu in a title
    // set, here falls among the reserved bits.
    ExpectAll<std::uint8_t>(
        {{0x00, "no menus"}, {0x80, "title"}, {0x88, "title, reserved bits 0x08"}, {0x40, "reserved bits 0x40"}},
        [](std::uint8_t Flags) { return DescribeMenuExistence(Flags, MenuDomain::Video_Manager); });
}

TEST(PGCCategory, MenuLanguageUnits)
{
    // Bit 7 marks the entry PGC, the low nibble is the menu type (2 to 7 named) and bits 6 to 4
    // are reserved, so 0xF3 keeps 0x70; the type is read even with bit 7 clear.
    ExpectAll<std::uint8_t>({{0x00, "not an entry PGC"},
                             {0x82, "entry PGC, title menu"},
                             {0x83, "entry PGC, root menu"},
                             {0x84, "entry PGC, subpicture menu"},
                             {0x85, "entry PGC, audio menu"},
                             {0x86, "entry PGC, angle menu"},
                             {0x87, "entry PGC, chapter menu"},
                             {0x81, "entry PGC, menu type 1 (reserved)"},
                             {0x88, "entry PGC, menu type 8 (reserved)"},
                             {0x8F, "entry PGC, menu type 15 (reserved)"},
                             {0x03, "not an entry PGC, root menu"},
                             {0xF3, "entry PGC, root menu, reserved bits 0x70"}},
                            DescribeMenuPGCCategory);
}

TEST(PGCCategory, TitleSetPGCIT)
{
    // The low seven bits are the VTS title number: 0xE3 less 0x80 is 0x63, title 99, and zero is
    // flagged invalid.
    ExpectAll<std::uint8_t>({{0x81, "entry PGC, VTS title 1"},
                             {0x02, "not an entry PGC, VTS title 2"},
                             {0xE3, "entry PGC, VTS title 99"},
                             {0xFF, "entry PGC, VTS title 127"},
                             {0x80, "entry PGC, VTS title 0 (invalid)"}},
                            DescribeTitlePGCCategory);
}

TEST(PGCCategory, BlockByte)
{
    // Bits 7-6 give the place in a block, bits 5-4 the type (1 is parental) and bits 3-0 are
    // reserved; 0x50 is first, type 1. Outside a block a nonzero type is still reported, as 0x10
    // shows.
    ExpectAll<std::uint8_t>({{0x00, "not in a block"},
                             {0x50, "first PGC of a parental block"},
                             {0x90, "PGC in a parental block"},
                             {0xD0, "last PGC of a parental block"},
                             {0x40, "first PGC of a block, block type 0 (reserved)"},
                             {0x60, "first PGC of a block, block type 2 (reserved)"},
                             {0x70, "first PGC of a block, block type 3 (reserved)"},
                             {0x10, "not in a block, block type 1 (reserved)"},
                             {0x05, "not in a block, reserved bits 0x05"}},
                            DescribePGCBlock);
}

TEST(ParentalMask, SetBits)
{
    // Set bits are listed by index from 0 upward: 0x8009 has bits 0, 3 and 15.
    ExpectAll<std::uint16_t>({{0x0000, "none"}, {0x0001, "parental ID bits 0"}, {0x8009, "parental ID bits 0 3 15"}},
                             DescribeParentalMask);
}

TEST(TitleType, SequenceCommandsAndOperations)
{
    // Bit 6 picks multi-PGC; bits 5 to 2 name where jump/link/call commands sit, joined with
    // commas and a final and, as 0x18 shows; bits 1 and 0 add prohibitions and bit 7 is reserved.
    ExpectAll<std::uint8_t>(
        {{0x00, "one sequential PGC, no jump/link/call"},
         {0x3C, "one sequential PGC, jump/link/call in cell, pre/post, button and title-domain commands"},
         {0x40, "multi-PGC, random or shuffle title, no jump/link/call"},
         {0x20, "one sequential PGC, jump/link/call in cell commands"},
         {0x10, "one sequential PGC, jump/link/call in pre/post commands"},
         {0x08, "one sequential PGC, jump/link/call in button commands"},
         {0x04, "one sequential PGC, jump/link/call in title-domain commands"},
         {0x18, "one sequential PGC, jump/link/call in pre/post and button commands"},
         {0x02, "one sequential PGC, no jump/link/call, chapter search or play prohibited"},
         {0x01, "one sequential PGC, no jump/link/call, title or time play prohibited"},
         {0x80, "one sequential PGC, no jump/link/call, reserved bits 0x80"}},
        DescribeTitleType);
}

TEST(CellCategory, BlocksAndFlags)
{
    // Bits 7-4 follow the PGC block layout with type 1 named angle, and bits 3-0 are one flag
    // each: 0x5D is first, angle, then bits 3, 2 and 0. Unlike the PGC byte, type 0 inside a block
    // (0x40) goes unmentioned.
    ExpectAll<std::uint8_t>(
        {{0x00, "not in a block"},
         {0x50, "first cell of an angle block"},
         {0x90, "cell in an angle block"},
         {0xD0, "last cell of an angle block"},
         {0x40, "first cell of a block"},
         {0xA0, "cell in a block, block type 2 (reserved)"},
         {0x30, "not in a block, block type 3 (reserved)"},
         {0x08, "not in a block, seamless playback"},
         {0x04, "not in a block, interleaved"},
         {0x02, "not in a block, STC discontinuity"},
         {0x01, "not in a block, seamless angle change"},
         {0x5D, "first cell of an angle block, seamless playback, interleaved, seamless angle change"}},
        DescribeCellCategoryByte1);
    // Bit 6 is still after each VOBU, bit 5 restricted, a nonzero low value the karaoke cell type
    // and bit 7 reserved.
    ExpectAll<std::uint8_t>({{0x00, "continuous"},
                             {0x40, "still after each VOBU"},
                             {0x20, "continuous, restricted"},
                             {0x60, "still after each VOBU, restricted"},
                             {0x05, "continuous, karaoke cell type 5"},
                             {0x80, "continuous, reserved bit 7 set"}},
                            DescribeCellCategoryByte2);
    ExpectAll<std::uint8_t>({{0, "none"}, {1, "cell command 1"}, {255, "cell command 255"}}, DescribeCellCommandNumber);
}

TEST(ProgramChain, PlaybackModeAndStillTime)
{
    // Zero alone is sequential; otherwise bit 7 picks shuffle over random and the low seven bits
    // plus one count the programs, so 0xFF is 0x7F + 1, 128.
    ExpectAll<std::uint8_t>({{0x00, "sequential"},
                             {0x01, "random, 2 programs"},
                             {0x02, "random, 3 programs"},
                             {0x80, "shuffle, 1 program"},
                             {0x82, "shuffle, 3 programs"},
                             {0xFF, "shuffle, 128 programs"}},
                            DescribePlaybackMode);
    // Only 255 is infinite; 1 to 254 are seconds.
    ExpectAll<std::uint8_t>({{0, "none"}, {1, "1 s"}, {3, "3 s"}, {254, "254 s"}, {255, "infinite"}},
                            DescribeStillTime);
}

TEST(ProgramChain, AudioStreamControl)
{
    // The first byte is the high one: bit 7 marks availability, bits 2-0 the stream and the rest a
    // reserved mask; with bit 7 clear the stream bits count as reserved, so {0x02, 0x00} gives
    // 0x0200.
    const std::vector<std::pair<std::array<std::uint8_t, 2>, std::string>> Cases{
        {{0x00, 0x00}, "not available"},
        {{0x80, 0x00}, "available, stream 0"},
        {{0x87, 0x00}, "available, stream 7"},
        {{0x81, 0x00}, "available, stream 1"},
        {{0x88, 0x00}, "available, stream 0, reserved bits 0x0800"},
        {{0x82, 0x01}, "available, stream 2, reserved bits 0x0001"},
        {{0x02, 0x00}, "not available, reserved bits 0x0200"},
    };
    // Arrays cannot take ExpectAll's cast to std::uint64_t, so these rows get their own loop.
    for (const auto& [Entry, Text] : Cases) EXPECT_EQ(DescribeAudioStreamControl(Entry), Text);
}

TEST(ProgramChain, SubpictureStreamControl)
{
    // Byte 0 holds availability and the 4:3 stream, bytes 1 to 3 the wide, letterbox and pan-scan
    // streams, each in the five low bits; leftovers form a 32-bit mask with byte 0 highest, {0xA0,
    // 0x20, ...} giving 0x20200000.
    const std::vector<std::pair<std::array<std::uint8_t, 4>, std::string>> Cases{
        {{0x00, 0x00, 0x00, 0x00}, "not available"},
        {{0x80, 0x00, 0x00, 0x00}, "available, 4:3 0, wide 0, letterbox 0, pan-scan 0"},
        {{0x80, 0x01, 0x02, 0x03}, "available, 4:3 0, wide 1, letterbox 2, pan-scan 3"},
        {{0x9F, 0x1F, 0x1F, 0x1F}, "available, 4:3 31, wide 31, letterbox 31, pan-scan 31"},
        {{0xA0, 0x20, 0x00, 0x00}, "available, 4:3 0, wide 0, letterbox 0, pan-scan 0, reserved bits 0x20200000"},
        {{0x01, 0x00, 0x00, 0x00}, "not available, reserved bits 0x01000000"},
    };
    for (const auto& [Entry, Text] : Cases) EXPECT_EQ(DescribeSubpictureStreamControl(Entry), Text);
}

}  // namespace
