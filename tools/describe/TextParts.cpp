/*
 * Builds the small text pieces the describe library composes: comma-joined parts, prose lists,
 * fixed-width hex and the wording for reserved values.
 */
#include "TextParts.h"

namespace quoril_describe {

std::string JoinParts(const std::vector<std::string>& Parts)
{
    std::string Text;
    for (const std::string& Part : Parts) {
        if (Part.empty()) continue;
        if (!Text.empty()) Text += ", ";
        Text += Part;
    }
    return Text;
}

std::string JoinList(const std::vector<std::string>& Parts, std::string_view Last)
{
    std::string Text;
    for (std::size_t I = 0; I < Parts.size(); ++I) {
        // Only the gap before the last part uses Last, so {"a", "b", "c"} gives "a, b and c";
        // unlike JoinParts, empty parts are kept.
        if (I > 0) Text += I + 1 == Parts.size() ? Last : ", ";
        Text += Parts[I];
    }
    return Text;
}

std::string Hex(std::uint32_t Value, int Digits)
{
    static constexpr char Characters[] = "0123456789abcdef";
    std::string Text(static_cast<std::size_t>(Digits), '0');
    // Digits are filled from the right one nibble at a time, so higher digits beyond Digits are
    // dropped: Hex(0x1234, 2) gives "0x34".
    for (int I = Digits - 1; I >= 0; --I, Value >>= 4) Text[static_cast<std::size_t>(I)] = Characters[Value & 0x0F];
    return "0x" + Text;
}

std::string Reserved(const std::string& Name, unsigned Value)
{
    return Name + " " + std::to_string(Value) + " (reserved)";
}

}  // namespace quoril_describe
