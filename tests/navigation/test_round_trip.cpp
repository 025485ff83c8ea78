// The round trip of every 8-byte value through its text, on a few million
// seeded pseudo-random values and on every value of the first two bytes (the
// command type, the set and compare operations, the command), with their
// canonical forms; and the raw bytes guarding their text.
#include <gtest/gtest.h>

#include <random>

#include "CommandHex.h"
#include "Navigation.h"

using namespace navigation;

namespace {

// Collects the values that fail, and reports the first few.
class Faults {
public:
    ~Faults()
    {
        EXPECT_EQ(Count, 0) << Count << " values fail, among them:" << Examples;
    }
    void Add(std::uint64_t Bits, const std::string& What)
    {
        if (Count++ < 10) Examples += "\n  " + HexOf(CommandOfBits(Bits)) + ": " + What;
    }

private:
    long Count = 0;
    std::string Examples;
};

void CheckRoundTrip(std::uint64_t Bits, Faults& Faults)
{
    const VM_Command Command = CommandOfBits(Bits);
    const std::string Text = CommandText(Command);
    try {
        const VM_Command Back = AssembleCommand(Text);
        if (Back != Command) Faults.Add(Bits, "'" + Text + "' assembles to " + HexOf(Back));
    } catch (const CommandRefused& Refusal) {
        Faults.Add(Bits, "'" + Text + "' is refused: " + Refusal.what());
    }
}

// The command without its reserved bits prints without raw bytes and
// assembles back; the text of the command with them says the same.
void CheckCanonicalForm(std::uint64_t Bits, Faults& Faults)
{
    const Meaning M = Decode(CommandOfBits(Bits));
    if (M.Unknown) return;
    const std::uint64_t Canonical = Bits & ~M.Reserved_Bits;
    const std::string Text = CommandText(CommandOfBits(Canonical));
    if (Text.find("[raw") != std::string::npos) Faults.Add(Canonical, "'" + Text + "' carries raw bytes");
    CheckRoundTrip(Canonical, Faults);

    const std::string Full = CommandText(CommandOfBits(Bits));
    const bool Has_Raw = Full.find(" [raw ") != std::string::npos;
    if (Has_Raw != (M.Reserved_Bits != 0)) Faults.Add(Bits, "'" + Full + "' disagrees with its reserved bits");
    if (Has_Raw && Full.substr(0, Full.find(" [raw ")) != Text)
        Faults.Add(Bits, "'" + Full + "' does not say what '" + Text + "' says");
}

TEST(RoundTrip, PseudoRandomValues)
{
    std::mt19937_64 Random(0x5eed0001);
    Faults Faults;
    for (int N = 0; N < 2'000'000; ++N) CheckRoundTrip(Random(), Faults);
}

TEST(RoundTrip, CanonicalFormsOfPseudoRandomValues)
{
    std::mt19937_64 Random(0x5eed0002);
    Faults Faults;
    for (int N = 0; N < 1'000'000; ++N) CheckCanonicalForm(Random(), Faults);
}

TEST(RoundTrip, EveryValueOfTheFirstTwoBytes)
{
    std::mt19937_64 Random(0x5eed0003);
    Faults Faults;
    for (std::uint64_t Head = 0; Head < 0x10000; ++Head)
        for (int N = 0; N < 8; ++N) {
            const std::uint64_t Bits = Head << 48 | (Random() & 0xFFFFFFFFFFFF);
            CheckRoundTrip(Bits, Faults);
            CheckCanonicalForm(Bits, Faults);
        }
}

// A line whose text says another command than its raw bytes is refused: the
// text of a value with one bit of its instruction changed, before the raw
// bytes of the value.
TEST(RoundTrip, TextThatDisagreesWithItsRawBytesIsRefused)
{
    std::mt19937_64 Random(0x5eed0004);
    Faults Faults;
    int Tried = 0;
    while (Tried < 200'000) {
        const std::uint64_t Bits = Random();
        const Meaning M = Decode(CommandOfBits(Bits));
        const std::uint64_t Used = ~M.Reserved_Bits;
        if (M.Unknown || M.Reserved_Bits == 0) continue;
        const std::uint64_t Other = Bits ^ (std::uint64_t{1} << (Random() % 64));
        const std::string Said = CommandText(CommandOfBits(Other & Used));
        const std::string Held = CommandText(CommandOfBits(Bits & Used));
        if (Said == Held || Said.find("[raw") != std::string::npos) continue;
        ++Tried;
        const std::string Line = Said + " [raw " + HexOf(CommandOfBits(Bits)) + "]";
        try {
            AssembleCommand(Line);
            Faults.Add(Bits, "'" + Line + "' is taken");
        } catch (const CommandRefused&) {
        }
    }
}

}  // namespace
