// The small pieces every description is built from: the parts of one line
// joined with ", ", numbers in hex, and the wording for a value that the
// format reserves. Internal to the describe library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quoril_describe {

// The parts joined with ", ", empty parts left out.
std::string JoinParts(const std::vector<std::string>& Parts);

// The parts joined as a list in prose: "a", "a and b", "a, b and c"; Last
// joins the last two (" or " for alternatives).
std::string JoinList(const std::vector<std::string>& Parts, std::string_view Last = " and ");

// Value as "0x" and Digits lower-case hex digits.
std::string Hex(std::uint32_t Value, int Digits);

// "<Name> <Value> (reserved)", for a field value the format does not define.
std::string Reserved(const std::string& Name, unsigned Value);

}  // namespace quoril_describe
