/*
 * Turns a program chain's prohibited-operations mask into prose. Each of the low 25 bits is looked
 * up in a name table by bit number, a full set of them collapses to "all", and any higher bits are
 * reported together as one hex value.
 */
#include "UserOperations.h"

#include <array>
#include <vector>

#include "TextParts.h"

namespace quoril_describe {

namespace {

// The user operations by bit number.
constexpr std::array<const char*, 25> Operations{"title or time play",
                                                 "chapter search or play",
                                                 "title play",
                                                 "stop",
                                                 "go up",
                                                 "time or chapter search",
                                                 "prev or top PG search",
                                                 "next PG search",
                                                 "forward scan",
                                                 "backward scan",
                                                 "title menu call",
                                                 "root menu call",
                                                 "subpicture menu call",
                                                 "audio menu call",
                                                 "angle menu call",
                                                 "chapter menu call",
                                                 "resume",
                                                 "button select or activate",
                                                 "still off",
                                                 "pause on",
                                                 "audio stream change",
                                                 "subpicture stream change",
                                                 "angle change",
                                                 "karaoke audio mix change",
                                                 "video presentation mode change"};

// The mask of the 25 defined bits, 0x01FFFFFF; it follows the table's size, so adding a name
// widens it.
constexpr std::uint32_t All_Operations = (1u << Operations.size()) - 1;

}  // namespace

std::string DescribeProhibitedUserOperations(std::uint32_t Mask)
{
    if (Mask == 0) return "none";
    std::vector<std::string> Parts;
    // Only the 25 defined bits decide "all"; reserved bits set alongside are still listed after
    // it, so 0xFFFFFFFF reads "all, reserved bits 0xfe000000".
    if ((Mask & All_Operations) == All_Operations) {
        Parts.push_back("all");
    } else {
        // Names are appended in bit order, bit 0 first, which fixes the order of the output.
        for (std::size_t Bit = 0; Bit < Operations.size(); ++Bit)
            if (Mask & (1u << Bit)) Parts.push_back(Operations[Bit]);
    }
    if (Mask & ~All_Operations) Parts.push_back("reserved bits " + Hex(Mask & ~All_Operations, 8));
    return JoinParts(Parts);
}

}  // namespace quoril_describe
