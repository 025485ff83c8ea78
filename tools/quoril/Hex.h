// Byte runs as hex text, two lower-case digits a byte.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quoril_tool {

template <typename Run>
std::string ToHex(const Run& Bytes)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string Text;
    Text.reserve(Bytes.size() * 2);
    for (auto Byte : Bytes) {
        const auto Value = static_cast<std::uint8_t>(Byte);
        Text += Digits[Value >> 4];
        Text += Digits[Value & 0x0F];
    }
    return Text;
}

// The bytes Text spells, or nothing when it holds an odd number of digits or
// a character that is not a hex digit (either case).
std::optional<std::vector<std::uint8_t>> FromHex(const std::string& Text);

}  // namespace quoril_tool
