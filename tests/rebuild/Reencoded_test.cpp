// The case users meet: the VOBs were re-encoded. The same discs, authored
// again from clips encoded at another video bit rate, have the same titles,
// chapters and cells with their VOBUs at other sectors. The first disc's IFOs
// beside the second disc's VOBs, rebuilt and laid out as dvdauthor lays a
// disc out, equal the second disc's IFOs and BUPs byte for byte; libdvdread
// then opens every set without a complaint and genisoimage masters the folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DvdreadFacts.h"
#include "Rebuild.h"
#include "RebuildFixtures.h"
#include "TestDiscs.h"

namespace fs = std::filesystem;
using namespace rebuild_test;

namespace {

fs::path BackupOf(const fs::path& Ifo) { return fs::path(Ifo).replace_extension(".BUP"); }

bool IsVob(const fs::path& File) { return File.extension() == ".VOB"; }

// A disc folder (the folder above VIDEO_TS, as genisoimage wants it) holding
// the IFOs and BUPs of Ifos_From and the VOBs of Vobs_From.
void MixFolder(const fs::path& Ifos_From, const fs::path& Vobs_From, const fs::path& Video_Ts)
{
    fs::create_directories(Video_Ts);
    for (const fs::directory_entry& Entry : fs::directory_iterator(Ifos_From))
        if (Entry.is_regular_file() && !IsVob(Entry.path()))
            fs::copy_file(Entry.path(), Video_Ts / Entry.path().filename());
    for (const fs::directory_entry& Entry : fs::directory_iterator(Vobs_From))
        if (Entry.is_regular_file() && IsVob(Entry.path()))
            fs::copy_file(Entry.path(), Video_Ts / Entry.path().filename());
}

void SaveWithBackup(const fs::path& Ifo, const std::vector<std::uint8_t>& Bytes)
{
    WriteWholeFile(Ifo, Bytes);
    WriteWholeFile(BackupOf(Ifo), Bytes);
}

class ReencodedDisc : public testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(ReencodedDisc, RebuiltIfosEqualTheReauthoredDisc)
{
    const std::string Disc = GetParam();
    const fs::path First = VideoTsOf(Disc);
    const fs::path Second = ReencodedDiscsFolder() / Disc / "VIDEO_TS";
    ScratchFolder Scratch("rebuild-reencoded");
    const fs::path Video_Ts = Scratch.Path() / "DVD" / "VIDEO_TS";
    MixFolder(First, Second, Video_Ts);

    bool Any_Set_Was_Wrong = false;
    std::vector<std::uint32_t> Last_Sectors;
    for (int Set : TitleSetsIn(Video_Ts)) {
        SCOPED_TRACE("title set " + std::to_string(Set));
        const fs::path Ifo = Video_Ts / IfoFileName(Set);
        const std::vector<std::uint8_t> Wanted = ReadWholeFile(Second / IfoFileName(Set));
        if (ReadWholeFile(Ifo) != Wanted) Any_Set_Was_Wrong = true;

        VTS Record = LoadVTSFile(Ifo);
        const rebuild::SetReport Report = rebuild::RebuildVTSInFolder(Video_Ts, Set, Record);
        EXPECT_EQ(Report.Changed(), ReadWholeFile(First / IfoFileName(Set)) != Wanted);
        LayOutLikeDvdauthor(Record, Video_Ts, Set);
        Last_Sectors.push_back(Record.Last_Sector_of_VTS);
        const std::vector<std::uint8_t> Rebuilt = Written(Record);
        EXPECT_EQ(Rebuilt, Wanted);
        EXPECT_EQ(Rebuilt, ReadWholeFile(BackupOf(Second / IfoFileName(Set))));
        SaveWithBackup(Ifo, Rebuilt);
    }
    {
        SCOPED_TRACE("video manager");
        const fs::path Ifo = Video_Ts / IfoFileName(0);
        const std::vector<std::uint8_t> Wanted = ReadWholeFile(Second / IfoFileName(0));
        if (ReadWholeFile(Ifo) != Wanted) Any_Set_Was_Wrong = true;
        VMG Record = LoadVMGFile(Ifo);
        rebuild::RebuildVMGInFolder(Video_Ts, Record);
        LayOutLikeDvdauthor(Record, Video_Ts);
        PlaceTitleSets(Record, Last_Sectors);
        const std::vector<std::uint8_t> Rebuilt = Written(Record);
        EXPECT_EQ(Rebuilt, Wanted);
        EXPECT_EQ(Rebuilt, ReadWholeFile(BackupOf(Second / IfoFileName(0))));
        SaveWithBackup(Ifo, Rebuilt);
    }
    // The re-encode moved the VOBUs: the first disc's IFOs were wrong here.
    EXPECT_TRUE(Any_Set_Was_Wrong);

    std::vector<int> Sets{0};
    for (int Set : TitleSetsIn(Video_Ts)) Sets.push_back(Set);
    for (int Set : Sets) {
        const DvdreadResult Parsed = ParseWithDvdread(Video_Ts, Set);
        EXPECT_TRUE(Parsed.Opened) << "set " << Set;
        for (const std::string& Message : Parsed.Messages)
            EXPECT_EQ(Message.find("CHECK_VALUE"), std::string::npos) << "set " << Set << ": " << Message;
    }
    const std::string Master = "genisoimage -quiet -dvd-video -o '" + (Scratch.Path() / "disc.iso").string() + "' '" +
                               (Scratch.Path() / "DVD").string() + "' 2>&1";
    EXPECT_EQ(std::system(Master.c_str()), 0) << Master;
    EXPECT_GT(fs::file_size(Scratch.Path() / "disc.iso"), fs::file_size(Video_Ts / IfoFileName(0)));
}

INSTANTIATE_TEST_SUITE_P(GeneratedDiscs, ReencodedDisc, testing::ValuesIn(GeneratedDiscNames()),
                         [](const testing::TestParamInfo<std::string>& Info) { return Info.param; });
