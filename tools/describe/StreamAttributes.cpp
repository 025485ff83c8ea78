/*
 * Turns the packed video, audio and subpicture attribute records into comma-separated text. Each
 * public function splits its bytes into fields with shifts and masks. It hands each field to a
 * small helper that names known codes and reports others through Reserved, then joins the results
 * with JoinParts. Helpers return an empty string for a feature that is absent. Audio and
 * subpicture languages go through DescribeLanguageCode.
 */
#include "StreamAttributes.h"

#include <vector>

#include "Languages.h"
#include "TextParts.h"

namespace quoril_describe {

namespace {

// Works on any byte container; an all-zero record is reported as unspecified, since decoding it
// would read zeros as real codes such as MPEG-1 and NTSC.
bool AllZero(const auto& Bytes)
{
    for (std::uint8_t Byte : Bytes)
        if (Byte != 0) return false;
    return true;
}

// ---------------------------------------------------------------------------
// Video

std::string VideoCoding(unsigned Code)
{
    // Code is bits 7-6 of the first byte, 0 to 3.
    if (Code == 0) return "MPEG-1";
    if (Code == 1) return "MPEG-2";
    return Reserved("coding", Code);
}

std::string TVSystem(unsigned Code)
{
    if (Code == 0) return "NTSC 525/60";
    if (Code == 1) return "PAL 625/50";
    return Reserved("TV system", Code);
}

std::string Aspect(unsigned Code)
{
    if (Code == 0) return "4:3";
    if (Code == 3) return "16:9";
    return Reserved("aspect", Code);
}

// Bit 1 of Code forbids automatic pan-scan, bit 0 automatic letterbox.
std::string AutomaticDisplay(unsigned Code)
{
    static const char* const Modes[4] = {"automatic pan-scan and letterbox", "automatic pan-scan only",
                                         "automatic letterbox only", "no automatic pan-scan or letterbox"};
    // Code & 3 keeps the index within the four entries.
    return Modes[Code & 3];
}

std::string ClosedCaptions(bool Field_1, bool Field_2)
{
    // The caption flags come from bits 7 and 6 of the second byte; with neither set the part is
    // empty.
    if (Field_1 && Field_2) return "line-21 CC fields 1 and 2";
    if (Field_1) return "line-21 CC field 1";
    if (Field_2) return "line-21 CC field 2";
    return {};
}

std::string Resolution(unsigned Code, unsigned TV_System)
{
    // Codes 2 and 3 share the 352 width and only code 3 halves the height, so PAL code 3 gives
    // 352x288 and NTSC code 0 gives 720x480.
    static const int Widths[4] = {720, 704, 352, 352};
    if (Code > 3) return Reserved("resolution", Code);
    // A reserved TV system gives no height, so only the raw code is shown.
    if (TV_System > 1) return "resolution " + std::to_string(Code);
    const int Full_Height = TV_System == 0 ? 480 : 576;
    return std::to_string(Widths[Code]) + "x" + std::to_string(Code == 3 ? Full_Height / 2 : Full_Height);
}

// ---------------------------------------------------------------------------
// Audio and subpicture

std::string AudioCoding(unsigned Code)
{
    // Code is the top three bits of the first byte, 0 to 7, so it always falls inside the table;
    // the null entries 1 and 7 read as reserved.
    static const char* const Codings[8] = {"AC-3", nullptr, "MPEG-1", "MPEG-2 ext", "LPCM", "SDDS", "DTS", nullptr};
    return Codings[Code] ? Codings[Code] : Reserved("coding", Code);
}

// The language of an audio or subpicture stream: Type 1 says that Code holds
// a language; type 0 that none is given, though some discs fill the code in.
std::string StreamLanguage(unsigned Type, std::uint16_t Code)
{
    if (Type == 1) return DescribeLanguageCode(Code);
    if (Type == 0) {
        // Zero and 0xFFFF count as no code; any other value is still decoded so that a filled-in
        // code is shown.
        if (Code == 0 || Code == 0xFFFF) return "language not specified";
        return "language not specified but code " + DescribeLanguageCode(Code);
    }
    // Types 2 and 3 report the reserved type and still decode the code.
    return Reserved("language type", Type) + " " + DescribeLanguageCode(Code);
}

std::string LanguageExtension(std::uint8_t Extension)
{
    // Zero means no extension and is left out.
    return Extension == 0 ? std::string() : "language extension " + std::to_string(Extension);
}

// Quantisation for LPCM, dynamic range control for MPEG; the other codings
// keep 3 in the field.
std::string Quantisation(unsigned Coding, unsigned Code)
{
    // Coding 4 is LPCM, and 2 and 3 are the MPEG codings of AudioCoding's table.
    if (Coding == 4) {
        static const char* const Depths[3] = {"16-bit", "20-bit", "24-bit"};
        return Code < 3 ? Depths[Code] : Reserved("quantisation", Code);
    }
    if (Coding == 2 || Coding == 3) {
        if (Code == 0) return "no DRC";
        if (Code == 1) return "DRC";
        return Reserved("DRC", Code);
    }
    // For other codings 3 is the expected filler and adds nothing; any other value is reported.
    return Code == 3 ? std::string() : Reserved("quantisation/DRC", Code);
}

std::string SampleRate(unsigned Code)
{
    if (Code == 0) return "48 kHz";
    if (Code == 1) return "96 kHz";
    return Reserved("sample rate", Code);
}

std::string Channels(unsigned Code)
{
    // The field holds the count less one: 5 reads "6 channels".
    return Code == 0 ? "1 channel" : std::to_string(Code + 1) + " channels";
}

// Byte 7 in karaoke mode: bits 6-4 the channel assignment, 3-2 the version,
// 1 the MC intro flag, 0 duet (else solo).
std::string Karaoke(std::uint8_t Info)
{
    static const char* const Assignments[8] = {nullptr, nullptr, "2/0", "3/0", "2/1", "3/1", "2/2", "3/2"};
    // Example: Info 0x5B gives assignment 5, version 2, MC intro and duet, "karaoke (3/1, version
    // 2, MC intro flag, duet)"; assignments 0 and 1 are null and read as reserved.
    const unsigned Assignment = (Info >> 4) & 7;
    std::vector<std::string> Parts{
        Assignments[Assignment] ? Assignments[Assignment] : Reserved("channel assignment", Assignment),
        "version " + std::to_string((Info >> 2) & 3)};
    if (Info & 0x02) Parts.push_back("MC intro flag");
    Parts.push_back(Info & 0x01 ? "duet" : "solo");
    return "karaoke (" + JoinParts(Parts) + ")";
}

std::string ApplicationMode(unsigned Mode, std::uint8_t Info)
{
    // Mode 0 adds no part; byte 7 is read only for karaoke and surround.
    if (Mode == 0) return {};
    if (Mode == 1) return Karaoke(Info);
    // In surround mode only bit 3 of byte 7 is examined.
    if (Mode == 2) return Info & 0x08 ? "surround, Dolby surround" : "surround";
    return Reserved("application mode", Mode);
}

std::string AudioCodeExtension(std::uint8_t Code)
{
    static const char* const Contents[5] = {nullptr, "normal", "for the visually impaired", "director's comments",
                                            "alternate director's comments"};
    if (Code == 0) return {};
    // Codes 1-4 are named and 5 and above read as reserved; 0 adds nothing.
    return Code < 5 ? Contents[Code] : Reserved("code extension", Code);
}

std::string SubpictureCodeExtension(std::uint8_t Code)
{
    static const char* const Contents[16] = {nullptr,
                                             "normal captions",
                                             "large captions",
                                             "captions for children",
                                             nullptr,
                                             "normal closed captions",
                                             "large closed captions",
                                             "closed captions for children",
                                             nullptr,
                                             "forced captions",
                                             nullptr,
                                             nullptr,
                                             nullptr,
                                             "normal director's comments",
                                             "large director's comments",
                                             "director's comments for children"};
    if (Code == 0) return {};
    // The null slots 4, 8 and 10-12, and codes from 16 up, read as reserved.
    return Code < 16 && Contents[Code] ? Contents[Code] : Reserved("code extension", Code);
}

std::uint16_t CodeAt(const auto& Bytes, std::size_t Offset)
{
    // Big-endian: Offset holds the high byte, which is the first letter of a language code.
    return static_cast<std::uint16_t>(Bytes[Offset] << 8 | Bytes[Offset + 1]);
}

}  // namespace

std::string DescribeVideoAttributes(const std::array<std::uint8_t, 2>& Attributes)
{
    if (AllZero(Attributes)) return "unspecified (all zero)";
    const std::uint8_t High = Attributes[0], Low = Attributes[1];
    // TV_System is kept because Resolution needs it to choose a height.
    const unsigned TV_System = (High >> 4) & 3;
    // High packs coding (7-6), TV system (5-4), aspect (3-2) and automatic display (1-0); Low
    // packs captions (7-6), resolution (5-3), letterbox (2), a reserved bit (1) and film or camera
    // (0).
    return JoinParts({VideoCoding(High >> 6), TVSystem(TV_System), Aspect((High >> 2) & 3), AutomaticDisplay(High & 3),
                      ClosedCaptions(Low & 0x80, Low & 0x40), Resolution((Low >> 3) & 7, TV_System),
                      Low & 0x04 ? "letterboxed" : "", Low & 0x02 ? "reserved bit 1 set" : "",
                      Low & 0x01 ? "film" : "camera"});
}

std::string DescribeAudioAttributes(const std::array<std::uint8_t, 8>& Attributes)
{
    if (AllZero(Attributes)) return "unspecified (all zero)";
    const std::uint8_t First = Attributes[0], Second = Attributes[1];
    // Coding also goes to Quantisation, which reads bits 7-6 of the second byte differently for
    // each coding.
    const unsigned Coding = First >> 5;
    // Bytes 2-3 hold the language code, byte 4 its extension, byte 5 the code extension and byte 7
    // the application information.
    return JoinParts({AudioCoding(Coding), First & 0x10 ? "multichannel extension" : "",
                      StreamLanguage((First >> 2) & 3, CodeAt(Attributes, 2)), LanguageExtension(Attributes[4]),
                      ApplicationMode(First & 3, Attributes[7]), Quantisation(Coding, Second >> 6),
                      SampleRate((Second >> 4) & 3), Channels(Second & 7), AudioCodeExtension(Attributes[5])});
}

std::string DescribeSubpictureAttributes(const std::array<std::uint8_t, 6>& Attributes)
{
    // Coding is bits 7-5 of byte 0 and only 0, 2-bit RLE, is named; bits 1-0 give the language
    // type.
    const unsigned Coding = Attributes[0] >> 5;
    return JoinParts({Coding == 0 ? std::string("2-bit RLE") : Reserved("coding", Coding),
                      StreamLanguage(Attributes[0] & 3, CodeAt(Attributes, 2)), LanguageExtension(Attributes[4]),
                      SubpictureCodeExtension(Attributes[5])});
}

}  // namespace quoril_describe
