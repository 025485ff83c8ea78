/*
 * Parses hex text back into bytes, accepting either letter case, and rejects the whole text on any
 * fault.
 */
#include "Hex.h"

namespace quoril_tool {

namespace {
int DigitValue(char C)
{
    if (C >= '0' && C <= '9') return C - '0';
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    if (C >= 'A' && C <= 'F') return C - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<std::vector<std::uint8_t>> FromHex(const std::string& Text)
{
    // An odd length is turned down first, so Text[I + 1] is always in range.
    if (Text.size() % 2 != 0) return std::nullopt;
    std::vector<std::uint8_t> Bytes;
    Bytes.reserve(Text.size() / 2);
    for (std::size_t I = 0; I < Text.size(); I += 2) {
        const int High = DigitValue(Text[I]), Low = DigitValue(Text[I + 1]);
        if (High < 0 || Low < 0) return std::nullopt;
        // For example, "3F" gives 3 * 16 + 15 = 63.
        Bytes.push_back(static_cast<std::uint8_t>(High * 16 + Low));
    }
    return Bytes;
}

}  // namespace quoril_tool
