// The files of a DVD-Video folder: names matched without regard to case, the
// backup's name, sizes in sectors, padded information files, and the
// IFO-then-BUP rewrite.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DiscFiles.h"
#include "MemoryStream.h"

namespace fs = std::filesystem;
using namespace discfiles;

namespace {

// Fixture that gives each test its own new temporary folder and deletes the folder and its
// contents afterwards.
class DiscFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the trailing six X's in place, so the template has to be a writable
        // string, not a literal.
        std::string Template = (fs::temp_directory_path() / "quoril-folder-XXXXXX").string();
        // If no folder could be made, the assertion stops the test before it runs with an empty
        // Folder.
        ASSERT_NE(::mkdtemp(Template.data()), nullptr);
        Folder = Template;
    }
    void TearDown() override
    {
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::error_code Ignored;
        fs::remove_all(Folder, Ignored);
    }
    fs::path Put(const std::string& Name, std::size_t Bytes = 0)
    {
        // Fills the file with Bytes copies of 'x' so later tests can check whether it was
        // overwritten. The temporary stream closes at the end of the statement, before the path is
        // returned.
        std::ofstream(Folder / Name, std::ios::binary) << std::string(Bytes, 'x');
        return Folder / Name;
    }
    static std::string Get(const fs::path& Path)
    {
        std::ifstream In(Path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
    }
    fs::path Folder;
};

TEST_F(DiscFolder, FindsANameWithoutRegardToCase)
{
    Put("VTS_01_1.VOB");
    Put("vts_01_2.vob");
    EXPECT_EQ(FindFileIgnoringCase(Folder / "VTS_01_1.vob"), Folder / "VTS_01_1.VOB");
    EXPECT_EQ(FindFileIgnoringCase(Folder / "VTS_01_2.VOB"), Folder / "vts_01_2.vob");
    // When no name matches, the result is an empty path.
    EXPECT_EQ(FindFileIgnoringCase(Folder / "VTS_01_3.VOB"), fs::path());
    // A folder of that name is not a file.
    fs::create_directory(Folder / "VIDEO_TS.VOB");
    EXPECT_EQ(FindFileIgnoringCase(Folder / "video_ts.vob"), fs::path());
    // The name as written wins; otherwise the first match in name order.
    Put("Video_TS.IFO");
    Put("VIDEO_TS.ifo");
    EXPECT_EQ(FindFileIgnoringCase(Folder / "Video_TS.IFO"), Folder / "Video_TS.IFO");
    // Neither spelling is exact here, so the rule falls back to name order. "VIDEO_TS.ifo" sorts
    // first because 'I' (0x49) comes before 'i' (0x69).
    EXPECT_EQ(FindFileIgnoringCase(Folder / "video_ts.IFO"), Folder / "VIDEO_TS.ifo");
}

TEST_F(DiscFolder, BackupNameFollowsTheExistingFileOrTheIfosCase)
{
    EXPECT_EQ(BackupFileName(Folder / "VTS_01_0.IFO"), Folder / "VTS_01_0.BUP");
    EXPECT_EQ(BackupFileName(Folder / "vts_01_0.ifo"), Folder / "vts_01_0.bup");
    // An extension that is not all upper case gets a lower-case ".bup".
    EXPECT_EQ(BackupFileName(Folder / "VTS_01_0.Ifo"), Folder / "VTS_01_0.bup");
    Put("VTS_01_0.bup");
    // A backup that already exists keeps its own spelling, even when the IFO's case differs.
    EXPECT_EQ(BackupFileName(Folder / "VTS_01_0.IFO"), Folder / "VTS_01_0.bup");
}

TEST_F(DiscFolder, SizesAndSectors)
{
    EXPECT_EQ(FileSize(Put("A", 5000)), 5000);
    EXPECT_EQ(FileSize(Folder / "missing"), -1);
    // A read-only file is measured too.
    const fs::path ReadOnly = Put("B", 4096);
    ::chmod(ReadOnly.c_str(), 0444);
    EXPECT_EQ(FileSize(ReadOnly), 4096);

    // Each case gives a byte count, the number of completely filled 2048-byte sectors, and the
    // number of sectors the bytes occupy.
    struct Case {
        std::int64_t Bytes;
        std::uint32_t Whole, Taken;
    };
    // For example, 2049 bytes fill one sector and spill into a second, giving 1 whole and 2 taken.
    // A missing file's -1 gives 0 for both. The last case takes 0x80000000 sectors, which still
    // fits in 32 bits.
    for (const Case& C : {Case{-1, 0, 0}, Case{0, 0, 0}, Case{1, 0, 1}, Case{2048, 1, 1}, Case{2049, 1, 2},
                          Case{std::int64_t{0x7FFFFFFF} * 2048 + 5, 0x7FFFFFFF, 0x80000000}}) {
        EXPECT_EQ(WholeSectors(C.Bytes), C.Whole) << C.Bytes;
        EXPECT_EQ(SectorsTaken(C.Bytes), C.Taken) << C.Bytes;
    }
}

TEST(IfoSectorsTest, APaddedFileCountsItsPadding)
{
    // The expected results equal the larger of first argument + 1 and the whole sectors in the
    // byte count, so 5 always gives at least 6.
    EXPECT_EQ(IfoSectors(5, 6 * 2048), 6u);        // as the header says
    EXPECT_EQ(IfoSectors(5, 80 * 2048), 80u);      // padded up to its menu VOB
    EXPECT_EQ(IfoSectors(5, 3 * 2048), 6u);        // cut short: the header still counts
    // The 100 bytes past the 80th sector do not add a sector, because only whole sectors count.
    EXPECT_EQ(IfoSectors(5, 80 * 2048 + 100), 80u);
}

TEST(PadToSectorsTest, AppendsZerosAndKeepsTheContent)
{
    MemoryStream Stream(std::vector<std::uint8_t>(3000, 0xAB));
    // Moving the cursor first checks that padding puts it back where it was.
    Stream.Seek(10);
    PadToSectors(Stream, 4);
    // 4 sectors are 8192 bytes, so bytes 3000 to 8191 must be zeros.
    ASSERT_EQ(Stream.Size(), 4 * 2048);
    EXPECT_EQ(Stream.Position(), 10);
    EXPECT_EQ(Stream.Bytes()[2999], 0xAB);
    EXPECT_EQ(Stream.Bytes()[3000], 0);
    EXPECT_EQ(Stream.Bytes().back(), 0);
    PadToSectors(Stream, 2);   // never shrinks
    EXPECT_EQ(Stream.Size(), 4 * 2048);
}

TEST_F(DiscFolder, SavesTheIfoThenItsBackupOverTheExistingName)
{
    Put("VTS_01_0.IFO", 10);
    Put("vts_01_0.bup", 10);
    MemoryStream Stream(std::vector<std::uint8_t>{1, 2, 3});
    SaveIfoAndBackup(Stream, Folder / "VTS_01_0.IFO");
    EXPECT_EQ(Get(Folder / "VTS_01_0.IFO"), std::string("\1\2\3"));
    EXPECT_EQ(Get(Folder / "vts_01_0.bup"), std::string("\1\2\3"));
    // On a case-sensitive file system, this shows that no second, upper-case backup was created.
    EXPECT_FALSE(fs::exists(Folder / "VTS_01_0.BUP"));
}

TEST_F(DiscFolder, AnIfoThatCannotBeWrittenLeavesTheBackupUntouched)
{
    fs::create_directory(Folder / "VIDEO_TS.IFO");   // a folder cannot be replaced by a file
    Put("VIDEO_TS.BUP", 7);
    MemoryStream Stream(std::vector<std::uint8_t>{1, 2, 3});
    EXPECT_THROW(SaveIfoAndBackup(Stream, Folder / "VIDEO_TS.IFO"), std::system_error);
    // The backup still holds its 7 'x' bytes: the IFO is written first, and its failure stops the
    // backup from being written.
    EXPECT_EQ(Get(Folder / "VIDEO_TS.BUP"), std::string(7, 'x'));
}

}  // namespace
