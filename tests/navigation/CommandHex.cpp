/*
 * Converts an 8-byte VM_Command to and from a 64-bit integer and 16 lowercase hex digits, with
 * byte 0 as the most significant, so test tables can spell commands in hex; CommandFromHex parses
 * into an integer and hands it to CommandOfBits.
 */
#include "CommandHex.h"

#include <gtest/gtest.h>

VM_Command CommandOfBits(std::uint64_t Bits)
{
    VM_Command Command{};
    // Fills from byte 7 backwards, taking the low 8 bits on each shift, so 0x3006000000400000 puts
    // 0x30 in byte 0.
    for (int N = 7; N >= 0; --N, Bits >>= 8) Command[static_cast<std::size_t>(N)] = static_cast<std::uint8_t>(Bits);
    return Command;
}

std::uint64_t BitsOfCommand(const VM_Command& Command)
{
    std::uint64_t Bits = 0;
    for (std::uint8_t Byte : Command) Bits = (Bits << 8) | Byte;
    return Bits;
}

VM_Command CommandFromHex(std::string_view Digits)
{
    // Only lowercase digits are accepted; any other length or character records a test failure but
    // still returns a command.
    EXPECT_EQ(Digits.size(), 16u) << Digits;
    std::uint64_t Bits = 0;
    for (char C : Digits) {
        const int Value = C >= '0' && C <= '9' ? C - '0' : C >= 'a' && C <= 'f' ? C - 'a' + 10 : -1;
        EXPECT_GE(Value, 0) << Digits;
        Bits = (Bits << 4) | static_cast<std::uint64_t>(Value & 15);
    }
    return CommandOfBits(Bits);
}

std::string HexOf(const VM_Command& Command)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string Text;
    for (std::uint8_t Byte : Command) {
        Text += Digits[Byte >> 4];
        Text += Digits[Byte & 15];
    }
    return Text;
}
