// The stream attributes of menu and title VOBs (MENU_ATTRIBUTES and
// TITLE_SET_ATTRIBUTES, and their copies in the video manager's VTS_ATR) as
// one line of text each, in the terms a disc's packaging uses.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace quoril_describe {

// The two bytes of Video_Attributes, e.g.
// "MPEG-2, PAL 625/50, 16:9, automatic letterbox only, 720x576, film".
// In order: coding (MPEG-1, MPEG-2), TV system (NTSC 525/60, PAL 625/50),
// aspect (4:3, 16:9), the automatic conversions a 4:3 screen may make (bits
// 9-8 forbid pan-scan and letterbox), line-21 closed captions (NTSC, fields 1
// and 2), the source picture's resolution from bits 5-3 (720, 704, 352 wide
// at full height, 352 at half height: 352x240 or 352x288), "letterboxed"
// (bit 2), "reserved bit 1 set", and film or camera (bit 0). Undefined codes
// read "coding 2 (reserved)" and the like. All-zero bytes, as an unused menu
// domain holds, read "unspecified (all zero)".
std::string DescribeVideoAttributes(const std::array<std::uint8_t, 2>& Attributes);

// The eight bytes of one Audio_Attributes entry, e.g.
// "AC-3, en (English), 48 kHz, 6 channels, director's comments".
// In order: coding (AC-3, MPEG-1, MPEG-2 ext, LPCM, SDDS, DTS),
// "multichannel extension", the language (by language type: a code, "language
// not specified", or a reserved type), a nonzero language code extension
// (byte 4), the application mode (karaoke with its channel assignment,
// version and solo or duet; surround, with "Dolby surround" when byte 7 says
// so), quantisation or DRC as the coding reads it (LPCM: 16, 20, 24-bit;
// MPEG: DRC or no DRC; AC-3, DTS and SDDS keep 3 there and show nothing),
// sample rate (48, 96 kHz), channels, and the code extension of byte 5
// (normal, for the visually impaired, director's comments, alternate
// director's comments). All-zero bytes read "unspecified (all zero)".
std::string DescribeAudioAttributes(const std::array<std::uint8_t, 8>& Attributes);

// The six bytes of one Subpicture_Attributes entry, e.g.
// "2-bit RLE, de (German), forced captions": coding, language (as for
// audio), a nonzero language code extension (byte 4), and the code extension
// of byte 5 (normal, large and children's captions and closed captions,
// forced captions, director's comments in the three sizes).
std::string DescribeSubpictureAttributes(const std::array<std::uint8_t, 6>& Attributes);

}  // namespace quoril_describe
