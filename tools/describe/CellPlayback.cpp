/*
 * Turns the two category bytes and the command number of a cell's playback record into readable
 * phrases, splitting each byte with masks and joining the pieces with JoinParts. Category byte 1
 * takes its masks from cell_category and passes its block fields to CellBlock.
 */
#include "CellPlayback.h"

#include "TextParts.h"
#include "structures/Structure_Common.h"

namespace quoril_describe {

namespace {

std::string CellBlock(unsigned Mode, unsigned Type)
{
    static const char* const Modes[4] = {"not in a block", "first cell of", "cell in", "last cell of"};
    // Only type 1 is named as an angle block; type 0 inside a block is plain "a block", and 2 or 3
    // are reported as reserved.
    const std::string Kind = Type == 1   ? "an angle block"
                             : Type == 0 ? "a block"
                                         : "a block, " + Reserved("block type", Type);
    // Outside a block a nonzero type is still reported, so the reserved value is not lost.
    if (Mode == 0) return Type == 0 ? "not in a block" : "not in a block, " + Reserved("block type", Type);
    return std::string(Modes[Mode]) + " " + Kind;
}

}  // namespace

std::string DescribeCellCategoryByte1(std::uint8_t Category_Byte_1)
{
    using namespace cell_category;
    // The shifts by 6 and 4 bring the masked mode and type down to 0-3 for CellBlock's table.
    return JoinParts({CellBlock((Category_Byte_1 & Block_Mode) >> 6, (Category_Byte_1 & Block_Type) >> 4),
                      Category_Byte_1 & Seamless_Playback ? "seamless playback" : "",
                      Category_Byte_1 & Interleaved ? "interleaved" : "",
                      Category_Byte_1 & STC_Discontinuity ? "STC discontinuity" : "",
                      Category_Byte_1 & Seamless_Angle ? "seamless angle change" : ""});
}

std::string DescribeCellCategoryByte2(std::uint8_t Category_Byte_2)
{
    // Five bits give 0 to 31; 0 means no karaoke type and is left out.
    const unsigned Cell_Type = Category_Byte_2 & 0x1F;
    return JoinParts({Category_Byte_2 & 0x40 ? "still after each VOBU" : "continuous",
                      Category_Byte_2 & 0x20 ? "restricted" : "",
                      Cell_Type != 0 ? "karaoke cell type " + std::to_string(Cell_Type) : "",
                      Category_Byte_2 & 0x80 ? "reserved bit 7 set" : ""});
}

std::string DescribeCellCommandNumber(std::uint8_t Command_Number)
{
    return Command_Number == 0 ? "none" : "cell command " + std::to_string(Command_Number);
}

}  // namespace quoril_describe
