// Fields of a program chain (PGC) header: its playback mode and still time,
// and the entries of its audio and subpicture stream control tables, which
// say which of the title set's streams the chain may play and which stream
// of the VOBs carries each.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace quoril_describe {

// The chain's program playback mode, the header byte at 0xA2: 0
// "sequential"; otherwise bit 7 chooses shuffle (set) or random (clear) play
// of bits 6-0 plus 1 programs: "random, 3 programs".
std::string DescribePlaybackMode(std::uint8_t Mode);

// A still time, of a chain (the header byte at 0xA3, played after its last
// cell) or of a cell (C_PBI.Still_Time): "none" for 0, "infinite" for 255,
// otherwise "5 s".
std::string DescribeStillTime(std::uint8_t Seconds);

// One entry of PGC.Audio_Stream_Control, high byte first: "not available"
// when bit 15 is clear, otherwise "available, stream 2" with the number of
// the audio stream in the VOBs from bits 10-8. Other bits read
// "reserved bits 0x0800".
std::string DescribeAudioStreamControl(const std::array<std::uint8_t, 2>& Entry);

// One entry of PGC.Subpicture_Stream_Control, high byte first: "not
// available" when bit 31 is clear, otherwise the subpicture stream of the
// VOBs (bits 4-0 of each byte) shown for each display: "available, 4:3 0,
// wide 1, letterbox 2, pan-scan 3". Other bits read "reserved bits ...".
std::string DescribeSubpictureStreamControl(const std::array<std::uint8_t, 4>& Entry);

}  // namespace quoril_describe
