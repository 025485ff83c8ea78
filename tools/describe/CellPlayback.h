// The category bytes and command number of a cell's playback information
// (C_PBI). Its still time reads as a chain's does: DescribeStillTime in
// ProgramChain.h.
#pragma once

#include <cstdint>
#include <string>

namespace quoril_describe {

// C_PBI.Category_Byte_1: bits 7-6 the block mode (not in a block, first
// cell, cell in, last cell of the block), bits 5-4 the block type (1 angle
// block), then the flags seamless playback (bit 3), interleaved (bit 2), STC
// discontinuity (bit 1) and seamless angle change (bit 0). E.g.
// "first cell of an angle block, seamless playback, interleaved".
std::string DescribeCellCategoryByte1(std::uint8_t Category_Byte_1);

// C_PBI.Category_Byte_2: the cell playback mode of bit 6 ("continuous", or
// "still after each VOBU"), "restricted" for the access restriction flag of
// bit 5, and the karaoke cell type of bits 4-0 when nonzero. Bit 7 is
// reserved.
std::string DescribeCellCategoryByte2(std::uint8_t Category_Byte_2);

// C_PBI.Command_Number: "none", or "cell command 3", the 1-based entry of the
// chain's cell commands that runs when the cell ends.
std::string DescribeCellCommandNumber(std::uint8_t Command_Number);

}  // namespace quoril_describe
