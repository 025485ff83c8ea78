// Every set of every generated disc, its addresses blanked, rebuilt from its
// VOBs: the information file comes back byte for byte as dvdauthor wrote it,
// IFO and BUP. A sound set rebuilt is left as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Rebuild.h"
#include "RebuildFixtures.h"
#include "ReportText.h"
#include "TestDiscs.h"

namespace fs = std::filesystem;
using namespace rebuild_test;

namespace {

// Describes where two byte vectors part, for use in failure messages. std::mismatch with four
// iterators stops at the end of the shorter vector. So when one vector is a prefix of the other,
// the byte reported is the shorter size. For example, sizes 4096 and 6144 that agree on the first
// 4096 bytes report byte 4096.
std::string FirstDifference(const std::vector<std::uint8_t>& Got, const std::vector<std::uint8_t>& Wanted)
{
    if (Got == Wanted) return "none";
    const auto [G, W] = std::mismatch(Got.begin(), Got.end(), Wanted.begin(), Wanted.end());
    return "sizes " + std::to_string(Got.size()) + " and " + std::to_string(Wanted.size()) + ", first difference at byte " +
           std::to_string(G - Got.begin());
}

// Gives the backup file next to an IFO, for example VTS_01_0.IFO to VTS_01_0.BUP. The path is
// copied first because replace_extension changes it in place.
fs::path BackupOf(const fs::path& Ifo) { return fs::path(Ifo).replace_extension(".BUP"); }

// Loads the set's IFO from Folder, rebuilds it there, and writes it.
template <class Record>
std::vector<std::uint8_t> RebuiltBytes(const fs::path& Folder, int Title_Set, rebuild::SetReport& Report);

// The video manager has no set number, so Title_Set is ignored. The record is rebuilt in place,
// and the bytes returned are that rebuilt record written out.
template <>
std::vector<std::uint8_t> RebuiltBytes<VMG>(const fs::path& Folder, int, rebuild::SetReport& Report)
{
    VMG Record = LoadVMGFile(Folder / IfoFileName(0));
    Report = rebuild::RebuildVMGInFolder(Folder, Record);
    return Written(Record);
}

// Loads VTS_nn_0.IFO for Title_Set, rebuilds it in place against the folder's VOBs, and returns
// the written record.
template <>
std::vector<std::uint8_t> RebuiltBytes<VTS>(const fs::path& Folder, int Title_Set, rebuild::SetReport& Report)
{
    VTS Record = LoadVTSFile(Folder / IfoFileName(Title_Set));
    Report = rebuild::RebuildVTSInFolder(Folder, Title_Set, Record);
    return Written(Record);
}

// Blanks the IFO on disk, so the rebuild reads the blanked addresses from the file and not from
// memory. The file passes through the loader and the writer, so a file that blanking leaves alone
// comes back identical.
template <class Record>
void BlankFile(const fs::path& Ifo, Record (*Load)(const fs::path&))
{
    Record Loaded = Load(Ifo);
    Blank(Loaded);
    WriteWholeFile(Ifo, Written(Loaded));
}

// The parameter picks the disc and the set. Title_Set 0 sends the rebuild to the VMG path, and any
// other value to the VTS path.
class RebuildDisc : public testing::TestWithParam<DiscSet> {
protected:
    std::vector<std::uint8_t> Rebuild(const fs::path& Folder, rebuild::SetReport& Report) const
    {
        const int Set = GetParam().Title_Set;
        return Set == 0 ? RebuiltBytes<VMG>(Folder, Set, Report) : RebuiltBytes<VTS>(Folder, Set, Report);
    }
};

}  // namespace

// The list in GeneratedSets must match the folders on disk, order included: for each disc, its VMG
// and then each title set it holds. The two vectors are compared as a whole.
TEST(GeneratedSets, NameEverySetOfEveryGeneratedDisc)
{
    std::vector<std::string> Found, Listed;
    for (const std::string& Disc : GeneratedDiscNames()) {
        Found.push_back(TestName({Disc, 0}));
        for (int Set : TitleSetsIn(VideoTsOf(Disc))) Found.push_back(TestName({Disc, Set}));
    }
    for (const DiscSet& Set : GeneratedSets()) Listed.push_back(TestName(Set));
    EXPECT_EQ(Found, Listed);
}

TEST_P(RebuildDisc, BlankedAddressesComeBackAsDvdauthorWroteThem)
{
    // The test works on a scratch copy, so blanking and rebuilding never touch the generated disc.
    ScratchFolder Scratch("rebuild-blank");
    CopyFolder(VideoTsOf(GetParam().Disc), Scratch.Path());
    const fs::path Ifo = Scratch.Path() / IfoFileName(GetParam().Title_Set);
    // The authored IFO and BUP are read before blanking overwrites the IFO.
    const std::vector<std::uint8_t> Authored = ReadWholeFile(Ifo);
    const std::vector<std::uint8_t> Authored_Backup = ReadWholeFile(BackupOf(Ifo));

    if (GetParam().Title_Set == 0)
        BlankFile<VMG>(Ifo, LoadVMGFile);
    else
        BlankFile<VTS>(Ifo, LoadVTSFile);
    // For the video manager, blanking is allowed to leave the file as it was. In that case the
    // report must show no change (see the last check below).
    const bool Blanking_Changed_Something = ReadWholeFile(Ifo) != Authored;
    // Every title set has title cells whose addresses the blanking zeroed.
    if (GetParam().Title_Set != 0) {
        // ASSERT stops the test here, so an unblanked title set is never counted as a successful
        // rebuild.
        ASSERT_TRUE(Blanking_Changed_Something);
    }

    rebuild::SetReport Report;
    const std::vector<std::uint8_t> Rebuilt = Rebuild(Scratch.Path(), Report);
    EXPECT_EQ(Rebuilt, Authored) << FirstDifference(Rebuilt, Authored);
    // The rebuilt bytes must also equal the authored BUP, which holds only when the BUP is a byte
    // copy of the IFO.
    EXPECT_EQ(Rebuilt, Authored_Backup) << FirstDifference(Rebuilt, Authored_Backup);
    // The report says something changed exactly when blanking changed the file.
    EXPECT_EQ(Report.Changed(), Blanking_Changed_Something);
}

// This runs on the generated folder itself. Rebuilding a set that was never blanked must give the
// same bytes and a report whose counts are all zero.
TEST_P(RebuildDisc, SoundSetIsLeftAsItIs)
{
    const fs::path Folder = VideoTsOf(GetParam().Disc);
    const std::vector<std::uint8_t> Authored = ReadWholeFile(Folder / IfoFileName(GetParam().Title_Set));
    rebuild::SetReport Report;
    const std::vector<std::uint8_t> Rebuilt = Rebuild(Folder, Report);
    EXPECT_EQ(Rebuilt, Authored) << FirstDifference(Rebuilt, Authored);
    EXPECT_FALSE(Report.Changed());
    for (const rebuild::TableChange& Table : Report.Tables)
        EXPECT_EQ(Table, (rebuild::TableChange{Table.Table, 0, 0, 0}));
}

// The report counts what the rebuild did to each table: a blanked address map
// gains every entry, a blanked chain table has every cell's sectors changed.
TEST(RebuildReport, CountsEntriesAddedAndCellsChanged)
{
    const fs::path Folder = VideoTsOf("twosets");
    const VTS Authored = LoadVTSFile(Folder / IfoFileName(2));
    // A copy is blanked so that the untouched Authored record can supply the expected counts.
    VTS Record = Authored;
    Blank(Record);
    const rebuild::SetReport Report = rebuild::RebuildVTSInFolder(Folder, 2, Record);
    EXPECT_EQ(Report.Set, "VTS_02");
    std::size_t Cells = 0;
    for (const PGC& Chain : Authored.PGCIT.PGCs) Cells += Chain.Cell_Playback.size();
    std::size_t Entries = 0;
    for (const TMAP& Map : Authored.TMAPT.TMAPs) Entries += Map.Number_of_Entries;
    // The order and counts are those of the rebuild's report. Every cell of every title chain has
    // its sectors changed. The time maps gain all their entries. Both address tables gain every
    // entry, because blanking emptied them.
    const std::vector<rebuild::TableChange> Wanted{
        {"PGCIT", Cells, 0, 0},
        {"TMAPT", 0, Entries, 0},
        {"VTS_C_ADT", 0, Authored.VTS_C_ADT.Cell_Addresses.size(), 0},
        {"VTS_VOBU_ADMAP", 0, Authored.VTS_VOBU_ADMAP.VOBU_Start_Sectors.size(), 0}};
    EXPECT_EQ(Report.Tables, Wanted);

    const std::vector<std::string> Lines = rebuild::ReportLines(Report, "VTS_02_0.IFO");
    ASSERT_EQ(Lines.size(), Wanted.size());
    // Each line has the form "file: table: N changed, N added, N removed". Index 3 is
    // VTS_VOBU_ADMAP, the fourth entry of Wanted.
    EXPECT_EQ(Lines[3], "VTS_02_0.IFO: VTS_VOBU_ADMAP: 0 changed, " +
                            std::to_string(Authored.VTS_VOBU_ADMAP.VOBU_Start_Sectors.size()) + " added, 0 removed");
    // A table whose counts are all zero gets no line, so a report holding only such tables prints
    // nothing.
    EXPECT_EQ(rebuild::ReportLines({"VTS_02", {{"PGCIT", 0, 0, 0}}}, "VTS_02_0.IFO"), std::vector<std::string>{});
}

// The title VOBs are one run of sectors whatever the files: a title VOB cut
// into two files at a sector in its middle gives the same addresses.
TEST(TitleVobsInSeveralFiles, AreOneRunOfSectors)
{
    ScratchFolder Scratch("rebuild-split");
    CopyFolder(VideoTsOf("twosets"), Scratch.Path());
    const fs::path Whole = Scratch.Path() / "VTS_02_1.VOB";
    const std::vector<std::uint8_t> Bytes = ReadWholeFile(Whole);
    // The cut falls on a pack boundary, one sector past half of the file. A 10-sector VOB gives 10
    // / 2 + 1 = 6 sectors, which is 12288 bytes, leaving 4 sectors for the second file.
    const std::size_t Cut = (Bytes.size() / 2048 / 2 + 1) * 2048;
    // VTS_02_1.VOB is overwritten with the first part, and the rest becomes VTS_02_2.VOB. Both
    // files sit in the same scratch folder.
    WriteWholeFile(Whole, {Bytes.begin(), Bytes.begin() + static_cast<std::ptrdiff_t>(Cut)});
    WriteWholeFile(Scratch.Path() / "VTS_02_2.VOB", {Bytes.begin() + static_cast<std::ptrdiff_t>(Cut), Bytes.end()});

    // Blank here works only on the record in memory, so this file on disk stays the authored one.
    const std::vector<std::uint8_t> Authored = ReadWholeFile(Scratch.Path() / IfoFileName(2));
    VTS Record = LoadVTSFile(Scratch.Path() / IfoFileName(2));
    Blank(Record);
    rebuild::RebuildVTSInFolder(Scratch.Path(), 2, Record);
    const std::vector<std::uint8_t> Rebuilt = Written(Record);
    EXPECT_EQ(Rebuilt, Authored) << FirstDifference(Rebuilt, Authored);
}

// One test instance is made per generated set, named by TestName, for example "twosets_VTS2".
INSTANTIATE_TEST_SUITE_P(GeneratedDiscs, RebuildDisc, testing::ValuesIn(GeneratedSets()),
                         [](const testing::TestParamInfo<DiscSet>& Info) { return TestName(Info.param); });
