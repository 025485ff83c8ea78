// quoril check and quoril fix, run installed on copies of the generated
// discs: what check reports, what fix changes, and that the repaired folder
// masters with genisoimage -dvd-video into an image whose files lie where its
// information files say (read by libdvdread) and whose titles lsdvd lists as
// on the undamaged disc.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "ImageFacts.h"
#include "TestDiscs.h"
#include "ToolRun.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t Sector = 2048;
constexpr std::uint64_t Last_Sector_Offset = 0x0C;        // Last_Sector_of_VMG / _VTS
constexpr std::uint64_t Last_Sector_of_Ifo_Offset = 0x1C; // Last_Sector_of_VMGI / _VTSI
constexpr std::uint64_t VTS_C_ADT_Sector_Offset = 0xE0;   // Start_Sector_of_VTS_C_ADT

void AppendZeroSectors(const fs::path& File, std::uint64_t Sectors)
{
    fs::resize_file(File, fs::file_size(File) + Sectors * Sector);
}

// The image of Disc (the folder above VIDEO_TS) is sound by every tool but
// quoril, lists the titles of the undamaged disc Original, and quoril accepts it.
void ExpectSoundImage(const fs::path& Disc, const fs::path& Image, const std::string& Original)
{
    const RunResult Master = MasterImage(Disc, Image);
    ASSERT_EQ(Master.Status, 0) << Master.Err;
    EXPECT_EQ(MisplacedFiles(Image), std::vector<std::string>{});
    EXPECT_EQ(TitleListing(Image), TitleListing(TestDiscsFolder() / Original));
    EXPECT_FALSE(TitleListing(Image).empty());
    const RunResult Check = Quoril({"check", Image.string()});
    EXPECT_EQ(Check.Status, 0) << Check.Out << Check.Err;
}

std::map<fs::path, std::pair<std::vector<std::uint8_t>, fs::file_time_type>> Snapshot(const fs::path& Folder)
{
    std::map<fs::path, std::pair<std::vector<std::uint8_t>, fs::file_time_type>> Files;
    for (const auto& Entry : fs::directory_iterator(Folder))
        Files[Entry.path()] = {ReadWholeFile(Entry.path()), fs::last_write_time(Entry.path())};
    return Files;
}

// Moves every file's modification time an hour back, so that a rewrite shows.
void AgeFiles(const fs::path& Folder)
{
    for (const auto& Entry : fs::directory_iterator(Folder))
        fs::last_write_time(Entry.path(), fs::last_write_time(Entry.path()) - std::chrono::hours(1));
}

std::uint64_t SetSectorsInFolder(const fs::path& Video_Ts, const std::string& Prefix)
{
    std::uint64_t Sectors = 0;
    for (const auto& Entry : fs::directory_iterator(Video_Ts))
        if (Entry.path().filename().string().starts_with(Prefix))
            Sectors += (fs::file_size(Entry.path()) + Sector - 1) / Sector;
    return Sectors;
}

}  // namespace

TEST(ToolCheck, AcceptsEveryGeneratedDiscAsFolderFileAndImage)
{
    ScratchFolder Work("check-sound");
    for (const std::string& Disc : GeneratedDiscNames()) {
        SCOPED_TRACE(Disc);
        for (const fs::path& Path : {TestDiscsFolder() / Disc, VideoTsOf(Disc)}) {
            const RunResult Check = Quoril({"check", Path.string()});
            EXPECT_EQ(Check.Status, 0) << Check.Out << Check.Err;
            EXPECT_EQ(Check.Out, "");
        }
        for (const InformationFile& File : InformationFilesIn(VideoTsOf(Disc)))
            EXPECT_EQ(Quoril({"check", File.Path.string()}).Status, 0) << File.Path;
        ExpectSoundImage(TestDiscsFolder() / Disc, Work.Path() / (Disc + ".iso"), Disc);
    }
}

TEST(ToolCheck, AFileNamedLikeNoDiscFileIsCheckedByItself)
{
    ScratchFolder Work("check-lone");
    const fs::path Copy = Work.Path() / "saved.ifo", Text = Work.Path() / "notes.bup";
    fs::copy_file(VideoTsOf("menus") / "VTS_01_0.IFO", Copy);
    WriteWholeFile(Text, {'h', 'i', '\n'});
    const RunResult Sound = Quoril({"check", Copy.string()});
    EXPECT_EQ(Sound.Status, 0) << Sound.Out << Sound.Err;
    const RunResult Refused = Quoril({"check", Text.string()});
    EXPECT_EQ(Refused.Status, 1);
    EXPECT_EQ(Refused.Out, Text.string() + ": not a DVD-Video information file (no DVDVIDEO-VMG or DVDVIDEO-VTS "
                                           "identifier) [file.identifier]\n");
}

struct Damage {
    const char* Name;
    const char* Disc;
    const char* File;                               // the file check must name
    std::function<void(const fs::path&)> Spoil;     // on the VIDEO_TS folder
    const char* Report;                             // what check's line says
    bool Ifo_Comes_Back = false;                    // fix restores the IFO byte for byte
    bool Fix_Refuses = false;                       // fix cannot repair it: it writes nothing and exits 1
    const char* Refusal = nullptr;                  // what fix and rebuild then say; Report when nullptr
};

void PrintTo(const Damage& Case, std::ostream* Out) { *Out << Case.Name; }

class ToolDamage : public testing::TestWithParam<Damage> {};

TEST_P(ToolDamage, CheckReportsItFixRepairsItAndTheImageIsSound)
{
    const Damage& Case = GetParam();
    ScratchFolder Work("damage");
    const fs::path Video_Ts = CopyDisc(Case.Disc, Work.Path());
    Case.Spoil(Video_Ts);

    const RunResult Before = Quoril({"check", Video_Ts.parent_path().string()});
    EXPECT_EQ(Before.Status, 1) << Before.Out << Before.Err;
    bool Named = false;
    for (const std::string& Line : LinesOf(Before.Out))
        Named |= Line.find((Video_Ts / Case.File).string() + ": ") == 0 && Line.find(Case.Report) != std::string::npos;
    EXPECT_TRUE(Named) << Before.Out;

    if (Case.Fix_Refuses) {
        AgeFiles(Video_Ts);
        const auto Before_Fix = Snapshot(Video_Ts);
        for (const std::vector<std::string>& Repair :
             {std::vector<std::string>{"fix", Video_Ts.string()}, {"fix", "--compact", Video_Ts.string()},
              {"fix", "--compact", "--dry-run", Video_Ts.string()}, {"rebuild", Video_Ts.string()}}) {
            const RunResult Refused = Quoril(Repair);
            EXPECT_EQ(Refused.Status, 1) << Refused.Out << Refused.Err;
            EXPECT_NE(Refused.Err.find(Case.Refusal ? Case.Refusal : Case.Report), std::string::npos) << Refused.Err;
        }
        EXPECT_TRUE(Snapshot(Video_Ts) == Before_Fix);
        return;
    }
    const RunResult Fix = Quoril({"fix", Video_Ts.string()});
    ASSERT_EQ(Fix.Status, 0) << Fix.Out << Fix.Err;
    const RunResult After = Quoril({"check", Video_Ts.string()});
    EXPECT_EQ(After.Status, 0) << After.Out << After.Err;

    const std::string Set = std::string(Case.File).substr(0, std::string(Case.File).size() - 4);
    EXPECT_EQ(ReadWholeFile(Video_Ts / (Set + ".IFO")), ReadWholeFile(Video_Ts / (Set + ".BUP")));
    if (Case.Ifo_Comes_Back) {
        EXPECT_EQ(ReadWholeFile(Video_Ts / (Set + ".IFO")), ReadWholeFile(VideoTsOf(Case.Disc) / (Set + ".IFO")));
    }
    ExpectSoundImage(Video_Ts.parent_path(), Work.Path() / "fixed.iso", Case.Disc);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolDamage,
    testing::Values(
        Damage{"ZeroedLastSectorOfTitleSetIfo", "menus", "VTS_01_0.IFO",
               [](const fs::path& V) {
                   const fs::path Ifo = V / "VTS_01_0.IFO";
                   std::vector<std::uint8_t> Bytes = ReadWholeFile(Ifo);
                   std::fill(Bytes.end() - Sector, Bytes.end(), 0);
                   WriteWholeFile(Ifo, Bytes);
               },
               "refused by the loader", true},
        Damage{"ZeroedLastSectorOfVideoManagerIfo", "twosets", "VIDEO_TS.IFO",
               [](const fs::path& V) {
                   const fs::path Ifo = V / "VIDEO_TS.IFO";
                   std::vector<std::uint8_t> Bytes = ReadWholeFile(Ifo);
                   std::fill(Bytes.end() - Sector, Bytes.end(), 0);
                   WriteWholeFile(Ifo, Bytes);
               },
               "", true},
        // Neither copy has a fault: which one is right cannot be told, and
        // nothing is written until the user says (fix --prefer).
        Damage{"BackupDiffers", "menus", "VTS_01_0.BUP",
               [](const fs::path& V) { WriteNumber32(V / "VTS_01_0.BUP", 0x22, 0x00000001); },
               "differs from VTS_01_0.IFO", false, true,
               "neither VTS_01_0.IFO nor VTS_01_0.BUP has a fault, but they differ"},
        // Both copies load; only the BUP's layout agrees with the files, so it wins.
        Damage{"IfoWithAWrongLayout", "menus", "VTS_01_0.IFO",
               [](const fs::path& V) { WriteNumber32(V / "VTS_01_0.IFO", Last_Sector_Offset, 280); },
               "invalid layout", true},
        Damage{"BackupMissing", "chapters", "VIDEO_TS.BUP", [](const fs::path& V) { fs::remove(V / "VIDEO_TS.BUP"); },
               "missing"},
        Damage{"MenuVobGrewThreeSectors", "menus", "VTS_01_0.IFO",
               [](const fs::path& V) { AppendZeroSectors(V / "VTS_01_0.VOB", 3); }, "invalid layout"},
        Damage{"DamagedTable", "menus", "VTS_01_0.IFO",
               [](const fs::path& V) {
                   const fs::path Ifo = V / "VTS_01_0.IFO";
                   const std::uint64_t Table = ReadNumber32(Ifo, VTS_C_ADT_Sector_Offset) * Sector;
                   WriteNumber32(Ifo, Table + 4, ReadNumber32(Ifo, Table + 4) + 5);   // its Last_Byte, mid-entry
               },
               "VTS_C_ADT at sector 7 is damaged", true},
        // A header that claims more sectors than its file holds would place
        // the set's VOBs gigabytes away, and pad a rewrite to that size.
        Damage{"LastSectorOfIfoBeyondItsFile", "single", "VTS_01_0.IFO",
               [](const fs::path& V) { WriteNumber32(V / "VTS_01_0.IFO", Last_Sector_of_Ifo_Offset, 0x100000); },
               "Last_Sector_of_VTSI is 1048576, but the file holds 6 sectors", true},
        Damage{"LastSectorOfIfoBeyondItsFileInBothCopies", "single", "VTS_01_0.BUP",
               [](const fs::path& V) {
                   for (const char* Name : {"VTS_01_0.IFO", "VTS_01_0.BUP"})
                       WriteNumber32(V / Name, Last_Sector_of_Ifo_Offset, 0x100000);
               },
               "Last_Sector_of_VTSI is 1048576, but the file holds 6 sectors", true},
        Damage{"NotAnIfo", "single", "VTS_01_0.IFO",
               [](const fs::path& V) { WriteWholeFile(V / "VTS_01_0.IFO", {'n', 'o', 't', '\n'}); },
               "not a DVD-Video information file", true},
        // The title VOB cut into three files, the middle one lost: the title
        // VOBS lacks the sectors between, and nothing can lay the set out.
        Damage{"TitleVobWithAGap", "menus", "VTS_01_0.IFO",
               [](const fs::path& V) {
                   const std::vector<std::uint8_t> Vob = ReadWholeFile(V / "VTS_01_1.VOB");
                   const std::size_t Third = Vob.size() / Sector / 3 * Sector;
                   WriteWholeFile(V / "VTS_01_1.VOB", {Vob.begin(), Vob.begin() + Third});
                   WriteWholeFile(V / "VTS_01_3.VOB", {Vob.begin() + 2 * Third, Vob.end()});
               },
               "VTS_01_2.VOB is missing", false, true}),
    [](const testing::TestParamInfo<Damage>& Info) { return std::string(Info.param.Name); });

// Copies of discs often name their files in lower case; they are the same files.
TEST(ToolFix, FilesNamedInLowerCaseAreFoundAndRewrittenUnderTheirNames)
{
    ScratchFolder Work("fix-lower");
    const fs::path Video_Ts = CopyDisc("menus", Work.Path());
    for (const auto& Entry : fs::directory_iterator(Video_Ts)) {
        std::string Name = Entry.path().filename().string();
        std::transform(Name.begin(), Name.end(), Name.begin(), [](unsigned char C) { return std::tolower(C); });
        fs::rename(Entry.path(), Video_Ts / Name);
    }
    EXPECT_EQ(Quoril({"check", Video_Ts.string()}).Status, 0);
    AppendZeroSectors(Video_Ts / "vts_01_0.vob", 3);
    const RunResult Before = Quoril({"check", Video_Ts.string()});
    EXPECT_EQ(Before.Status, 1);
    EXPECT_EQ(Before.Out.find((Video_Ts / "vts_01_0.ifo").string() + ": invalid layout"), 0u) << Before.Out;

    ASSERT_EQ(Quoril({"fix", Video_Ts.string()}).Status, 0);
    EXPECT_EQ(Quoril({"check", Video_Ts.string()}).Status, 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(Video_Ts), fs::directory_iterator()), 7);   // no second backup
    EXPECT_EQ(ReadWholeFile(Video_Ts / "vts_01_0.ifo"), ReadWholeFile(Video_Ts / "vts_01_0.bup"));
    EXPECT_EQ(ReadNumber32(Video_Ts / "vts_01_0.bup", Last_Sector_Offset), 290u);
}

TEST(ToolFix, LeavesEverySoundFolderUntouched)
{
    ScratchFolder Work("fix-sound");
    for (const std::string& Disc : GeneratedDiscNames()) {
        SCOPED_TRACE(Disc);
        const fs::path Video_Ts = CopyDisc(Disc, Work.Path());
        AgeFiles(Video_Ts);
        const auto Before = Snapshot(Video_Ts);
        const RunResult Fix = Quoril({"fix", Video_Ts.parent_path().string()});
        EXPECT_EQ(Fix.Status, 0) << Fix.Err;
        EXPECT_NE(Fix.Out.find("nothing to repair"), std::string::npos) << Fix.Out;
        EXPECT_TRUE(Snapshot(Video_Ts) == Before);
    }
}

TEST(ToolFix, WritesOnlyTheCopyThatChanges)
{
    ScratchFolder Work("fix-one-copy");
    const fs::path Video_Ts = CopyDisc("chapters", Work.Path());
    fs::remove(Video_Ts / "VIDEO_TS.BUP");
    AgeFiles(Video_Ts);
    const auto Before = Snapshot(Video_Ts);
    const RunResult Fix = Quoril({"fix", Video_Ts.string()});
    ASSERT_EQ(Fix.Status, 0) << Fix.Err;
    EXPECT_NE(Fix.Out.find("wrote " + (Video_Ts / "VIDEO_TS.BUP").string() + "\n"), std::string::npos) << Fix.Out;
    auto After = Snapshot(Video_Ts);
    EXPECT_EQ(After[Video_Ts / "VIDEO_TS.BUP"].first, ReadWholeFile(Video_Ts / "VIDEO_TS.IFO"));
    After.erase(Video_Ts / "VIDEO_TS.BUP");
    EXPECT_EQ(After, Before);   // the IFO, the title set and the VOBs untouched
}

TEST(ToolFix, DryRunPrintsTheChangesAndWritesNothing)
{
    ScratchFolder Work("fix-dry");
    const fs::path Video_Ts = CopyDisc("menus", Work.Path());
    AppendZeroSectors(Video_Ts / "VTS_01_0.VOB", 3);
    AgeFiles(Video_Ts);
    const auto Before = Snapshot(Video_Ts);
    const RunResult Fix = Quoril({"fix", Video_Ts.string(), "--dry-run"});
    EXPECT_EQ(Fix.Status, 0) << Fix.Err;
    const std::string Ifo = (Video_Ts / "VTS_01_0.IFO").string();
    EXPECT_NE(Fix.Out.find(Ifo + ": Start_Sector_of_Title_VOBS 168 -> 171\n"), std::string::npos) << Fix.Out;
    EXPECT_NE(Fix.Out.find(Ifo + ": Last_Sector_of_VTS 287 -> 290\n"), std::string::npos) << Fix.Out;
    EXPECT_TRUE(Snapshot(Video_Ts) == Before);
    EXPECT_EQ(Quoril({"check", Video_Ts.string()}).Status, 1);
}

TEST(ToolFix, CompactAfterAVobShrankMakesEachSetAsLargeAsItsFiles)
{
    ScratchFolder Work("fix-compact");
    const fs::path Video_Ts = CopyDisc("twosets", Work.Path());
    const fs::path Vob = Video_Ts / "VTS_01_1.VOB";
    fs::resize_file(Vob, fs::file_size(Vob) - 10 * Sector);

    // The cells now reach past the VOB's end: check reports it, and only a
    // rebuild, which recomputes the addresses, mends it. It keeps the space
    // the VOB left, as the fewest changes do.
    const RunResult Short = Quoril({"check", Video_Ts.string()});
    EXPECT_EQ(Short.Status, 1);
    EXPECT_NE(Short.Out.find("[cell.vobs]"), std::string::npos) << Short.Out;
    ASSERT_EQ(Quoril({"rebuild", Video_Ts.string()}).Status, 0);

    // A gap where the VOB was is a valid layout: check accepts it, fix leaves it.
    EXPECT_EQ(Quoril({"check", Video_Ts.string()}).Status, 0);
    AgeFiles(Video_Ts);
    const auto Before = Snapshot(Video_Ts);
    EXPECT_EQ(Quoril({"fix", Video_Ts.string()}).Status, 0);
    EXPECT_EQ(Quoril({"fix", "--compact", "--dry-run", Video_Ts.string()}).Status, 0);
    EXPECT_TRUE(Snapshot(Video_Ts) == Before);
    const fs::path Gapped = Work.Path() / "gapped.iso";
    ASSERT_EQ(MasterImage(Video_Ts.parent_path(), Gapped).Status, 0);

    const RunResult Fix = Quoril({"fix", "--compact", Video_Ts.string()});
    ASSERT_EQ(Fix.Status, 0) << Fix.Err;
    EXPECT_NE(Fix.Out.find("Last_Sector_of_VTS 99 -> 89"), std::string::npos) << Fix.Out;
    std::uint64_t Saved = 0;
    for (const auto& [Ifo, Prefix] : {std::pair{"VIDEO_TS.IFO", "VIDEO_TS."}, std::pair{"VTS_01_0.IFO", "VTS_01_"},
                                      std::pair{"VTS_02_0.IFO", "VTS_02_"}}) {
        const std::uint64_t Stored = ReadNumber32(Video_Ts / Ifo, Last_Sector_Offset) + 1ull;
        const std::uint64_t Files = SetSectorsInFolder(Video_Ts, Prefix);
        EXPECT_EQ(Stored, Files) << Ifo;
        Saved += ReadNumber32(VideoTsOf("twosets") / Ifo, Last_Sector_Offset) + 1ull - Stored;
    }
    EXPECT_EQ(Saved, 10u + 26u);   // the VOB's 10 sectors and the video manager's reserved gap
    const fs::path Compact = Work.Path() / "compact.iso";
    ExpectSoundImage(Video_Ts.parent_path(), Compact, "twosets");
    EXPECT_EQ(fs::file_size(Gapped) - fs::file_size(Compact), Saved * Sector);
}

// A video manager whose IFO and BUP some authoring tools pad to 16 sectors,
// with the menu VOB after the padding and a reserved gap after the menu VOB.
TEST(ToolFix, PaddedVideoManagerIsAcceptedAndKeepsItsPaddingWhenMoved)
{
    ScratchFolder Work("fix-padded");
    const fs::path Video_Ts = CopyDisc("menus", Work.Path());
    const std::uint32_t Menu_Vob = static_cast<std::uint32_t>(fs::file_size(Video_Ts / "VIDEO_TS.VOB") / Sector);
    const std::uint32_t Last = 16 + Menu_Vob + 8 + 16 - 1;   // 8 sectors reserved after the menu VOB

    const RunResult Dump = Quoril({"dump", "--json", (Video_Ts / "VIDEO_TS.IFO").string()});
    ASSERT_EQ(Dump.Status, 0) << Dump.Err;
    nlohmann::ordered_json Record = nlohmann::ordered_json::parse(Dump.Out);
    Record["Sectors"] = 16;
    Record["VMG"]["Start_Sector_of_Menu_VOBS"] = 16;
    Record["VMG"]["Last_Sector_of_VMG"] = Last;
    for (auto& Title : Record["VMG"]["VMG_TT_SRPT"]["Titles"]) Title["Start_Sector_of_VTS"] = Last + 1;
    const fs::path Json = Work.Path() / "padded.json";
    std::ofstream(Json) << Record.dump();
    for (const char* Name : {"VIDEO_TS.IFO", "VIDEO_TS.BUP"})
        ASSERT_EQ(Quoril({"make", Json.string(), (Video_Ts / Name).string()}).Status, 0);
    ASSERT_EQ(fs::file_size(Video_Ts / "VIDEO_TS.IFO"), 16 * Sector);

    const RunResult Accepted = Quoril({"check", Video_Ts.string()});
    EXPECT_EQ(Accepted.Status, 0) << Accepted.Out;
    ExpectSoundImage(Video_Ts.parent_path(), Work.Path() / "padded.iso", "menus");

    AppendZeroSectors(Video_Ts / "VIDEO_TS.VOB", 12);   // 4 sectors past the reserved gap
    EXPECT_EQ(Quoril({"check", Video_Ts.string()}).Status, 1);
    const RunResult Fix = Quoril({"fix", Video_Ts.string()});
    ASSERT_EQ(Fix.Status, 0) << Fix.Err;
    const std::string Ifo = (Video_Ts / "VIDEO_TS.IFO").string();
    EXPECT_NE(Fix.Out.find(Ifo + ": Last_Sector_of_VMG " + std::to_string(Last) + " -> " + std::to_string(Last + 4)),
              std::string::npos)
        << Fix.Out;
    EXPECT_NE(Fix.Out.find("Start_Sector_of_VTS " + std::to_string(Last + 1) + " -> " + std::to_string(Last + 5)),
              std::string::npos)
        << Fix.Out;
    EXPECT_EQ(fs::file_size(Video_Ts / "VIDEO_TS.IFO"), 16 * Sector);
    EXPECT_EQ(ReadWholeFile(Video_Ts / "VIDEO_TS.IFO"), ReadWholeFile(Video_Ts / "VIDEO_TS.BUP"));
    EXPECT_EQ(ReadNumber32(Video_Ts / "VIDEO_TS.IFO", 0xC0), 16u);   // Start_Sector_of_Menu_VOBS
    EXPECT_EQ(Quoril({"check", Video_Ts.string()}).Status, 0);
    ExpectSoundImage(Video_Ts.parent_path(), Work.Path() / "moved.iso", "menus");
}

// Some authoring tools start each title set on a multiple of 16 sectors,
// leaving a gap after the set before it; mastering keeps the gap.
TEST(ToolFix, AGapBetweenTitleSetsIsAcceptedKeptAndClosedOnlyByCompact)
{
    ScratchFolder Work("fix-gap-between-sets");
    const fs::path Video_Ts = CopyDisc("twosets", Work.Path());
    const RunResult Dump = Quoril({"dump", "--json", (Video_Ts / "VIDEO_TS.IFO").string()});
    ASSERT_EQ(Dump.Status, 0) << Dump.Err;
    nlohmann::ordered_json Record = nlohmann::ordered_json::parse(Dump.Out);
    std::uint32_t Start = 0;
    for (auto& Title : Record["VMG"]["VMG_TT_SRPT"]["Titles"])
        if (Title["VTS_Number"] == 2) Title["Start_Sector_of_VTS"] = Start = (Title["Start_Sector_of_VTS"].get<std::uint32_t>() + 16) / 16 * 16;
    const fs::path Json = Work.Path() / "gap.json";
    std::ofstream(Json) << Record.dump();
    for (const char* Name : {"VIDEO_TS.IFO", "VIDEO_TS.BUP"})
        ASSERT_EQ(Quoril({"make", Json.string(), (Video_Ts / Name).string()}).Status, 0);

    const RunResult Check = Quoril({"check", Video_Ts.string()});
    EXPECT_EQ(Check.Status, 0) << Check.Out;
    AgeFiles(Video_Ts);
    const auto Before = Snapshot(Video_Ts);
    EXPECT_EQ(Quoril({"fix", Video_Ts.string()}).Status, 0);
    EXPECT_EQ(Snapshot(Video_Ts), Before);
    const fs::path Image = Work.Path() / "gap.iso";
    ExpectSoundImage(Video_Ts.parent_path(), Image, "twosets");
    EXPECT_EQ(SectorInImage(Image, "VTS_02_0.IFO") - SectorInImage(Image, "VIDEO_TS.IFO"), Start);

    const RunResult Compact = Quoril({"fix", "--compact", Video_Ts.string()});
    ASSERT_EQ(Compact.Status, 0) << Compact.Err;
    EXPECT_NE(Compact.Out.find("Start_Sector_of_VTS " + std::to_string(Start) + " -> "), std::string::npos)
        << Compact.Out;
    ExpectSoundImage(Video_Ts.parent_path(), Work.Path() / "compact.iso", "twosets");
}

TEST(ToolCheck, InAnImageComparesEachValueWithWhereTheFileLies)
{
    ScratchFolder Work("check-image");
    const fs::path Image = Work.Path() / "single.iso";
    ASSERT_EQ(MasterImage(TestDiscsFolder() / "single", Image).Status, 0);
    // Both copies of the video manager inside the image say it ends 4 sectors
    // later than it does: a layout valid in itself, but not where the files lie.
    const std::uint64_t Ifo_Sector = SectorInImage(Image, "VIDEO_TS.IFO");
    const std::uint64_t Bup_Sector = SectorInImage(Image, "VIDEO_TS.BUP");
    ASSERT_NE(Ifo_Sector, 0u);
    ASSERT_NE(Bup_Sector, 0u);
    for (const std::uint64_t At : {Ifo_Sector, Bup_Sector})
        WriteNumber32(Image, At * Sector + Last_Sector_Offset, ReadNumber32(Image, At * Sector + Last_Sector_Offset) + 4);

    const RunResult Check = Quoril({"check", Image.string()});
    EXPECT_EQ(Check.Status, 1);
    EXPECT_NE(Check.Out.find(Image.string() + ":VIDEO_TS.BUP: lies at sector "), std::string::npos) << Check.Out;
    // The title set still lies where its titles place it, which the video
    // manager now claims.
    EXPECT_NE(Check.Out.find(Image.string() + ":VIDEO_TS.IFO: VMG_TT_SRPT.Titles[0].Start_Sector_of_VTS is "),
              std::string::npos) << Check.Out;
    EXPECT_EQ(Check.Out.find("VTS_01_0.IFO: lies at sector "), std::string::npos) << Check.Out;
}

TEST(ToolUsage, ErrorsAreOneLineOnStandardErrorWithStatusTwo)
{
    ScratchFolder Work("usage");
    const std::string Missing = (Work.Path() / "no-such-disc").string();
    for (const char* Command : {"info", "check", "fix"}) {
        const RunResult Result = Quoril({Command, Missing});
        EXPECT_EQ(Result.Status, 2) << Command;
        EXPECT_EQ(Result.Out, "") << Command;
        ASSERT_EQ(LinesOf(Result.Err).size(), 1u) << Result.Err;
        EXPECT_NE(Result.Err.find(Missing + ": no such file or folder"), std::string::npos) << Result.Err;
    }
    for (const std::vector<std::string>& Wrong :
         {std::vector<std::string>{}, {"check"}, {"frobnicate"}, {"fix", "--shrink", "."}, {"make", "a.json"}}) {
        const RunResult Result = Quoril(Wrong);
        EXPECT_EQ(Result.Status, 2) << Result.Err;
        EXPECT_EQ(LinesOf(Result.Err).size(), 1u) << Result.Err;
    }
    EXPECT_EQ(Quoril({"fix", Work.Path().string()}).Status, 2);   // no VIDEO_TS in it

    const fs::path Image = Work.Path() / "single.iso";
    ASSERT_EQ(MasterImage(TestDiscsFolder() / "single", Image).Status, 0);
    const RunResult Fix_Image = Quoril({"fix", Image.string()});
    EXPECT_EQ(Fix_Image.Status, 2);
    EXPECT_NE(Fix_Image.Err.find(Image.string()), std::string::npos);
}

TEST(ToolUsage, HelpVersionAndManualPage)
{
    const RunResult Version = Quoril({"--version"});
    EXPECT_EQ(Version.Status, 0);
    EXPECT_EQ(Version.Out, "quoril " QUORIL_VERSION "\n");
    for (const char* Command : {"info", "dump", "make", "check", "fix"}) {
        const RunResult Help = Quoril({Command, "--help"});
        EXPECT_EQ(Help.Status, 0) << Command;
        EXPECT_NE(Help.Out.find(Command), std::string::npos) << Help.Out;
    }
    const fs::path Manual = InstalledTool().parent_path().parent_path() / "share/man/man1/quoril.1";
    ASSERT_TRUE(fs::exists(Manual));
    const std::vector<std::uint8_t> Bytes = ReadWholeFile(Manual);
    const std::string Page(Bytes.begin(), Bytes.end());
    for (const char* Section : {".SH NAME\n", ".SH SYNOPSIS\n", ".SH COMMANDS\n", ".SH RULES\n", ".SH EXIT STATUS\n",
                                ".SH EXAMPLES\n", ".SH FILES\n", ".SH SEE ALSO\n", ".SS quoril info\n",
                                ".SS quoril dump\n", ".SS quoril make\n", ".SS quoril check\n", ".SS quoril fix\n",
                                ".SS quoril rebuild\n", ".SS quoril graph\n", ".B \\-\\-prefer ifo|bup\n",
                                ".BR lsdvd (1),\n", "standard input"})
        EXPECT_NE(Page.find(Section), std::string::npos) << Section;
    EXPECT_EQ(Page.find("@"), std::string::npos) << "a mark of the template is left";
    // Every rule of the catalogue is documented.
    const RunResult Rules = Quoril({"check", "--rules"});
    for (const std::string& Line : LinesOf(Rules.Out)) {
        std::string Name = Line.substr(0, Line.find(' '));
        for (std::size_t At = 0; (At = Name.find('-', At)) != std::string::npos; At += 2) Name.replace(At, 1, "\\-");
        EXPECT_NE(Page.find(".BR " + Name + " \""), std::string::npos) << Name;
    }
    EXPECT_GT(LinesOf(Rules.Out).size(), 50u);
}

TEST(ToolInfo, ShowsEachFileAndEachSetsLayoutInAFolderAndInAnImage)
{
    ScratchFolder Work("info");
    const fs::path Image = Work.Path() / "menus.iso";
    ASSERT_EQ(MasterImage(TestDiscsFolder() / "menus", Image).Status, 0);
    for (const fs::path& Disc : {TestDiscsFolder() / "menus", Image}) {
        SCOPED_TRACE(Disc.string());
        const RunResult Info = Quoril({"info", Disc.string()});
        ASSERT_EQ(Info.Status, 0) << Info.Err;
        for (const char* Expected :
             {"  kind: video manager\n  identifier: DVDVIDEO-VMG\n  provider: DVDAuthor 0.7.2\n  version: 1.1\n"
              "  region mask: 0x00 (regions 1 2 3 4 5 6 7 8)\n  titles: 2, title sets: 1\n",
              "  titles: 2, program chains: 2, their cells: 4, cells addressed: 4\n"
              "  menus: en 2 program chains, de 2 program chains\n",
              "    VTS_C_ADT       sector    7       56 bytes  sound\n",
              "layout of title set 1, from sector 35 of the disc\n",
              "  VTS_01_1.VOB                       111       168-278       168-278       168-278\n",
              "  Last_Sector_of_VTS                               287           287           287\n"})
            EXPECT_NE(Info.Out.find(Expected), std::string::npos) << Expected << "\nin\n" << Info.Out;
    }
}

// ---------------------------------------------------------------------------
// The choices of fix between the two copies of a set: a copy with faults
// never replaces one without; two that differ without faults wait for
// --prefer; of two with faults only what the writer recomputes is mended.

namespace {

constexpr std::uint64_t PGCIT_Sector_Offset = 0xCC;        // Start_Sector_of_PGCIT
constexpr std::uint64_t Last_Sector_of_VTSI_Offset = 0x1C;

// Spoilers of one copy of a title set's information file.
void SpoilCellTable(const fs::path& File)   // VTS_C_ADT's Last_Byte, mid-entry: the table does not end there
{
    const std::uint64_t Table = ReadNumber32(File, VTS_C_ADT_Sector_Offset) * Sector;
    WriteNumber32(File, Table + 4, ReadNumber32(File, Table + 4) + 5);
}
void SpoilChainTable(const fs::path& File)   // VTS_PGCIT's Last_Byte
{
    const std::uint64_t Table = ReadNumber32(File, PGCIT_Sector_Offset) * Sector;
    WriteNumber32(File, Table + 4, ReadNumber32(File, Table + 4) + 7);
}
void ForbidStop(const fs::path& File)   // a valid change: the first chain's user operations forbid stop
{
    const std::uint64_t Table = ReadNumber32(File, PGCIT_Sector_Offset) * Sector;
    const std::uint64_t Chain = Table + ReadNumber32(File, Table + 8 + 4);
    WriteNumber32(File, Chain + 8, ReadNumber32(File, Chain + 8) | 0x00000008);
}
void SpoilChainOffset(const fs::path& File)   // the first chain's offset, far outside the 18 KiB file
{
    const std::uint64_t Table = ReadNumber32(File, PGCIT_Sector_Offset) * Sector;
    WriteNumber32(File, Table + 8 + 4, 3203338804u);
}

enum class After {
    Generated,        // IFO and BUP are again the generator's
    As_Spoiled,       // nothing was written: every file as the case left it
    Both_Hold_Bup,    // both hold what the BUP held
};

struct FixChoice {
    const char* Name;
    const char* Disc;
    std::function<void(const fs::path&)> Spoil;   // on the VIDEO_TS folder
    std::vector<std::string> Options;             // more arguments of fix
    int Status;                                   // fix's exit status
    After Files;                                  // VTS_01_0.IFO and .BUP afterwards
};

void PrintTo(const FixChoice& Case, std::ostream* Out) { *Out << Case.Name; }

class FixChoices : public testing::TestWithParam<FixChoice> {};

}  // namespace

TEST_P(FixChoices, AreAsStrictAsTheFilesAllow)
{
    const FixChoice& Case = GetParam();
    ScratchFolder Work("fix-choice");
    const fs::path Video_Ts = CopyDisc(Case.Disc, Work.Path());
    Case.Spoil(Video_Ts);
    const std::vector<std::uint8_t> Spoiled_Bup =
        fs::exists(Video_Ts / "VTS_01_0.BUP") ? ReadWholeFile(Video_Ts / "VTS_01_0.BUP") : std::vector<std::uint8_t>{};
    AgeFiles(Video_Ts);
    const auto Before = Snapshot(Video_Ts);

    std::vector<std::string> Arguments{"fix", Video_Ts.string()};
    Arguments.insert(Arguments.end(), Case.Options.begin(), Case.Options.end());
    const RunResult Fix = Quoril(Arguments);
    EXPECT_EQ(Fix.Status, Case.Status) << Fix.Out << Fix.Err;
    EXPECT_EQ(Quoril({"check", Video_Ts.string()}).Status, Case.Status) << "check after fix";

    const fs::path Ifo = Video_Ts / "VTS_01_0.IFO", Bup = Video_Ts / "VTS_01_0.BUP";
    switch (Case.Files) {
    case After::Generated:
        EXPECT_EQ(ReadWholeFile(Ifo), ReadWholeFile(VideoTsOf(Case.Disc) / "VTS_01_0.IFO"));
        EXPECT_EQ(ReadWholeFile(Bup), ReadWholeFile(VideoTsOf(Case.Disc) / "VTS_01_0.BUP"));
        EXPECT_EQ(TitleListing(Video_Ts.parent_path()), TitleListing(TestDiscsFolder() / Case.Disc));
        break;
    case After::As_Spoiled: EXPECT_TRUE(Snapshot(Video_Ts) == Before); break;
    case After::Both_Hold_Bup:
        EXPECT_EQ(ReadWholeFile(Ifo), Spoiled_Bup);
        EXPECT_EQ(ReadWholeFile(Bup), Spoiled_Bup);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixChoices,
    testing::Values(
        FixChoice{"IfoDamaged", "menus", [](const fs::path& V) { SpoilCellTable(V / "VTS_01_0.IFO"); }, {}, 0,
                  After::Generated},
        FixChoice{"BupDamaged", "menus", [](const fs::path& V) { SpoilCellTable(V / "VTS_01_0.BUP"); }, {}, 0,
                  After::Generated},
        // The writer recomputes the offset from where the chain lies.
        FixChoice{"BothWithAnOffsetOutsideTheirTable", "menus",
                  [](const fs::path& V) {
                      SpoilChainOffset(V / "VTS_01_0.IFO");
                      SpoilChainOffset(V / "VTS_01_0.BUP");
                  },
                  {}, 0, After::Generated},
        // A table that does not end where it says may have its count or its
        // Last_Byte wrong: a rewrite would guess, and hide the damage.
        FixChoice{"BothWithTheSameDamagedTable", "menus",
                  [](const fs::path& V) {
                      SpoilCellTable(V / "VTS_01_0.IFO");
                      SpoilCellTable(V / "VTS_01_0.BUP");
                  },
                  {}, 1, After::As_Spoiled},
        FixChoice{"BothDamagedDifferently", "menus",
                  [](const fs::path& V) {
                      SpoilCellTable(V / "VTS_01_0.IFO");
                      SpoilChainTable(V / "VTS_01_0.BUP");
                  },
                  {}, 1, After::As_Spoiled},
        FixChoice{"BothSoundButDifferent", "menus", [](const fs::path& V) { ForbidStop(V / "VTS_01_0.BUP"); }, {}, 1,
                  After::As_Spoiled},
        FixChoice{"BothSoundButDifferentAndTheBupPreferred", "menus",
                  [](const fs::path& V) { ForbidStop(V / "VTS_01_0.BUP"); }, {"--prefer", "bup"}, 0,
                  After::Both_Hold_Bup},
        // A preference that would make the copy disagree with the video
        // manager (which keeps the title set's category) writes nothing.
        FixChoice{"APreferenceThatAddsAFault", "menus",
                  [](const fs::path& V) { WriteNumber32(V / "VTS_01_0.BUP", 0x22, 1); }, {"--prefer", "bup"}, 1,
                  After::As_Spoiled},
        // The preference never puts a damaged copy over a sound one.
        FixChoice{"TheDamagedCopyPreferred", "menus", [](const fs::path& V) { SpoilCellTable(V / "VTS_01_0.BUP"); },
                  {"--prefer", "bup"}, 0, After::Generated},
        // The IFO's header says it is longer than its file: the writer lays
        // it out again and writes the missing BUP from it.
        FixChoice{"IfoMendedAndBupMissing", "single",
                  [](const fs::path& V) {
                      WriteNumber32(V / "VTS_01_0.IFO", Last_Sector_of_VTSI_Offset, 0x100000);
                      fs::remove(V / "VTS_01_0.BUP");
                  },
                  {}, 0, After::Generated},
        FixChoice{"IfoDamagedAndBupMissing", "single",
                  [](const fs::path& V) {
                      SpoilCellTable(V / "VTS_01_0.IFO");
                      fs::remove(V / "VTS_01_0.BUP");
                  },
                  {}, 1, After::As_Spoiled},
        FixChoice{"BothCopiesOfATitleSetMissing", "twosets",
                  [](const fs::path& V) {
                      fs::remove(V / "VTS_02_0.IFO");
                      fs::remove(V / "VTS_02_0.BUP");
                  },
                  {}, 1, After::As_Spoiled},
        FixChoice{"BothCopiesOfTheVideoManagerMissing", "menus",
                  [](const fs::path& V) {
                      fs::remove(V / "VIDEO_TS.IFO");
                      fs::remove(V / "VIDEO_TS.BUP");
                  },
                  {}, 1, After::As_Spoiled},
        // Without its title VOBs a set's size is unknown: it stays where it is.
        FixChoice{"TitleVobsMissing", "twosets", [](const fs::path& V) { fs::remove(V / "VTS_01_1.VOB"); }, {}, 1,
                  After::As_Spoiled},
        FixChoice{"TitleVobShorterThanItsCells", "menus",
                  [](const fs::path& V) {
                      fs::resize_file(V / "VTS_01_1.VOB", fs::file_size(V / "VTS_01_1.VOB") - 20 * Sector);
                  },
                  {"--compact"}, 1, After::As_Spoiled}),
    [](const testing::TestParamInfo<FixChoice>& Info) { return std::string(Info.param.Name); });

// A repair killed between creating its temporary file and renaming it over
// the IFO leaves the temporary file; mastering would put it on the disc.
TEST(ToolFix, RemovesTheTemporaryFilesOfAnInterruptedRepairAndReportsOtherStrays)
{
    ScratchFolder Work("fix-leftover");
    const fs::path Video_Ts = CopyDisc("single", Work.Path());
    const fs::path Leftover = Video_Ts / ".VTS_01_0.IFO.Ab3xY9", Stray = Video_Ts / "notes.txt";
    fs::copy_file(Video_Ts / "VTS_01_0.IFO", Leftover);
    WriteWholeFile(Stray, {'h', 'i', '\n'});

    const RunResult Check = Quoril({"check", Video_Ts.string()});
    EXPECT_EQ(Check.Status, 0) << Check.Out;   // warnings alone
    EXPECT_NE(Check.Out.find(Leftover.string() + ": warning: "), std::string::npos) << Check.Out;
    EXPECT_NE(Check.Out.find("[file.leftover]"), std::string::npos) << Check.Out;
    EXPECT_NE(Check.Out.find(Stray.string() + ": warning: "), std::string::npos) << Check.Out;
    EXPECT_NE(Check.Out.find("[file.stray]"), std::string::npos) << Check.Out;
    EXPECT_EQ(Quoril({"check", "--strict", Video_Ts.string()}).Status, 1);

    const RunResult Dry = Quoril({"fix", "--dry-run", Video_Ts.string()});
    EXPECT_NE(Dry.Out.find("would remove " + Leftover.string()), std::string::npos) << Dry.Out;
    EXPECT_TRUE(fs::exists(Leftover));
    const RunResult Fix = Quoril({"fix", Video_Ts.string()});
    EXPECT_EQ(Fix.Status, 0) << Fix.Out << Fix.Err;
    EXPECT_NE(Fix.Out.find("removed " + Leftover.string()), std::string::npos) << Fix.Out;
    EXPECT_FALSE(fs::exists(Leftover));
    EXPECT_TRUE(fs::exists(Stray));   // not the tool's own: reported, left alone
}

// When the two copies of a set differ, check names both, and which one is
// damaged when only one of them has a fault.
TEST(ToolCheck, CopiesThatDifferAreNamedWithTheDamagedOne)
{
    struct Case {
        const char* Spoiled;
        const char* Expected;
    };
    for (const Case& Each :
         {Case{"VTS_01_0.IFO", "VTS_01_0.IFO: differs from VTS_01_0.BUP, which has no fault: VTS_01_0.IFO is the "
                               "damaged copy (VTS.VTS_C_ADT.Last_Byte is 60 in VTS_01_0.IFO and 55 in VTS_01_0.BUP) "
                               "[file.copies-differ]"},
          Case{"VTS_01_0.BUP", "VTS_01_0.BUP: differs from VTS_01_0.IFO, which has no fault: VTS_01_0.BUP is the "
                               "damaged copy (VTS.VTS_C_ADT.Last_Byte is 55 in VTS_01_0.IFO and 60 in VTS_01_0.BUP) "
                               "[file.copies-differ]"}}) {
        SCOPED_TRACE(Each.Spoiled);
        ScratchFolder Work("check-copies");
        const fs::path Video_Ts = CopyDisc("menus", Work.Path());
        const fs::path File = Video_Ts / Each.Spoiled;
        const std::uint64_t Table = ReadNumber32(File, VTS_C_ADT_Sector_Offset) * Sector;
        WriteNumber32(File, Table + 4, ReadNumber32(File, Table + 4) + 5);
        const RunResult Check = Quoril({"check", Video_Ts.string()});
        EXPECT_EQ(Check.Status, 1);
        EXPECT_NE(Check.Out.find((Video_Ts / Each.Expected).string() + "\n"), std::string::npos) << Check.Out;
    }
    ScratchFolder Work("check-copies-sound");
    const fs::path Video_Ts = CopyDisc("menus", Work.Path());
    WriteNumber32(Video_Ts / "VTS_01_0.BUP", 0x22, 0x00000001);
    const RunResult Check = Quoril({"check", Video_Ts.string()});
    EXPECT_NE(Check.Out.find((Video_Ts / "VTS_01_0.BUP").string() +
                             ": differs from VTS_01_0.IFO (VTS.VTS_Category is 0 in VTS_01_0.IFO and 1 in "
                             "VTS_01_0.BUP); neither copy has a fault, so which one is right cannot be told "
                             "[file.copies-differ]\n"),
              std::string::npos)
        << Check.Out;
}
