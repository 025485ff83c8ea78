// Language codes: the ISO 639-1 names, codes that name no language, and
// values that are not two letters.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Languages.h"

using namespace quoril_describe;

namespace {

std::uint16_t Code(char First, char Second)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(First) << 8 | static_cast<unsigned char>(Second));
}

TEST(Languages, TwoLettersReadWithTheirEnglishName)
{
    const std::vector<std::pair<std::uint16_t, std::string>> Cases{
        {Code('e', 'n'), "en (English)"},
        {Code('d', 'e'), "de (German)"},
        {Code('f', 'r'), "fr (French)"},
        {Code('j', 'a'), "ja (Japanese)"},
        {Code('z', 'h'), "zh (Chinese)"},
        {Code('a', 'a'), "aa (Afar)"},     // the table's first entry
        {Code('z', 'u'), "zu (Zulu)"},     // and its last
        {Code('i', 'w'), "iw (Hebrew)"},   // withdrawn codes that discs still carry
        {Code('j', 'i'), "ji (Yiddish)"},
        {Code('E', 'N'), "EN (English)"},   // upper case, shown as stored
        {Code('x', 'x'), "xx (unknown language)"},
        {Code('q', 'a'), "qa (unknown language)"},
        {0x0000, "0x0000"},
        {0xFFFF, "0xffff"},
        {Code('e', ' '), "0x6520"},
        {Code('1', '2'), "0x3132"},
        {Code('e', '\0'), "0x6500"},
    };
    for (const auto& [Raw, Text] : Cases) EXPECT_EQ(DescribeLanguageCode(Raw), Text) << "code 0x" << std::hex << Raw;
}

TEST(Languages, NamesAreFoundOnlyForWholeLowerCaseCodes)
{
    EXPECT_EQ(LanguageName("nl"), "Dutch");
    EXPECT_EQ(LanguageName("no"), "Norwegian");
    EXPECT_TRUE(LanguageName("NL").empty());
    EXPECT_TRUE(LanguageName("n").empty());
    EXPECT_TRUE(LanguageName("nld").empty());
    EXPECT_TRUE(LanguageName("").empty());
    EXPECT_TRUE(LanguageName("zz").empty());
}

}  // namespace
