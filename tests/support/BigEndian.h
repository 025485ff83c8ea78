// Big-endian numbers in the bytes of a file, as the tests read and change
// them; every access is bounds-checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quoril_test {

inline std::uint16_t Get16(const std::vector<std::uint8_t>& File, std::size_t At)
{
    return static_cast<std::uint16_t>(File.at(At) << 8 | File.at(At + 1));
}

inline std::uint32_t Get32(const std::vector<std::uint8_t>& File, std::size_t At)
{
    return std::uint32_t{Get16(File, At)} << 16 | Get16(File, At + 2);
}

inline void Put16(std::vector<std::uint8_t>& File, std::size_t At, std::uint16_t Value)
{
    File.at(At) = static_cast<std::uint8_t>(Value >> 8);
    File.at(At + 1) = static_cast<std::uint8_t>(Value);
}

inline void Put32(std::vector<std::uint8_t>& File, std::size_t At, std::uint32_t Value)
{
    Put16(File, At, static_cast<std::uint16_t>(Value >> 16));
    Put16(File, At + 2, static_cast<std::uint16_t>(Value));
}

}  // namespace quoril_test
