// The video, audio and subpicture attributes of menu and title VOBs, each
// field's every defined value and the reserved ones.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "StreamAttributes.h"

using namespace quoril_describe;

namespace {

// One row: Bytes are the raw attribute bytes, N fixed per describer (2 for video, 8 for audio, 6
// for subpicture), and Text the exact string expected.
template <std::size_t N>
struct Case {
    std::array<std::uint8_t, N> Bytes;
    std::string Text;
};

// Checks each row with EXPECT_EQ, naming the row's bytes if the text differs, so one bad row does
// not stop the rest.
template <std::size_t N, typename Describe>
void ExpectAll(const std::vector<Case<N>>& Cases, Describe Function)
{
    for (const Case<N>& Each : Cases) {
        std::string Hex;
        // std::to_string writes each byte in decimal, and the empty check puts a space before all
        // but the first, so {0x04, 0xC5} prints as 4 197.
        for (std::uint8_t Byte : Each.Bytes) Hex += (Hex.empty() ? "" : " ") + std::to_string(Byte);
        EXPECT_EQ(Function(Each.Bytes), Each.Text) << "bytes " << Hex;
    }
}

// Byte 0 holds the coding in bits 7-6 (0 MPEG-1, 1 MPEG-2), the TV system in bits 5-4 (0 NTSC, 1
// PAL), the aspect in bits 3-2 (0 4:3, 3 16:9) and the barred conversions in bits 1-0: bit 0
// removes letterbox, so 0x4D reads pan-scan only, and bit 1 removes pan-scan.
TEST(VideoAttributes, EachFieldReadsAsTheDiscSaysIt)
{
    // Byte 1 gives caption fields 1 and 2 in bits 7 and 6, the resolution code in bits 5-3, then
    // letterboxed, a reserved bit, and film over camera in bit 0. Codes 0 to 3 become 720, 704,
    // 352 and 352 wide, the last at half the lines, as 352x288 for PAL; under a reserved TV system
    // even these print as a bare number. Only two zero bytes read as unspecified, while {0x00,
    // 0x01} is described in full.
    ExpectAll<2>(
        {
            {{0x00, 0x00}, "unspecified (all zero)"},
            // Coding and TV system.
            {{0x00, 0x01}, "MPEG-1, NTSC 525/60, 4:3, automatic pan-scan and letterbox, 720x480, film"},
            {{0x40, 0x00}, "MPEG-2, NTSC 525/60, 4:3, automatic pan-scan and letterbox, 720x480, camera"},
            {{0x50, 0x00}, "MPEG-2, PAL 625/50, 4:3, automatic pan-scan and letterbox, 720x576, camera"},
            {{0x80, 0x00}, "coding 2 (reserved), NTSC 525/60, 4:3, automatic pan-scan and letterbox, 720x480, camera"},
            {{0xC0, 0x00}, "coding 3 (reserved), NTSC 525/60, 4:3, automatic pan-scan and letterbox, 720x480, camera"},
            {{0x60, 0x00},
             "MPEG-2, TV system 2 (reserved), 4:3, automatic pan-scan and letterbox, resolution 0, camera"},
            {{0x70, 0x18},
             "MPEG-2, TV system 3 (reserved), 4:3, automatic pan-scan and letterbox, resolution 3, camera"},
            // Aspect and the automatic conversions for a 4:3 screen.
            {{0x4C, 0x00}, "MPEG-2, NTSC 525/60, 16:9, automatic pan-scan and letterbox, 720x480, camera"},
            {{0x44, 0x00},
             "MPEG-2, NTSC 525/60, aspect 1 (reserved), automatic pan-scan and letterbox, 720x480, camera"},
            {{0x48, 0x00},
             "MPEG-2, NTSC 525/60, aspect 2 (reserved), automatic pan-scan and letterbox, 720x480, camera"},
            {{0x4D, 0x00}, "MPEG-2, NTSC 525/60, 16:9, automatic pan-scan only, 720x480, camera"},
            {{0x5E, 0x00}, "MPEG-2, PAL 625/50, 16:9, automatic letterbox only, 720x576, camera"},
            {{0x43, 0x00}, "MPEG-2, NTSC 525/60, 4:3, no automatic pan-scan or letterbox, 720x480, camera"},
            // Closed captions.
            {{0x40, 0x80},
             "MPEG-2, NTSC 525/60, 4:3, automatic pan-scan and letterbox, line-21 CC field 1, 720x480, camera"},
            {{0x40, 0x40},
             "MPEG-2, NTSC 525/60, 4:3, automatic pan-scan and letterbox, line-21 CC field 2, 720x480, camera"},
            {{0x40, 0xC0},
             "MPEG-2, NTSC 525/60, 4:3, automatic pan-scan and letterbox, line-21 CC fields 1 and 2, 720x480, camera"},
            // Resolution, bits 5-3, at both line counts.
            {{0x40, 0x08}, "MPEG-2, NTSC 525/60, 4:3, automatic pan-scan and letterbox, 704x480, camera"},
            {{0x40, 0x10}, "MPEG-2, NTSC 525/60, 4:3, automatic pan-scan and letterbox, 352x480, camera"},
            {{0x40, 0x18}, "MPEG-2, NTSC 525/60, 4:3, automatic pan-scan and letterbox, 352x240, camera"},
            {{0x50, 0x08}, "MPEG-2, PAL 625/50, 4:3, automatic pan-scan and letterbox, 704x576, camera"},
            {{0x50, 0x10}, "MPEG-2, PAL 625/50, 4:3, automatic pan-scan and letterbox, 352x576, camera"},
            {{0x50, 0x18}, "MPEG-2, PAL 625/50, 4:3, automatic pan-scan and letterbox, 352x288, camera"},
            {{0x50, 0x20},
             "MPEG-2, PAL 625/50, 4:3, automatic pan-scan and letterbox, resolution 4 (reserved), camera"},
            {{0x50, 0x38},
             "MPEG-2, PAL 625/50, 4:3, automatic pan-scan and letterbox, resolution 7 (reserved), camera"},
            // Letterboxed source, the reserved bit, film.
            {{0x50, 0x04}, "MPEG-2, PAL 625/50, 4:3, automatic pan-scan and letterbox, 720x576, letterboxed, camera"},
            {{0x50, 0x02},
             "MPEG-2, PAL 625/50, 4:3, automatic pan-scan and letterbox, 720x576, reserved bit 1 set, camera"},
            {{0x50, 0x01}, "MPEG-2, PAL 625/50, 4:3, automatic pan-scan and letterbox, 720x576, film"},
            // As dvdauthor writes them for the generated discs' 352x288 and
            // 352x240 clips.
            {{0x53, 0x18}, "MPEG-2, PAL 625/50, 4:3, no automatic pan-scan or letterbox, 352x288, camera"},
            {{0x5E, 0x18}, "MPEG-2, PAL 625/50, 16:9, automatic letterbox only, 352x288, camera"},
            {{0x43, 0x18}, "MPEG-2, NTSC 525/60, 4:3, no automatic pan-scan or letterbox, 352x240, camera"},
        },
        DescribeVideoAttributes);
}

// Byte 0 gives the coding in bits 7-5 (0 AC-3, 2 MPEG-1, 3 MPEG-2 ext, 4 LPCM, 5 SDDS, 6 DTS), the
// multichannel extension in bit 4, the language type in bits 3-2 and the application mode in bits
// 1-0. In byte 1, bits 7-6 depend on the coding: DRC for MPEG, bit depth for LPCM, and at value 3
// nothing for AC-3, SDDS and DTS; bits 5-4 are the sample rate and bits 2-0 the channels less one,
// so 0xC5 is 6 channels.
TEST(AudioAttributes, CodingLanguageAndFormat)
{
    // Bytes 2-3 hold the language code: type 1 shows it alone, type 0 with 0x0000 or 0xFFFF reads
    // not specified but with a real code adds but code, and types 2 and 3 print the type before
    // the code, even 0x0000. Byte 4, when nonzero, is the language extension; byte 5 is the code
    // extension, 1 to 4 named and others reserved. A single channel reads in the singular.
    ExpectAll<8>(
        {
            {{0, 0, 0, 0, 0, 0, 0, 0}, "unspecified (all zero)"},
            // Each coding with the quantisation it keeps.
            {{0x04, 0xC5, 'e', 'n', 0, 0, 0, 0}, "AC-3, en (English), 48 kHz, 6 channels"},
            {{0x44, 0x41, 'd', 'e', 0, 0, 0, 0}, "MPEG-1, de (German), DRC, 48 kHz, 2 channels"},
            {{0x44, 0x01, 'd', 'e', 0, 0, 0, 0}, "MPEG-1, de (German), no DRC, 48 kHz, 2 channels"},
            {{0x64, 0x07, 'f', 'r', 0, 0, 0, 0}, "MPEG-2 ext, fr (French), no DRC, 48 kHz, 8 channels"},
            {{0x44, 0x81, 'd', 'e', 0, 0, 0, 0}, "MPEG-1, de (German), DRC 2 (reserved), 48 kHz, 2 channels"},
            {{0x84, 0x01, 'j', 'a', 0, 0, 0, 0}, "LPCM, ja (Japanese), 16-bit, 48 kHz, 2 channels"},
            {{0x84, 0x51, 'j', 'a', 0, 0, 0, 0}, "LPCM, ja (Japanese), 20-bit, 96 kHz, 2 channels"},
            {{0x84, 0x81, 'j', 'a', 0, 0, 0, 0}, "LPCM, ja (Japanese), 24-bit, 48 kHz, 2 channels"},
            {{0x84, 0xC1, 'j', 'a', 0, 0, 0, 0}, "LPCM, ja (Japanese), quantisation 3 (reserved), 48 kHz, 2 channels"},
            {{0xA4, 0xC7, 'e', 'n', 0, 0, 0, 0}, "SDDS, en (English), 48 kHz, 8 channels"},
            {{0xC4, 0xC5, 'e', 'n', 0, 0, 0, 0}, "DTS, en (English), 48 kHz, 6 channels"},
            {{0xC4, 0x05, 'e', 'n', 0, 0, 0, 0},
             "DTS, en (English), quantisation/DRC 0 (reserved), 48 kHz, 6 channels"},
            {{0x24, 0xC1, 'e', 'n', 0, 0, 0, 0}, "coding 1 (reserved), en (English), 48 kHz, 2 channels"},
            {{0xE4, 0xC1, 'e', 'n', 0, 0, 0, 0}, "coding 7 (reserved), en (English), 48 kHz, 2 channels"},
            // Multichannel extension, sample rates, one channel.
            {{0x14, 0xC5, 'e', 'n', 0, 0, 0, 0}, "AC-3, multichannel extension, en (English), 48 kHz, 6 channels"},
            {{0x04, 0xE0, 'e', 'n', 0, 0, 0, 0}, "AC-3, en (English), sample rate 2 (reserved), 1 channel"},
            {{0x04, 0xF0, 'e', 'n', 0, 0, 0, 0}, "AC-3, en (English), sample rate 3 (reserved), 1 channel"},
            // Language types.
            {{0x00, 0xC1, 0, 0, 0, 0, 0, 0}, "AC-3, language not specified, 48 kHz, 2 channels"},
            {{0x00, 0xC1, 0xFF, 0xFF, 0, 0, 0, 0}, "AC-3, language not specified, 48 kHz, 2 channels"},
            {{0x00, 0xC1, 'e', 'n', 0, 0, 0, 0},
             "AC-3, language not specified but code en (English), 48 kHz, 2 channels"},
            {{0x08, 0xC1, 'e', 'n', 0, 0, 0, 0}, "AC-3, language type 2 (reserved) en (English), 48 kHz, 2 channels"},
            {{0x0C, 0xC1, 0, 0, 0, 0, 0, 0}, "AC-3, language type 3 (reserved) 0x0000, 48 kHz, 2 channels"},
            {{0x04, 0xC1, 0x01, 0x02, 0, 0, 0, 0}, "AC-3, 0x0102, 48 kHz, 2 channels"},
            {{0x04, 0xC1, 'e', 'n', 7, 0, 0, 0}, "AC-3, en (English), language extension 7, 48 kHz, 2 channels"},
            // Code extensions.
            {{0x04, 0xC1, 'e', 'n', 0, 1, 0, 0}, "AC-3, en (English), 48 kHz, 2 channels, normal"},
            {{0x04, 0xC1, 'e', 'n', 0, 2, 0, 0}, "AC-3, en (English), 48 kHz, 2 channels, for the visually impaired"},
            {{0x04, 0xC1, 'e', 'n', 0, 3, 0, 0}, "AC-3, en (English), 48 kHz, 2 channels, director's comments"},
            {{0x04, 0xC1, 'e', 'n', 0, 4, 0, 0},
             "AC-3, en (English), 48 kHz, 2 channels, alternate director's comments"},
            {{0x04, 0xC1, 'e', 'n', 0, 5, 0, 0}, "AC-3, en (English), 48 kHz, 2 channels, code extension 5 (reserved)"},
            {{0x04, 0xC1, 'e', 'n', 0, 255, 0, 0},
             "AC-3, en (English), 48 kHz, 2 channels, code extension 255 (reserved)"},
        },
        DescribeAudioAttributes);
}

TEST(AudioAttributes, ApplicationModes)
{
    // Application mode 1 reads byte 7 as karaoke: bits 6-4 the channel assignment (2 is 2/0, 3 is
    // 3/0, 4 is 2/1, 5 is 3/1, 6 is 2/2, 7 is 3/2, 1 reserved), bits 3-2 the version, bit 1 the MC
    // intro flag and bit 0 duet over solo, so 0x36 is 3/0, version 1, with the intro flag. Mode 2
    // reads bit 3 as Dolby surround and mode 3 is reserved.
    ExpectAll<8>(
        {
            {{0x85, 0x04, 'e', 'n', 0, 0, 0, 0x3C},
             "LPCM, en (English), karaoke (3/0, version 3, solo), 16-bit, 48 kHz, 5 channels"},
            {{0x85, 0x04, 'e', 'n', 0, 0, 0, 0x70},
             "LPCM, en (English), karaoke (3/2, version 0, solo), 16-bit, 48 kHz, 5 channels"},
            {{0x85, 0x04, 'e', 'n', 0, 0, 0, 0x50},
             "LPCM, en (English), karaoke (3/1, version 0, solo), 16-bit, 48 kHz, 5 channels"},
            {{0x85, 0x04, 'e', 'n', 0, 0, 0, 0x60},
             "LPCM, en (English), karaoke (2/2, version 0, solo), 16-bit, 48 kHz, 5 channels"},
            {{0x85, 0x01, 'e', 'n', 0, 0, 0, 0x21},
             "LPCM, en (English), karaoke (2/0, version 0, duet), 16-bit, 48 kHz, 2 channels"},
            {{0x85, 0x02, 'e', 'n', 0, 0, 0, 0x36},
             "LPCM, en (English), karaoke (3/0, version 1, MC intro flag, solo), 16-bit, 48 kHz, 3 channels"},
            {{0x85, 0x02, 'e', 'n', 0, 0, 0, 0x40},
             "LPCM, en (English), karaoke (2/1, version 0, solo), 16-bit, 48 kHz, 3 channels"},
            {{0x85, 0x02, 'e', 'n', 0, 0, 0, 0x10},
             "LPCM, en (English), karaoke (channel assignment 1 (reserved), version 0, solo), 16-bit, 48 kHz, 3 "
             "channels"},
            {{0x06, 0xC1, 'e', 'n', 0, 0, 0, 0x08}, "AC-3, en (English), surround, Dolby surround, 48 kHz, 2 channels"},
            {{0x06, 0xC1, 'e', 'n', 0, 0, 0, 0x00}, "AC-3, en (English), surround, 48 kHz, 2 channels"},
            {{0x07, 0xC1, 'e', 'n', 0, 0, 0, 0x00},
             "AC-3, en (English), application mode 3 (reserved), 48 kHz, 2 channels"},
        },
        DescribeAudioAttributes);
}

TEST(SubpictureAttributes, CodingLanguageAndContent)
{
    // Byte 0 gives the coding in bits 7-5, only 0 named 2-bit RLE, and the language type in bits
    // 1-0; bytes 2-3 are the code, byte 4 the language extension and byte 5 the content: 1 to 3
    // normal, large and for children, 5 to 7 the same for closed captions, 9 forced and 13 to 15
    // director's comments, each other tested value reserved. Six zero bytes still read as 2-bit
    // RLE, with no all-zero case as for video and audio.
    ExpectAll<6>(
        {
            {{0, 0, 0, 0, 0, 0}, "2-bit RLE, language not specified"},
            {{0x01, 0, 'e', 'n', 0, 0}, "2-bit RLE, en (English)"},
            {{0x01, 0, 'd', 'e', 0, 9}, "2-bit RLE, de (German), forced captions"},
            {{0x20, 0, 0, 0, 0, 0}, "coding 1 (reserved), language not specified"},
            {{0xE1, 0, 'e', 'n', 0, 0}, "coding 7 (reserved), en (English)"},
            {{0x02, 0, 'e', 'n', 0, 0}, "2-bit RLE, language type 2 (reserved) en (English)"},
            {{0x00, 0, 'e', 'n', 0, 0}, "2-bit RLE, language not specified but code en (English)"},
            {{0x01, 0, 'e', 'n', 3, 0}, "2-bit RLE, en (English), language extension 3"},
            {{0x01, 0, 'e', 'n', 0, 1}, "2-bit RLE, en (English), normal captions"},
            {{0x01, 0, 'e', 'n', 0, 2}, "2-bit RLE, en (English), large captions"},
            {{0x01, 0, 'e', 'n', 0, 3}, "2-bit RLE, en (English), captions for children"},
            {{0x01, 0, 'e', 'n', 0, 4}, "2-bit RLE, en (English), code extension 4 (reserved)"},
            {{0x01, 0, 'e', 'n', 0, 5}, "2-bit RLE, en (English), normal closed captions"},
            {{0x01, 0, 'e', 'n', 0, 6}, "2-bit RLE, en (English), large closed captions"},
            {{0x01, 0, 'e', 'n', 0, 7}, "2-bit RLE, en (English), closed captions for children"},
            {{0x01, 0, 'e', 'n', 0, 8}, "2-bit RLE, en (English), code extension 8 (reserved)"},
            {{0x01, 0, 'e', 'n', 0, 10}, "2-bit RLE, en (English), code extension 10 (reserved)"},
            {{0x01, 0, 'e', 'n', 0, 12}, "2-bit RLE, en (English), code extension 12 (reserved)"},
            {{0x01, 0, 'e', 'n', 0, 13}, "2-bit RLE, en (English), normal director's comments"},
            {{0x01, 0, 'e', 'n', 0, 14}, "2-bit RLE, en (English), large director's comments"},
            {{0x01, 0, 'e', 'n', 0, 15}, "2-bit RLE, en (English), director's comments for children"},
            {{0x01, 0, 'e', 'n', 0, 16}, "2-bit RLE, en (English), code extension 16 (reserved)"},
        },
        DescribeSubpictureAttributes);
}

}  // namespace
