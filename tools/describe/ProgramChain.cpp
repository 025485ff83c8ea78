/*
 * Describes program chain header fields: the playback mode, the still time, and the entries of the
 * audio and subpicture stream control tables. Each table entry is assembled big-endian from its
 * bytes before its availability bit is tested.
 */
#include "ProgramChain.h"

#include "TextParts.h"

namespace quoril_describe {

namespace {

std::string Programs(unsigned Count)
{
    // "1 program" but "3 programs".
    return std::to_string(Count) + (Count == 1 ? " program" : " programs");
}

std::string ReservedBits(std::uint32_t Bits, int Digits)
{
    return Bits == 0 ? std::string() : "reserved bits " + Hex(Bits, Digits);
}

}  // namespace

std::string DescribePlaybackMode(std::uint8_t Mode)
{
    if (Mode == 0) return "sequential";
    // Bits 6-0 hold the count less one: 0x83 reads "shuffle, 4 programs" and 0x80 reads "shuffle,
    // 1 program".
    return std::string(Mode & 0x80 ? "shuffle" : "random") + ", " + Programs((Mode & 0x7Fu) + 1);
}

std::string DescribeStillTime(std::uint8_t Seconds)
{
    if (Seconds == 0) return "none";
    if (Seconds == 255) return "infinite";
    return std::to_string(Seconds) + " s";
}

std::string DescribeAudioStreamControl(const std::array<std::uint8_t, 2>& Entry)
{
    const std::uint32_t Value = std::uint32_t{Entry[0]} << 8 | Entry[1];
    // With bit 15 clear every set bit is reserved, so the whole value is checked.
    if ((Value & 0x8000) == 0) return JoinParts({"not available", ReservedBits(Value, 4)});
    // 0x78FF drops bit 15 and the stream number in bits 10-8: entry {0x82, 0x00} reads "available,
    // stream 2".
    return JoinParts({"available, stream " + std::to_string((Value >> 8) & 7), ReservedBits(Value & 0x78FF, 4)});
}

std::string DescribeSubpictureStreamControl(const std::array<std::uint8_t, 4>& Entry)
{
    const std::uint32_t Value =
        std::uint32_t{Entry[0]} << 24 | std::uint32_t{Entry[1]} << 16 | std::uint32_t{Entry[2]} << 8 | Entry[3];
    if ((Value & 0x80000000u) == 0) return JoinParts({"not available", ReservedBits(Value, 8)});
    // Each byte holds one 5-bit stream number; 0x60E0E0E0 covers the bits left over, bits 30-29
    // and bits 7-5 of the other three bytes.
    return JoinParts({"available, 4:3 " + std::to_string(Entry[0] & 0x1F), "wide " + std::to_string(Entry[1] & 0x1F),
                      "letterbox " + std::to_string(Entry[2] & 0x1F), "pan-scan " + std::to_string(Entry[3] & 0x1F),
                      ReservedBits(Value & 0x60E0E0E0u, 8)});
}

}  // namespace quoril_describe
