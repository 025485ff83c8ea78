// The sector layout of sets and of a whole disc, on sets described in code:
// which stored layouts are valid, and what the fewest-change and compact
// layouts make of them.
#include <gtest/gtest.h>

#include "FolderLayout.h"
#include "SetLayout.h"

using namespace quoril_tool;

namespace {

// The sentences of the faults.
std::vector<std::string> Messages(const std::vector<LayoutFault>& Faults)
{
    std::vector<std::string> Texts;
    for (const LayoutFault& Fault : Faults) Texts.push_back(Fault.Message);
    return Texts;
}

// A title set of IFO_Sectors, a menu VOB (0: none) and title VOBs.
SetSizes TitleSet(int Number, std::int64_t Ifo_Sectors, std::int64_t Menu, std::vector<std::int64_t> Titles)
{
    SetSizes Files;
    Files.Title_Set = Number;
    Files.Ifo_Sectors = Ifo_Sectors;
    Files.Bup_Sectors = Ifo_Sectors;
    Files.Has_Menu_Vob = Menu > 0;
    Files.Menu_Vob_Sectors = Menu;
    Files.Title_Vob_Sectors = std::move(Titles);
    return Files;
}

SetSizes VideoManager(std::int64_t Ifo_Sectors, std::int64_t Menu) { return TitleSet(0, Ifo_Sectors, Menu, {}); }

struct LayoutCase {
    const char* Name;
    SetSizes Files;
    SetPlacement Stored;
    const char* Fault;               // a part of the first fault; nullptr: valid
    SetPlacement Fewest_Changes;
    SetPlacement Compact;
};

void PrintTo(const LayoutCase& Case, std::ostream* Out) { *Out << Case.Name; }

class SetLayoutCase : public testing::TestWithParam<LayoutCase> {};

TEST_P(SetLayoutCase, ValidityAndBothLayouts)
{
    const LayoutCase& Case = GetParam();
    const std::vector<std::string> Faults = Messages(PlacementFaults(Case.Files, Case.Stored));
    if (Case.Fault == nullptr) {
        EXPECT_EQ(Faults, std::vector<std::string>{});
    } else {
        ASSERT_FALSE(Faults.empty());
        EXPECT_NE(Faults[0].find(Case.Fault), std::string::npos) << Faults[0];
    }
    const SetPlacement Fewest = FewestChangePlacement(Case.Files, Case.Stored);
    EXPECT_EQ(Fewest, Case.Fewest_Changes);
    EXPECT_EQ(Messages(PlacementFaults(Case.Files, Fewest)), std::vector<std::string>{});
    const SetPlacement Compact = CompactPlacement(Case.Files, Case.Stored);
    EXPECT_EQ(Compact, Case.Compact);
    EXPECT_EQ(Messages(PlacementFaults(Case.Files, Compact)), std::vector<std::string>{});
    // A valid layout is its own fewest-change layout.
    EXPECT_EQ(FewestChangePlacement(Case.Files, Fewest), Fewest);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetLayoutCase,
    testing::Values(
        // IFO 0-5, VOB 6-93, BUP 94-99, as dvdauthor lays out a title set.
        LayoutCase{"Sound", TitleSet(1, 6, 0, {88}), {0, 6, 99}, nullptr, {0, 6, 99}, {0, 6, 99}},
        // The title VOBs shrank by 10 sectors: a gap before the BUP is valid.
        LayoutCase{"GapBeforeBackup", TitleSet(1, 6, 0, {78}), {0, 6, 99}, nullptr, {0, 6, 99}, {0, 6, 89}},
        // dvdauthor's video manager keeps 32 sectors with nothing between IFO and BUP.
        LayoutCase{"ReservedVideoManager", VideoManager(3, 0), {0, 0, 31}, nullptr, {0, 0, 31}, {0, 0, 5}},
        // The menu VOB grew by 3 sectors into the title VOBs.
        LayoutCase{"MenuOverlapsTitles", TitleSet(1, 9, 162, {111}), {9, 168, 287},
                   "VTS_01_0.VOB takes sectors 9 to 170, but VTS_01_1.VOB starts at sector 168", {9, 171, 290},
                   {9, 171, 290}},
        // What still fits keeps its sector: only the BUP moves, by as little as it must.
        LayoutCase{"TitlesKeepTheirGap", TitleSet(1, 6, 20, {50}), {6, 40, 99},
                   nullptr, {6, 40, 99}, {6, 26, 81}},
        LayoutCase{"BackupOverlapsTitles", TitleSet(1, 6, 20, {60}), {6, 40, 99},
                   "VTS_01_1.VOB takes sectors 40 to 99, but VTS_01_0.BUP starts at sector 94", {6, 40, 105},
                   {6, 26, 91}},
        // Several title VOBs lie back to back.
        LayoutCase{"TitleVobsBackToBack", TitleSet(2, 6, 0, {100, 100, 50}), {0, 6, 255},
                   "VTS_02_1.VOB to VTS_02_3.VOB takes sectors 6 to 255", {0, 6, 261}, {0, 6, 261}},
        // A menu VOB with no place in the header.
        LayoutCase{"MenuWithoutPlace", VideoManager(6, 23), {0, 0, 34}, "VIDEO_TS.VOB has no place", {6, 0, 34},
                   {6, 0, 34}},
        // A video manager padded to 16 sectors, its menu VOB after the padding.
        LayoutCase{"PaddedVideoManager", VideoManager(16, 23), {16, 0, 62}, nullptr, {16, 0, 62}, {16, 0, 54}},
        LayoutCase{"MenuBeforePaddingEnds", VideoManager(16, 23), {6, 0, 62},
                   "VIDEO_TS.IFO takes sectors 0 to 15, but VIDEO_TS.VOB starts at sector 6", {16, 0, 62},
                   {16, 0, 54}}),
    [](const testing::TestParamInfo<LayoutCase>& Info) { return std::string(Info.param.Name); });

TEST(SetLayout, BackupLargerThanItsIfoIsAFault)
{
    SetSizes Files = TitleSet(1, 6, 0, {88});
    Files.Bup_Sectors = 7;
    const std::vector<std::string> Faults = Messages(PlacementFaults(Files, {0, 6, 99}));
    ASSERT_EQ(Faults.size(), 1u);
    EXPECT_NE(Faults[0].find("VTS_01_0.BUP takes 7 sectors, more than its IFO's 6"), std::string::npos);
}

// A disc of a video manager and two title sets, from records made in code.
std::vector<SetModel> Disc(std::uint32_t Vmg_Last, std::uint32_t Set_1_Last, std::vector<TT_SRP> Titles)
{
    VMG Manager;
    Manager.Last_Sector_of_VMG = Vmg_Last;
    Manager.Last_Sector_of_VMGI = 2;
    Manager.VMG_TT_SRPT.Titles = std::move(Titles);
    Manager.VMG_TT_SRPT.Number_of_Titles = static_cast<std::uint16_t>(Manager.VMG_TT_SRPT.Titles.size());
    std::vector<SetModel> Sets(3);
    Sets[0].Record = Manager;
    Sets[0].Sizes = VideoManager(3, 0);
    for (int N = 1; N <= 2; ++N) {
        VTS Set;
        Set.Last_Sector_of_VTSI = 5;
        Set.Start_Sector_of_Title_VOBS = 6;
        Set.Last_Sector_of_VTS = N == 1 ? Set_1_Last : 187;
        Sets[N].Title_Set = N;
        Sets[N].Record = Set;
        Sets[N].Sizes = TitleSet(N, 6, 0, {N == 1 ? 88 : 176});
    }
    return Sets;
}

TT_SRP Title(std::uint8_t Set, std::uint32_t Start)
{
    TT_SRP T;
    T.VTS_Number = Set;
    T.Start_Sector_of_VTS = Start;
    return T;
}

TEST(FolderLayout, ChainOfSetsAndTheTitlesThatPlaceThem)
{
    EXPECT_EQ(Messages(ChainFaults(Disc(31, 99, {Title(1, 32), Title(2, 132), Title(2, 132)}))), std::vector<std::string>{});
    // A gap between two sets is reserved space, as some authoring tools leave
    // it to start each set on a multiple of 16 sectors.
    EXPECT_EQ(Messages(ChainFaults(Disc(31, 99, {Title(1, 32), Title(2, 144)}))), std::vector<std::string>{});
    EXPECT_EQ(ChainStarts(Disc(31, 99, {Title(1, 48), Title(2, 160)})), (std::vector<std::int64_t>{0, 48, 160}));

    const std::vector<std::string> Faults =
        Messages(ChainFaults(Disc(31, 99, {Title(1, 32), Title(2, 120), Title(2, 140), Title(3, 300)})));
    ASSERT_EQ(Faults.size(), 3u);
    EXPECT_EQ(Faults[0], "VMG_TT_SRPT.Titles[2].Start_Sector_of_VTS is 140, but an earlier title places title set 2 "
                         "at sector 120");
    EXPECT_EQ(Faults[1], "VMG_TT_SRPT.Titles[3] names title set 3, which is not there");
    EXPECT_EQ(Faults[2], "VMG_TT_SRPT.Titles[1].Start_Sector_of_VTS is 120, but title set 1 lies up to sector 131");
    EXPECT_EQ(Messages(ChainFaults(Disc(31, 99, {Title(1, 20), Title(2, 132)}))).at(0),
              "VMG_TT_SRPT.Titles[0].Start_Sector_of_VTS is 20, but the video manager lies up to sector 31");
}

TEST(FolderLayout, AGapBetweenSetsIsKeptUnlessTheSetBeforeGrowsIntoIt)
{
    std::vector<SetModel> Sets = Disc(31, 99, {Title(1, 32), Title(2, 144)});
    EXPECT_EQ(LayOutFolder(Sets, LayoutMode::Fewest_Changes), std::vector<FieldChange>{});
    Sets[1].Sizes.Title_Vob_Sectors = {100};   // 12 sectors more: still fits before 144
    LayOutFolder(Sets, LayoutMode::Fewest_Changes);
    EXPECT_EQ(std::get<VMG>(*Sets[0].Record).VMG_TT_SRPT.Titles[1].Start_Sector_of_VTS, 144u);
    Sets[1].Sizes.Title_Vob_Sectors = {110};   // now it reaches into set 2's place
    LayOutFolder(Sets, LayoutMode::Fewest_Changes);
    EXPECT_EQ(std::get<VMG>(*Sets[0].Record).VMG_TT_SRPT.Titles[1].Start_Sector_of_VTS, 154u);
    EXPECT_EQ(Messages(ChainFaults(Sets)), std::vector<std::string>{});
}

TEST(FolderLayout, AGrownSetMovesTheTitlesOfEverySetAfterIt)
{
    std::vector<SetModel> Sets = Disc(31, 99, {Title(1, 32), Title(2, 132), Title(2, 132)});
    Sets[1].Sizes.Title_Vob_Sectors = {93};   // 5 sectors more than the gap-free set had
    const std::vector<FieldChange> Changes = LayOutFolder(Sets, LayoutMode::Fewest_Changes);
    ASSERT_EQ(Changes.size(), 3u);
    EXPECT_EQ(Changes[0].Field, "VMG_TT_SRPT.Titles[1].Start_Sector_of_VTS");
    EXPECT_EQ(Changes[0].Old, 132u);
    EXPECT_EQ(Changes[0].New, 137u);
    EXPECT_EQ(Changes[1].Field, "VMG_TT_SRPT.Titles[2].Start_Sector_of_VTS");
    EXPECT_EQ(Changes[2].Title_Set, 1);
    EXPECT_EQ(Changes[2].Field, "Last_Sector_of_VTS");
    EXPECT_EQ(Changes[2].New, 104u);
    EXPECT_EQ(Messages(ChainFaults(Sets)), std::vector<std::string>{});
    EXPECT_EQ(LayOutFolder(Sets, LayoutMode::Fewest_Changes), std::vector<FieldChange>{});
}

TEST(FolderLayout, CompactLeavesNoGapInsideOrBetweenSets)
{
    std::vector<SetModel> Sets = Disc(31, 99, {Title(1, 32), Title(2, 132)});
    LayOutFolder(Sets, LayoutMode::Compact);
    EXPECT_EQ(std::get<VMG>(*Sets[0].Record).Last_Sector_of_VMG, 5u);
    EXPECT_EQ(std::get<VMG>(*Sets[0].Record).VMG_TT_SRPT.Titles[0].Start_Sector_of_VTS, 6u);
    EXPECT_EQ(std::get<VMG>(*Sets[0].Record).VMG_TT_SRPT.Titles[1].Start_Sector_of_VTS, 106u);
    EXPECT_EQ(Messages(ChainFaults(Sets)), std::vector<std::string>{});
}

}  // namespace
