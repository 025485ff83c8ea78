// quoril rebuild, run installed as a user runs it. The case users meet: the
// VOBs were re-encoded. The generated discs authored again from clips at
// another video bit rate (the fixture make_reencoded_dvd) have the same
// titles, chapters and cells with their VOBUs at other sectors. One disc's
// IFOs and BUPs beside the other disc's VOBs: check reports the folder wrong;
// after rebuild the IFOs and BUPs are the other disc's byte for byte,
// libdvdread opens every set without a CHECK_VALUE message, genisoimage
// masters the folder and check accepts the image. Refused sets are named and
// not written; a dry run and a sound folder write nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "DvdreadFacts.h"
#include "ImageFacts.h"
#include "TestDiscs.h"
#include "ToolRun.h"

namespace fs = std::filesystem;

namespace {

fs::path ReencodedDiscs()
{
    if (const char* Folder = std::getenv("QUORIL_REENCODED_DISCS"); Folder != nullptr && *Folder != '\0')
        return Folder;
    return QUORIL_REENCODED_DISCS_DEFAULT;
}

bool IsVob(const fs::path& File) { return File.extension() == ".VOB"; }

// A disc folder in Work holding the IFOs and BUPs of Ifos_From and the VOBs of
// Vobs_From (both VIDEO_TS folders); returns its VIDEO_TS folder.
fs::path MixedDisc(const fs::path& Work, const fs::path& Ifos_From, const fs::path& Vobs_From)
{
    const fs::path Video_Ts = Work / "DVD" / "VIDEO_TS";
    fs::create_directories(Video_Ts);
    for (const fs::directory_entry& Entry : fs::directory_iterator(Ifos_From))
        if (!IsVob(Entry.path())) fs::copy_file(Entry.path(), Video_Ts / Entry.path().filename());
    for (const fs::directory_entry& Entry : fs::directory_iterator(Vobs_From))
        if (IsVob(Entry.path())) fs::copy_file(Entry.path(), Video_Ts / Entry.path().filename());
    return Video_Ts;
}

std::map<std::string, std::vector<std::uint8_t>> InformationFiles(const fs::path& Video_Ts)
{
    std::map<std::string, std::vector<std::uint8_t>> Files;
    for (const fs::directory_entry& Entry : fs::directory_iterator(Video_Ts))
        if (!IsVob(Entry.path())) Files[Entry.path().filename().string()] = ReadWholeFile(Entry.path());
    return Files;
}

std::map<std::string, std::vector<std::uint8_t>> AllFiles(const fs::path& Video_Ts)
{
    std::map<std::string, std::vector<std::uint8_t>> Files;
    for (const fs::directory_entry& Entry : fs::directory_iterator(Video_Ts))
        Files[Entry.path().filename().string()] = ReadWholeFile(Entry.path());
    return Files;
}

std::vector<int> SetsOf(const fs::path& Video_Ts)
{
    std::vector<int> Sets{0};
    for (int Set : TitleSetsIn(Video_Ts)) Sets.push_back(Set);
    return Sets;
}

void ExpectLibdvdreadContent(const fs::path& Video_Ts)
{
    for (int Set : SetsOf(Video_Ts)) {
        const DvdreadResult Parsed = ParseWithDvdread(Video_Ts, Set);
        EXPECT_TRUE(Parsed.Opened) << "set " << Set;
        for (const std::string& Message : Parsed.Messages)
            EXPECT_EQ(Message.find("CHECK_VALUE"), std::string::npos) << "set " << Set << ": " << Message;
    }
}

class ToolRebuild : public testing::TestWithParam<std::string> {};

}  // namespace

// The re-encode made the VOBs larger: the folder is laid out again as fix
// does, and comes out as dvdauthor laid out the re-authored disc.
TEST_P(ToolRebuild, IfosBesideLargerReencodedVobsBecomeTheReauthoredDiscs)
{
    ScratchFolder Work("tool-rebuild-grown");
    const fs::path Authored = VideoTsOf(GetParam());
    const fs::path Video_Ts = MixedDisc(Work.Path(), ReencodedDiscs() / GetParam() / "VIDEO_TS", Authored);

    const RunResult Before = Quoril({"check", Video_Ts.string()});
    EXPECT_EQ(Before.Status, 1) << Before.Out << Before.Err;

    const RunResult Rebuild = Quoril({"rebuild", Video_Ts.parent_path().string()});
    EXPECT_EQ(Rebuild.Status, 0) << Rebuild.Out << Rebuild.Err;
    EXPECT_NE(Rebuild.Out.find("_VOBU_ADMAP: "), std::string::npos) << Rebuild.Out;
    EXPECT_EQ(Rebuild.Err, "");
    EXPECT_EQ(InformationFiles(Video_Ts), InformationFiles(Authored));

    ExpectLibdvdreadContent(Video_Ts);
    const fs::path Image = Work.Path() / "disc.iso";
    const RunResult Master = MasterImage(Video_Ts.parent_path(), Image);
    ASSERT_EQ(Master.Status, 0) << Master.Err;
    EXPECT_EQ(MisplacedFiles(Image), std::vector<std::string>{});
    const RunResult After = Quoril({"check", Image.string()});
    EXPECT_EQ(After.Status, 0) << After.Out << After.Err;
}

// The re-encode made the VOBs smaller: with --compact the title sets close up
// as dvdauthor lays them out. The video manager closes up too: dvdauthor
// reserves 32 sectors for one without menus, which --compact does not keep.
TEST_P(ToolRebuild, IfosBesideSmallerReencodedVobsBecomeTheReauthoredDiscsWhenCompacted)
{
    ScratchFolder Work("tool-rebuild-shrunk");
    const fs::path Reauthored = ReencodedDiscs() / GetParam() / "VIDEO_TS";
    const fs::path Video_Ts = MixedDisc(Work.Path(), VideoTsOf(GetParam()), Reauthored);

    const RunResult Rebuild = Quoril({"rebuild", "--compact", Video_Ts.string()});
    EXPECT_EQ(Rebuild.Status, 0) << Rebuild.Out << Rebuild.Err;
    auto Rebuilt = InformationFiles(Video_Ts), Wanted = InformationFiles(Reauthored);
    for (const char* Manager : {"VIDEO_TS.IFO", "VIDEO_TS.BUP"}) {
        EXPECT_EQ(Rebuilt.at(Manager).size(), Wanted.at(Manager).size()) << Manager;
        Rebuilt.erase(Manager);
        Wanted.erase(Manager);
    }
    EXPECT_EQ(Rebuilt, Wanted);
    const RunResult After = Quoril({"check", Video_Ts.string()});
    EXPECT_EQ(After.Status, 0) << After.Out << After.Err;
    const RunResult Master = MasterImage(Video_Ts.parent_path(), Work.Path() / "disc.iso");
    EXPECT_EQ(Master.Status, 0) << Master.Err;
}

INSTANTIATE_TEST_SUITE_P(GeneratedDiscs, ToolRebuild, testing::ValuesIn(GeneratedDiscNames()),
                         [](const testing::TestParamInfo<std::string>& Info) { return Info.param; });

// A set whose VOBs cannot give its addresses is named and not written; the
// other sets are rebuilt.
TEST(ToolRebuildRefusal, MissingVobLeavesItsSetAndRebuildsTheOthers)
{
    ScratchFolder Work("tool-rebuild-missing");
    const fs::path Video_Ts = MixedDisc(Work.Path(), ReencodedDiscs() / "twosets" / "VIDEO_TS", VideoTsOf("twosets"));
    fs::remove(Video_Ts / "VTS_02_1.VOB");
    const auto Before = InformationFiles(Video_Ts);

    const RunResult Rebuild = Quoril({"rebuild", Video_Ts.string()});
    EXPECT_EQ(Rebuild.Status, 1);
    EXPECT_NE(Rebuild.Err.find("VTS_02_0.IFO: not rebuilt: VTS_02: VTS_02_1.VOB is missing"), std::string::npos)
        << Rebuild.Err;
    const auto After = InformationFiles(Video_Ts);
    EXPECT_EQ(After.at("VTS_02_0.IFO"), Before.at("VTS_02_0.IFO"));
    EXPECT_EQ(After.at("VTS_02_0.BUP"), Before.at("VTS_02_0.BUP"));
    EXPECT_EQ(After.at("VTS_01_0.IFO"), ReadWholeFile(VideoTsOf("twosets") / "VTS_01_0.IFO"));
    EXPECT_EQ(After.at("VTS_01_0.BUP"), ReadWholeFile(VideoTsOf("twosets") / "VTS_01_0.BUP"));
}

TEST(ToolRebuildRefusal, FileThatIsNotAVobIsNamed)
{
    ScratchFolder Work("tool-rebuild-not-vob");
    const fs::path Video_Ts = MixedDisc(Work.Path(), ReencodedDiscs() / "single" / "VIDEO_TS", VideoTsOf("single"));
    WriteWholeFile(Video_Ts / "VTS_01_1.VOB", std::vector<std::uint8_t>(64 * 2048, 0));
    const auto Before = AllFiles(Video_Ts);

    const RunResult Rebuild = Quoril({"rebuild", Video_Ts.string(), "1"});
    EXPECT_EQ(Rebuild.Status, 1);
    EXPECT_NE(Rebuild.Err.find("VTS_01_0.IFO: not rebuilt: VTS_01: "), std::string::npos) << Rebuild.Err;
    EXPECT_NE(Rebuild.Err.find("VTS_01_1.VOB: sector 0: not an MPEG-2 pack"), std::string::npos) << Rebuild.Err;
    EXPECT_EQ(AllFiles(Video_Ts), Before);
}

TEST(ToolRebuild, DryRunPrintsTheChangesAndWritesNothing)
{
    ScratchFolder Work("tool-rebuild-dry");
    const fs::path Video_Ts = MixedDisc(Work.Path(), ReencodedDiscs() / "menus" / "VIDEO_TS", VideoTsOf("menus"));
    const auto Before = AllFiles(Video_Ts);
    const RunResult Rebuild = Quoril({"rebuild", "--dry-run", Video_Ts.string()});
    EXPECT_EQ(Rebuild.Status, 0) << Rebuild.Err;
    EXPECT_NE(Rebuild.Out.find("VTS_01_0.IFO: VTS_C_ADT: "), std::string::npos) << Rebuild.Out;
    EXPECT_NE(Rebuild.Out.find("would write "), std::string::npos) << Rebuild.Out;
    EXPECT_NE(Rebuild.Out.find("dry run: nothing written"), std::string::npos) << Rebuild.Out;
    EXPECT_EQ(AllFiles(Video_Ts), Before);
}

TEST(ToolRebuild, SoundDiscIsNotWritten)
{
    ScratchFolder Work("tool-rebuild-sound");
    for (const std::string& Disc : GeneratedDiscNames()) {
        const fs::path Video_Ts = CopyDisc(Disc, Work.Path());
        const auto Before = AllFiles(Video_Ts);
        std::map<std::string, fs::file_time_type> Times;
        for (const fs::directory_entry& Entry : fs::directory_iterator(Video_Ts))
            Times[Entry.path().filename().string()] = Entry.last_write_time();
        const RunResult Rebuild = Quoril({"rebuild", Video_Ts.string()});
        EXPECT_EQ(Rebuild.Status, 0) << Disc << ": " << Rebuild.Err;
        EXPECT_EQ(Rebuild.Out, Video_Ts.string() + ": every address agrees with the VOBs\n");
        EXPECT_EQ(AllFiles(Video_Ts), Before) << Disc;
        for (const fs::directory_entry& Entry : fs::directory_iterator(Video_Ts))
            EXPECT_EQ(Entry.last_write_time(), Times[Entry.path().filename().string()]) << Entry.path();
    }
}

// On a terminal a progress line counts the VOBs' bytes up to 100% and is
// cleared; through a pipe nothing of it is written (the other tests see an
// empty standard error).
TEST(ToolRebuild, ShowsProgressOnATerminal)
{
    ScratchFolder Work("tool-rebuild-progress");
    const fs::path Video_Ts = MixedDisc(Work.Path(), ReencodedDiscs() / "single" / "VIDEO_TS", VideoTsOf("single"));
    const std::string Command = "'" + InstalledTool().string() + "' rebuild --dry-run '" + Video_Ts.string() + "'";
    const RunResult Terminal = ::Run("script", {"-qec", Command, "/dev/null"});
    EXPECT_EQ(Terminal.Status, 0) << Terminal.Out << Terminal.Err;
    EXPECT_NE(Terminal.Out.find("VTS_01_0.IFO: reading the VOBs 100% ("), std::string::npos) << Terminal.Out;
    EXPECT_NE(Terminal.Out.find("\r\033[K"), std::string::npos);
}

TEST(ToolRebuild, UnknownSetIsAUsageError)
{
    for (const char* Set : {"0", "100", "vts", "7"}) {
        const RunResult Rebuild = Quoril({"rebuild", VideoTsOf("single").string(), Set});
        EXPECT_EQ(Rebuild.Status, 2) << Set << ": " << Rebuild.Out << Rebuild.Err;
    }
}

// check --deep compares every address with the navigation packs, as the
// rebuild reads them: an address that is merely off by a VOBU passes every
// other rule.
TEST(ToolCheckDeep, FindsAnAddressThatDisagreesWithTheNavigationPacks)
{
    ScratchFolder Work("check-deep");
    const fs::path Video_Ts = Work.Path() / "menus" / "VIDEO_TS";
    fs::create_directories(Video_Ts.parent_path());
    fs::copy(TestDiscsFolder() / "menus", Video_Ts.parent_path(), fs::copy_options::recursive);
    for (const std::string& Disc : GeneratedDiscNames()) {
        const RunResult Sound = Quoril({"check", "--deep", (TestDiscsFolder() / Disc).string()});
        EXPECT_EQ(Sound.Status, 0) << Disc << ": " << Sound.Out << Sound.Err;
    }
    // The second VOBU of the title VOBS, one sector later: still ascending, still inside.
    const fs::path Ifo = Video_Ts / "VTS_01_0.IFO";
    const std::uint64_t Map = ReadNumber32(Ifo, 0xE4) * 2048;   // Start_Sector_of_VTS_VOBU_ADMAP
    WriteNumber32(Ifo, Map + 8, ReadNumber32(Ifo, Map + 8) + 1);
    fs::copy_file(Ifo, Video_Ts / "VTS_01_0.BUP", fs::copy_options::overwrite_existing);

    EXPECT_EQ(Quoril({"check", Video_Ts.string()}).Status, 0);
    const RunResult Deep = Quoril({"check", "--deep", Video_Ts.string()});
    EXPECT_EQ(Deep.Status, 1) << Deep.Out << Deep.Err;
    EXPECT_NE(Deep.Out.find(Ifo.string() + ": VTS.VTS_VOBU_ADMAP.VOBU_Start_Sectors[1] (VOBU 2): "), std::string::npos)
        << Deep.Out;
    EXPECT_NE(Deep.Out.find("[vobs.deep]"), std::string::npos) << Deep.Out;
    ASSERT_EQ(Quoril({"rebuild", Video_Ts.string()}).Status, 0);
    EXPECT_EQ(Quoril({"check", "--deep", Video_Ts.string()}).Status, 0);
}
