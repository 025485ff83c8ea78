// Whole sectors of files and information files.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quoril_tool {

constexpr std::int64_t Sector_Size = 2048;

// The sectors a file of Bytes bytes takes on the disc (the last one partly used).
inline std::int64_t SectorsOfBytes(std::int64_t Bytes) { return (Bytes + Sector_Size - 1) / Sector_Size; }

// Extends Bytes with zero bytes to Sectors whole sectors; a longer file is kept.
inline void PadToSectors(std::vector<std::uint8_t>& Bytes, std::int64_t Sectors)
{
    if (static_cast<std::int64_t>(Bytes.size()) < Sectors * Sector_Size)
        Bytes.resize(static_cast<std::size_t>(Sectors * Sector_Size), 0);
}

}  // namespace quoril_tool
