// The read-ahead and write-gathering streams: whatever a reader or writer
// does through them, the bytes delivered and stored, the positions and the
// sizes are those of the file itself.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "MemoryStream.h"
#include "ReadAheadStream.h"
#include "WriteGatheringStream.h"

using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes Numbered(std::size_t Size)
{
    Bytes File(Size);
    for (std::size_t I = 0; I < Size; ++I) File[I] = static_cast<std::uint8_t>(I * 7 + 3);
    return File;
}

// Reads of every length the loaders use and of whole arrays, at and across
// the block's edges, past the end, after seeks back and forth.
TEST(ReadAheadStream, DeliversWhatTheFileDelivers)
{
    const Bytes File = Numbered(20000);
    std::mt19937 Random(13);
    std::uniform_int_distribution<int> Position(0, 21000), Pick(0, 9);
    const std::int64_t Lengths[] = {1, 2, 4, 3, 12, 236, 8191, 8192, 8193, 30000};
    MemoryStream Direct(File), Behind(File);
    {
        ReadAheadStream Ahead(Behind);
        for (int Step = 0; Step < 3000; ++Step) {
            SCOPED_TRACE(Step);
            if (Pick(Random) < 3) {
                const int To = Position(Random);
                EXPECT_EQ(Ahead.Seek(To), Direct.Seek(To));
            }
            const std::int64_t Count = Lengths[Pick(Random)];
            Bytes Got(static_cast<std::size_t>(Count), 0xEE), Expected(static_cast<std::size_t>(Count), 0xEE);
            ASSERT_EQ(Ahead.Read(Got.data(), Count), Direct.Read(Expected.data(), Count));
            ASSERT_EQ(Got, Expected);
            ASSERT_EQ(Ahead.Position(), Direct.Position());
            ASSERT_EQ(Ahead.Size(), Direct.Size());
        }
    }
    EXPECT_EQ(Behind.Position(), Direct.Position()) << "the file stands where the last read ended";
}

// Writes of every length, patches back into what was written, a write past
// the end that leaves a gap, and a read in between.
TEST(WriteGatheringStream, StoresWhatTheFileWouldStore)
{
    std::mt19937 Random(29);
    std::uniform_int_distribution<int> Pick(0, 9), Byte(0, 255);
    const std::int64_t Lengths[] = {1, 2, 4, 3, 12, 236, 8191, 65536, 70000, 2048};
    MemoryStream Direct, Behind;
    {
        WriteGatheringStream Gathering(Behind);
        for (int Step = 0; Step < 400; ++Step) {
            SCOPED_TRACE(Step);
            const int Choice = Pick(Random);
            if (Choice == 0 && Direct.Size() > 0) {   // a patch back into the written bytes
                const auto To = std::uniform_int_distribution<std::int64_t>(0, Direct.Size() - 1)(Random);
                Gathering.Seek(To);
                Direct.Seek(To);
            } else if (Choice == 1) {                  // past the end, leaving a gap
                const std::int64_t To = Direct.Size() + 100;
                Gathering.Seek(To);
                Direct.Seek(To);
            } else if (Choice == 2) {                  // a read of what is there
                std::uint8_t Got[8] = {}, Expected[8] = {};
                ASSERT_EQ(Gathering.Read(Got, 8), Direct.Read(Expected, 8));
                ASSERT_EQ(Bytes(Got, Got + 8), Bytes(Expected, Expected + 8));
            }
            Bytes Data(static_cast<std::size_t>(Lengths[Pick(Random)]));
            for (std::uint8_t& B : Data) B = static_cast<std::uint8_t>(Byte(Random));
            ASSERT_EQ(Gathering.Write(Data.data(), std::ssize(Data)), Direct.Write(Data.data(), std::ssize(Data)));
            ASSERT_EQ(Gathering.Position(), Direct.Position());
            ASSERT_EQ(Gathering.Size(), Direct.Size());
        }
        Gathering.Flush();
        EXPECT_EQ(Behind.Bytes(), Direct.Bytes());
        EXPECT_EQ(Behind.Position(), Direct.Position());
    }
    EXPECT_EQ(Behind.Bytes(), Direct.Bytes());
}

// A writer abandoned without Flush still hands over what it gathered.
TEST(WriteGatheringStream, HandsOverWhenDestroyed)
{
    MemoryStream File;
    {
        WriteGatheringStream Gathering(File);
        const std::uint8_t Data[] = {1, 2, 3, 4};
        Gathering.Write(Data, 4);
        Gathering.Seek(1);
        Gathering.Write(Data + 3, 1);
    }
    EXPECT_EQ(File.Bytes(), (Bytes{1, 4, 3, 4}));
    EXPECT_EQ(File.Position(), 2);
}

}  // namespace
