// The time map rules on VOBS described in code: the time unit that keeps a
// long chain at 2040 entries or fewer, the entries' VOBUs, and the
// discontinuity flag where the next entry lies in another cell or past the
// chain's end.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Cells.h"
#include "TimeMap.h"
#include "structures/Structure_Common.h"

namespace {

constexpr std::uint32_t Second = rebuild::Ticks_per_Second_625;
constexpr std::uint32_t Flag = 0x80000000u;

// VOBUs of one second each, 10 sectors each, in cells of the given numbers
// of VOBUs, all of VOB 1.
rebuild::VobsScan SecondLongVobus(const std::vector<int>& Vobus_per_Cell)
{
    rebuild::VobsScan Scan;
    std::uint32_t Sector = 0, Time = 0;
    std::uint8_t Cell_ID = 0;
    for (int Count : Vobus_per_Cell) {
        ++Cell_ID;
        for (int I = 0; I < Count; ++I) {
            Scan.Vobus.push_back({Sector, Sector + 9, Time, Time + Second, 1, Cell_ID, false});
            Sector += 10;
            Time += Second;
        }
    }
    Scan.Sectors = Sector;
    return Scan;
}

PGC ChainOf(std::initializer_list<std::uint8_t> Cell_IDs)
{
    PGC Chain;
    for (std::uint8_t Cell_ID : Cell_IDs) {
        Chain.Cell_Playback.push_back(C_PBI{});
        Chain.Cell_Position.push_back(C_POSI{1, 0, Cell_ID});
    }
    return Chain;
}

}  // namespace

TEST(TimeMap, ShortChainHasOneSecondUnitAndAnEntryPerWholeSecond)
{
    const rebuild::VobsScan Scan = SecondLongVobus({5});
    const rebuild::CellMap Cells(Scan, "test");
    const TMAP Map = rebuild::TimeMapOf(ChainOf({1}), Cells, Second, "chain");
    EXPECT_EQ(Map.Time_Unit, 1);
    // 5 s less a tick: 4 whole seconds, entries at 1 .. 4 s.
    EXPECT_EQ(Map.Entries, (std::vector<std::uint32_t>{10, 20, 30, 40 | Flag}));
    EXPECT_EQ(Map.Number_of_Entries, 4);
}

TEST(TimeMap, EntryBeforeACellBoundaryCarriesTheFlag)
{
    const rebuild::VobsScan Scan = SecondLongVobus({3, 3});
    const rebuild::CellMap Cells(Scan, "test");
    const TMAP Map = rebuild::TimeMapOf(ChainOf({1, 2}), Cells, Second, "chain");
    EXPECT_EQ(Map.Entries, (std::vector<std::uint32_t>{10, 20 | Flag, 30, 40, 50 | Flag}));
}

TEST(TimeMap, CellsPlayInTheChainsOrder)
{
    const rebuild::VobsScan Scan = SecondLongVobus({3, 3});
    const rebuild::CellMap Cells(Scan, "test");
    const TMAP Map = rebuild::TimeMapOf(ChainOf({2, 1}), Cells, Second, "chain");
    EXPECT_EQ(Map.Entries, (std::vector<std::uint32_t>{40, 50 | Flag, 0, 10, 20 | Flag}));
}

TEST(TimeMap, LongChainWidensTheUnitToStayWithin2040Entries)
{
    const rebuild::VobsScan Scan = SecondLongVobus({5000});
    const rebuild::CellMap Cells(Scan, "test");
    const TMAP Map = rebuild::TimeMapOf(ChainOf({1}), Cells, Second, "chain");
    EXPECT_EQ(Map.Time_Unit, 3);   // 4999 s / 2040, rounded up
    ASSERT_EQ(Map.Number_of_Entries, 1666);
    ASSERT_EQ(Map.Entries.size(), 1666u);
    EXPECT_EQ(Map.Entries[0], 30u);                    // the VOBU playing at 3 s
    EXPECT_EQ(Map.Entries[1664], 49950u);              // at 4995 s
    EXPECT_EQ(Map.Entries[1665], 49980u | Flag);       // at 4998 s; 5001 s is past the end
}

TEST(TimeMap, NtscSecondsAre90090Ticks)
{
    const rebuild::VobsScan Scan = SecondLongVobus({3});   // 3 × 90000 ticks
    const rebuild::CellMap Cells(Scan, "test");
    const TMAP Map = rebuild::TimeMapOf(ChainOf({1}), Cells, rebuild::Ticks_per_Second_525, "chain");
    // 270000 ticks less one are 2 whole seconds of 90090 ticks.
    EXPECT_EQ(Map.Entries, (std::vector<std::uint32_t>{10, 20 | Flag}));
}

TEST(TimeMap, ChainWithoutTimeHasNoEntries)
{
    const rebuild::VobsScan Scan = SecondLongVobus({1});
    const rebuild::CellMap Cells(Scan, "test");
    const TMAP Map = rebuild::TimeMapOf(PGC{}, Cells, Second, "chain");
    EXPECT_EQ(Map.Time_Unit, 1);
    EXPECT_TRUE(Map.Entries.empty());
}
