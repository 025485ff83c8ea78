// Playback times and the prohibited user operations of a program chain.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "PlaybackTime.h"
#include "UserOperations.h"

using namespace quoril_describe;

namespace {

// One raw 32-bit field and the exact text its describe function must give for it.
struct Case {
    std::uint32_t Value;
    std::string Text;
};

// Works with any callable that takes a 32-bit value and returns something comparable with
// std::string.
template <typename Describe>
void ExpectAll(const std::vector<Case>& Cases, Describe Function)
{
    // EXPECT_EQ keeps going after a mismatch, so one run reports every failing case, each tagged
    // with its value in hex.
    for (const Case& Each : Cases) EXPECT_EQ(Function(Each.Value), Each.Text) << "value 0x" << std::hex << Each.Value;
}

TEST(PlaybackTime, BCDWithTheFrameRateOfItsTopBits)
{
    // Hours, minutes and seconds are one BCD byte each, and the last byte holds the frame rate
    // code in its top two bits with BCD frames in the low six. For example, 0x000002E9 ends in
    // 0xE9 = 11 101001: code 3 gives 29.97 fps and 0x29 gives frame 29. An all-zero value prints
    // no rate, while code 0 with a nonzero time is named as reserved.
    ExpectAll(
        {
            {0x00012352, "0:01:23.12 @ 25 fps"},
            {0x01300000 | 0xC0, "1:30:00.00 @ 29.97 fps"},
            {0x000002E9, "0:00:02.29 @ 29.97 fps"},
            {0x00000240, "0:00:02.00 @ 25 fps"},
            {0x99595964, "99:59:59.24 @ 25 fps"},
            {0x00000000, "0:00:00.00"},
            {0x00000100, "0:00:01.00, frame rate code 0 (reserved)"},
            {0x00000180, "0:00:01.00, frame rate code 2 (reserved)"},
            // Digits above 9, tens of minutes or seconds above 5.
            {0x0A000040, "invalid BCD 0x0a000040"},
            {0x000A0040, "invalid BCD 0x000a0040"},
            {0x00600040, "invalid BCD 0x00600040"},
            {0x00006040, "invalid BCD 0x00006040"},
            {0x00000A40 | 0x0A, "invalid BCD 0x00000a4a"},
            {0x0000004A, "invalid BCD 0x0000004a"},
            {0xFFFFFFFF, "invalid BCD 0xffffffff"},
        },
        DescribePlaybackTime);
}

TEST(ProhibitedUserOperations, NamesOfTheSetBitsInBitOrder)
{
    // Bits 0 to 24 each name one operation, and several set bits are joined in ascending bit
    // order; all 25 together print as "all". Any of bits 25 to 31 follow as a hex mask of reserved
    // bits, as in 0xFFFFFFFF giving "all, reserved bits 0xfe000000".
    ExpectAll(
        {
            {0x00000000, "none"},
            {0x00000001, "title or time play"},
            {0x00000002, "chapter search or play"},
            {0x00000004, "title play"},
            {0x00000008, "stop"},
            {0x00000010, "go up"},
            {0x00000020, "time or chapter search"},
            {0x00000040, "prev or top PG search"},
            {0x00000080, "next PG search"},
            {0x00000100, "forward scan"},
            {0x00000200, "backward scan"},
            {0x00000400, "title menu call"},
            {0x00000800, "root menu call"},
            {0x00001000, "subpicture menu call"},
            {0x00002000, "audio menu call"},
            {0x00004000, "angle menu call"},
            {0x00008000, "chapter menu call"},
            {0x00010000, "resume"},
            {0x00020000, "button select or activate"},
            {0x00040000, "still off"},
            {0x00080000, "pause on"},
            {0x00100000, "audio stream change"},
            {0x00200000, "subpicture stream change"},
            {0x00400000, "angle change"},
            {0x00800000, "karaoke audio mix change"},
            {0x01000000, "video presentation mode change"},
            {0x00000300, "forward scan, backward scan"},
            {0x01000001, "title or time play, video presentation mode change"},
            {0x01FFFFFF, "all"},
            {0x02000000, "reserved bits 0x02000000"},
            {0x80000008, "stop, reserved bits 0x80000000"},
            {0xFFFFFFFF, "all, reserved bits 0xfe000000"},
        },
        DescribeProhibitedUserOperations);
}

}  // namespace
