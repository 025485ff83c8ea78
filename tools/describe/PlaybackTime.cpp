/*
 * Formats the four BCD bytes of a chain or cell playback time as hours, minutes, seconds and
 * frames followed by the frame rate. BCDValue checks every digit before anything is printed.
 */
#include "PlaybackTime.h"

#include "TextParts.h"

namespace quoril_describe {

namespace {

// The value of a BCD byte whose tens digit may be at most Highest_Tens, or -1.
int BCDValue(unsigned Byte, unsigned Highest_Tens)
{
    // Highest_Tens bounds the tens digit: 5 for minutes and seconds and 3 for frames, so a minutes
    // byte of 0x60 gives -1.
    const unsigned Tens = Byte >> 4, Units = Byte & 0x0F;
    if (Tens > Highest_Tens || Units > 9) return -1;
    return static_cast<int>(Tens * 10 + Units);
}

std::string TwoDigits(int Value)
{
    // Value is 0 to 59 here, so two digits suffice.
    return std::string(1, static_cast<char>('0' + Value / 10)) + static_cast<char>('0' + Value % 10);
}

}  // namespace

std::string DescribePlaybackTime(std::uint32_t Time)
{
    const unsigned Frame_Byte = Time & 0xFF;
    const int Hours = BCDValue(Time >> 24, 9), Minutes = BCDValue((Time >> 16) & 0xFF, 5),
              Seconds = BCDValue((Time >> 8) & 0xFF, 5), Frames = BCDValue(Frame_Byte & 0x3F, 3);
    if (Hours < 0 || Minutes < 0 || Seconds < 0 || Frames < 0) return "invalid BCD " + Hex(Time, 8);

    const std::string Clock =
        std::to_string(Hours) + ":" + TwoDigits(Minutes) + ":" + TwoDigits(Seconds) + "." + TwoDigits(Frames);
    // Example: 0x01302365 has frame byte 0x65, rate code 1 and frames 0x25, giving "1:30:23.25 @
    // 25 fps".
    const unsigned Rate = Frame_Byte >> 6;
    if (Rate == 1) return Clock + " @ 25 fps";
    if (Rate == 3) return Clock + " @ 29.97 fps";
    // Reached only with rate code 0 or 2; an all-zero time has rate 0 and prints no reserved note.
    if (Time == 0) return Clock;
    return Clock + ", " + Reserved("frame rate code", Rate);
}

}  // namespace quoril_describe
