/*
 * Turns the raw category and flag bytes of the video manager and the search pointer tables into
 * short readable phrases. Each public function masks and shifts its byte into fields. Small
 * helpers name the known values, and set bits that carry no meaning are listed as reserved. The
 * pieces then go to JoinParts, and a helper returns an empty string for a field with nothing to
 * report. The functions hold no state and may be called in any order.
 */
#include "Categories.h"

#include <vector>

#include "TextParts.h"

namespace quoril_describe {

namespace {

std::string EntryFlag(std::uint8_t Category_Byte_1)
{
    // Bit 7 alone decides; the callers read the other bits themselves.
    return Category_Byte_1 & 0x80 ? "entry PGC" : "not an entry PGC";
}

std::string MenuType(unsigned Type)
{
    // Indexed by the low nibble of the byte, so values 0 to 15 arrive here; the Type < 8 test
    // keeps the lookup inside the eight entries, and index 1 and every value from 8 up read as
    // reserved.
    static const char* const Menus[8] = {nullptr,           nullptr,      "title menu", "root menu",
                                         "subpicture menu", "audio menu", "angle menu", "chapter menu"};
    // Type 0 gives no menu part, so a plain non-entry chain reads "not an entry PGC".
    if (Type == 0) return {};
    return Type < 8 && Menus[Type] ? Menus[Type] : Reserved("menu type", Type);
}

std::string ReservedBits(unsigned Bits, int Digits)
{
    // Empty when no reserved bit is set, so a well-formed byte adds nothing to the description.
    return Bits == 0 ? std::string() : "reserved bits " + Hex(Bits, Digits);
}

}  // namespace

std::string DescribeRegionMask(std::uint8_t Mask)
{
    std::string Allowed;
    int Count = 0;
    // A clear bit means the region may play: mask 0xF4 leaves bits 0, 1 and 3 clear and reads
    // "regions 1 2 4", while 0xFF leaves Count at 0.
    for (int Region = 1; Region <= 8; ++Region)
        if ((Mask & (1u << (Region - 1))) == 0) {
            Allowed.append(" ").append(std::to_string(Region));
            ++Count;
        }
    if (Count == 0) return "no regions";
    return (Count == 1 ? "region" : "regions") + Allowed;
}

std::string DescribeVTSCategory(std::uint32_t Category)
{
    if (Category == 0) return "unspecified";
    if (Category == 1) return "karaoke";
    return "category " + Hex(Category, 8) + " (reserved)";
}

std::string DescribeMenuExistence(std::uint8_t Flags, MenuDomain Domain)
{
    static const char* const Title_Set_Menus[5] = {"root", "subpicture", "audio", "angle", "chapter"};
    if (Flags == 0) return "no menus";
    std::vector<std::string> Menus;
    // Defined holds the bits that name a menu in this domain; every other set bit is reported as
    // reserved below.
    unsigned Defined = 0;
    if (Domain == MenuDomain::Video_Manager) {
        Defined = 0x80;
        if (Flags & 0x80) Menus.push_back("title");
    } else {
        Defined = 0xF8;
        for (int I = 0; I < 5; ++I)
            if (Flags & (0x80 >> I)) Menus.push_back(Title_Set_Menus[I]);
    }
    // ~Defined also sets bits above 7, so the 0xFF mask keeps the reserved value within the byte:
    // title set flags 0x8B give root (0x80), chapter (0x08) and "reserved bits 0x03".
    return JoinParts({JoinParts(Menus), ReservedBits(Flags & ~Defined & 0xFF, 2)});
}

std::string DescribeMenuPGCCategory(std::uint8_t Category_Byte_1)
{
    return JoinParts(
        {EntryFlag(Category_Byte_1), MenuType(Category_Byte_1 & 0x0F), ReservedBits(Category_Byte_1 & 0x70, 2)});
}

std::string DescribeTitlePGCCategory(std::uint8_t Category_Byte_1)
{
    // Seven bits hold titles 1 to 127; 0 is still printed but marked invalid.
    const unsigned Title = Category_Byte_1 & 0x7F;
    return JoinParts(
        {EntryFlag(Category_Byte_1), "VTS title " + std::to_string(Title) + (Title == 0 ? " (invalid)" : "")});
}

std::string DescribePGCBlock(std::uint8_t Category_Byte_2)
{
    static const char* const Modes[4] = {"not in a block", "first PGC of", "PGC in", "last PGC of"};
    // Mode is bits 7-6 and indexes Modes directly; Type is bits 5-4.
    const unsigned Mode = Category_Byte_2 >> 6, Type = (Category_Byte_2 >> 4) & 3;
    std::string Block;
    if (Mode == 0) {
        Block = Type == 0 ? "not in a block" : "not in a block, " + Reserved("block type", Type);
    } else {
        Block = std::string(Modes[Mode]) + " " +
                (Type == 1 ? "a parental block" : "a block, " + Reserved("block type", Type));
    }
    return JoinParts({Block, ReservedBits(Category_Byte_2 & 0x0F, 2)});
}

std::string DescribeParentalMask(std::uint16_t Mask)
{
    if (Mask == 0) return "none";
    std::string Bits = "parental ID bits";
    // Bits are listed from 0 upward: 0x0009 reads "parental ID bits 0 3".
    for (int Bit = 0; Bit < 16; ++Bit)
        if (Mask & (1u << Bit)) Bits.append(" ").append(std::to_string(Bit));
    return Bits;
}

std::string DescribeTitleType(std::uint8_t Title_Type)
{
    static const char* const Places[4] = {"cell", "pre/post", "button", "title-domain"};
    std::vector<std::string> Where;
    for (int I = 0; I < 4; ++I)
        if (Title_Type & (0x20 >> I)) Where.push_back(Places[I]);
    // Bit 7 is the only bit passed to ReservedBits; the two prohibition flags give empty strings
    // when clear.
    return JoinParts({Title_Type & 0x40 ? "multi-PGC, random or shuffle title" : "one sequential PGC",
                      Where.empty() ? "no jump/link/call" : "jump/link/call in " + JoinList(Where) + " commands",
                      Title_Type & 0x02 ? "chapter search or play prohibited" : "",
                      Title_Type & 0x01 ? "title or time play prohibited" : "", ReservedBits(Title_Type & 0x80, 2)});
}

}  // namespace quoril_describe
