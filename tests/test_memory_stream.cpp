// MemoryStream: reads and writes past the end, and whole-file load and save.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "MemoryStream.h"
#include "support/Messages.h"

namespace fs = std::filesystem;

// Every call of umask in this program, the library's included, passes here.
std::atomic<int> Umask_Calls{0};
// Defines umask with C linkage in the test program, so that callers in this process, the library
// included, reach this definition. It counts the call and then issues the umask system call
// directly through syscall. Calling a umask wrapper here would come back into this same function.
extern "C" mode_t umask(mode_t Mask) noexcept
{
    ++Umask_Calls;
    return static_cast<mode_t>(::syscall(SYS_umask, Mask));
}
using Bytes = std::vector<std::uint8_t>;

namespace {

// ---------------------------------------------------------------------------
// Reading and writing in memory

TEST(MemoryStream, ReadPastTheEndDeliversOnlyWhatIsThere)
{
    MemoryStream Stream(Bytes{1, 2, 3, 4, 5});
    Stream.Seek(3);
    std::uint8_t Buffer[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    // Four bytes are asked for at position 3 of a 5-byte stream, so only 5 - 3 = 2 exist. The
    // result is the count actually copied, not the count requested.
    EXPECT_EQ(Stream.Read(Buffer, 4), 2);
    EXPECT_EQ(Stream.Position(), 5);
    EXPECT_EQ(Buffer[0], 4);
    EXPECT_EQ(Buffer[1], 5);
    EXPECT_EQ(Buffer[2], 0xAA);   // not delivered, not touched

    // At the end of the stream a read copies nothing, returns 0 and leaves the position at the
    // size.
    EXPECT_EQ(Stream.Read(Buffer, 4), 0);   // at the end
    EXPECT_EQ(Stream.Position(), 5);
}

TEST(MemoryStream, SeekPastTheEndMovesWithoutGrowing)
{
    MemoryStream Stream(Bytes{1, 2, 3});
    // Seek returns the new position, and it accepts a position beyond Size without adding bytes.
    EXPECT_EQ(Stream.Seek(10), 10);
    EXPECT_EQ(Stream.Position(), 10);
    EXPECT_EQ(Stream.Size(), 3);
    std::uint8_t Byte = 0;
    // A read from beyond the end returns 0 and does not pull the position back to the size.
    EXPECT_EQ(Stream.Read(&Byte, 1), 0);
    EXPECT_EQ(Stream.Position(), 10);
}

TEST(MemoryStream, WritePastTheEndGrowsWithZeroGap)
{
    MemoryStream Stream(Bytes{1, 2, 3});
    Stream.Seek(6);
    const std::uint8_t Tail[2] = {0xEE, 0xFF};
    // Writing 2 bytes at position 6 of a 3-byte stream first fills bytes 3 to 5 with zeros. The
    // stream then ends at 6 + 2 = 8, and the position stands just after the written bytes.
    EXPECT_EQ(Stream.Write(Tail, 2), 2);
    EXPECT_EQ(Stream.Position(), 8);
    EXPECT_EQ(Stream.Bytes(), (Bytes{1, 2, 3, 0, 0, 0, 0xEE, 0xFF}));

    // Overwriting inside and across the end.
    Stream.Seek(7);
    const std::uint8_t More[3] = {7, 8, 9};
    // The write starts at byte 7, inside the 8-byte stream, so it overwrites that byte and appends
    // the other two. The size becomes 7 + 3 = 10.
    Stream.Write(More, 3);
    EXPECT_EQ(Stream.Bytes(), (Bytes{1, 2, 3, 0, 0, 0, 0xEE, 7, 8, 9}));
    EXPECT_EQ(Stream.Size(), 10);
}

// ---------------------------------------------------------------------------
// Files

class MemoryStreamFile : public ::testing::Test {
protected:
    // mkdtemp replaces the trailing XXXXXX in place and creates that directory, so each test
    // starts in an empty folder of its own. Names() can then expect exact lists. The ASSERT ends
    // the test if the folder cannot be made.
    void SetUp() override
    {
        std::string Template = (fs::temp_directory_path() / "quoril-stream-XXXXXX").string();
        ASSERT_NE(::mkdtemp(Template.data()), nullptr);
        Folder = Template;
    }
    void TearDown() override
    {
        // Removal errors are swallowed, so a failed cleanup never fails a test that passed.
        std::error_code Ignored;
        fs::remove_all(Folder, Ignored);
    }

    static void Put(const fs::path& Path, const Bytes& Content)
    {
        // Opens the file for binary output, which truncates any existing file, and writes Content
        // as-is to set up a starting file.
        std::ofstream Out(Path, std::ios::binary);
        Out.write(reinterpret_cast<const char*>(Content.data()), static_cast<std::streamsize>(Content.size()));
    }
    static Bytes Get(const fs::path& Path)
    {
        std::ifstream In(Path, std::ios::binary);
        // Reads the whole file as raw bytes. A file that cannot be opened yields an empty vector.
        return Bytes(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
    }
    // The names in the folder: a save must leave no temporary file behind.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> Result;
        for (const fs::directory_entry& Entry : fs::directory_iterator(Folder))
            Result.push_back(Entry.path().filename().string());
        // Sorted so that comparisons do not depend on the order in which the directory lists its
        // entries.
        std::sort(Result.begin(), Result.end());
        return Result;
    }
    static mode_t Mode(const fs::path& Path)
    {
        struct stat Info {};
        EXPECT_EQ(::stat(Path.c_str(), &Info), 0);
        // Masks off the file type, keeping the permission, setuid, setgid and sticky bits for
        // comparison with octal modes such as 0640. A failed stat is reported through the EXPECT.
        return Info.st_mode & 07777;
    }

    // The per-test directory that SetUp created and TearDown removes with everything in it.
    fs::path Folder;
};

// Expects Action to throw std::system_error whose message names Path.
template <class F>
void ExpectFailureNaming(F Action, const fs::path& Path)
{
    // If Action returns normally, the test fails because nothing was thrown. Exceptions of other
    // types are not caught here, so gtest reports them itself.
    try {
        Action();
        ADD_FAILURE() << "no error for " << Path;
    } catch (const std::system_error& Error) {
        EXPECT_TRUE(quoril_test::Mentions(Error, Path.string())) << Error.what();
    }
}

TEST_F(MemoryStreamFile, LoadReplacesContentAndRewinds)
{
    Put(Folder / "A.IFO", Bytes{9, 8, 7});
    MemoryStream Stream(Bytes{1, 2, 3, 4, 5});
    Stream.Seek(4);
    // The stream held 5 bytes at position 4 before the load, so the checks show that its old
    // content and position are both replaced.
    Stream.LoadFromFile(Folder / "A.IFO");
    EXPECT_EQ(Stream.Bytes(), (Bytes{9, 8, 7}));
    EXPECT_EQ(Stream.Position(), 0);
}

TEST_F(MemoryStreamFile, LoadOfAMissingFileOrAFolderThrowsNamingThePath)
{
    MemoryStream Stream(Bytes{1, 2});
    ExpectFailureNaming([&] { Stream.LoadFromFile(Folder / "missing.IFO"); }, Folder / "missing.IFO");
    // Loading a directory must also raise a system_error naming the path.
    ExpectFailureNaming([&] { Stream.LoadFromFile(Folder); }, Folder);
    EXPECT_EQ(Stream.Bytes(), (Bytes{1, 2}));   // a failed load keeps the content
}

TEST_F(MemoryStreamFile, SaveReplacesTheFileKeepingItsPermissions)
{
    const fs::path Target = Folder / "VTS_01_0.IFO";
    // The old file is 5000 bytes long, so the exact 3-byte result shows that nothing of the old
    // content survives after the new bytes.
    Put(Target, Bytes(5000, 0x55));   // longer than the new content
    // 0640 differs from the 0644 a new file would get under umask 022, so the mode check shows
    // that the existing file's mode was kept.
    ASSERT_EQ(::chmod(Target.c_str(), 0640), 0);

    MemoryStream Stream(Bytes{1, 2, 3});
    Stream.SaveToFile(Target);
    EXPECT_EQ(Get(Target), (Bytes{1, 2, 3}));
    EXPECT_EQ(Mode(Target), 0640u);
    EXPECT_EQ(Names(), std::vector<std::string>{"VTS_01_0.IFO"});
}

TEST_F(MemoryStreamFile, SaveCreatesANewFileWithTheUsualPermissions)
{
    // With umask 022, a file created with read and write for all, 0666, ends up as 0644 once the
    // 022 bits are cleared.
    const mode_t Old = ::umask(022);
    MemoryStream Stream(Bytes{4, 5});
    Stream.SaveToFile(Folder / "new.IFO");
    ::umask(Old);
    EXPECT_EQ(Get(Folder / "new.IFO"), (Bytes{4, 5}));
    EXPECT_EQ(Mode(Folder / "new.IFO"), 0644u);
    EXPECT_EQ(Names(), std::vector<std::string>{"new.IFO"});
}

// The umask is a property of the whole process: a save must not change it,
// even for a moment, or another thread creating a file meanwhile gets the
// wrong permissions. The test program's own umask (below) counts the calls.
TEST_F(MemoryStreamFile, SaveNeverChangesTheProcessUmask)
{
    // The count is taken after this call to umask, so only calls made during the two saves can
    // change it.
    const mode_t Old = ::umask(027);
    const int Calls = Umask_Calls;
    MemoryStream(Bytes{1, 2}).SaveToFile(Folder / "new.IFO");
    Put(Folder / "old.IFO", Bytes{3});
    MemoryStream(Bytes{4}).SaveToFile(Folder / "old.IFO");
    // The comparison comes before the restoring umask call below, because that call also adds one
    // to the counter.
    EXPECT_EQ(Umask_Calls, Calls);
    ::umask(Old);
    // 0666 with the 027 bits cleared is 0640. The new file therefore got the process umask, even
    // though the saves made no umask call.
    EXPECT_EQ(Mode(Folder / "new.IFO"), 0640u);
}

TEST_F(MemoryStreamFile, SaveThroughASymbolicLinkReplacesTheFileItPointsTo)
{
    Put(Folder / "real.IFO", Bytes{1});
    // The link target is relative, so it resolves against the link's own folder and reaches
    // real.IFO there.
    fs::create_symlink("real.IFO", Folder / "link.IFO");
    MemoryStream(Bytes{2, 3}).SaveToFile(Folder / "link.IFO");
    // The link must remain a link: the save wrote to the file it names and did not put a regular
    // file in its place.
    EXPECT_TRUE(fs::is_symlink(Folder / "link.IFO"));
    EXPECT_EQ(Get(Folder / "real.IFO"), (Bytes{2, 3}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"link.IFO", "real.IFO"}));
}

TEST_F(MemoryStreamFile, SaveIntoAMissingFolderThrowsNamingThePath)
{
    const fs::path Target = Folder / "no-such-folder" / "VIDEO_TS.IFO";
    // The folder does not exist, so the save must fail and name the full target path. Afterwards
    // the test folder must still be empty.
    ExpectFailureNaming([&] { MemoryStream(Bytes{1}).SaveToFile(Target); }, Target);
    EXPECT_FALSE(fs::exists(Target));
    EXPECT_EQ(Names(), std::vector<std::string>{});
}

TEST_F(MemoryStreamFile, SaveOverAFolderThrowsAndLeavesItAndNoTemporaryFile)
{
    const fs::path Target = Folder / "VIDEO_TS.IFO";
    // A non-empty directory stands at the target path, so the save must fail and leave the
    // directory and its file untouched.
    fs::create_directory(Target);
    Put(Target / "inside", Bytes{7});
    ExpectFailureNaming([&] { MemoryStream(Bytes{1}).SaveToFile(Target); }, Target);
    EXPECT_TRUE(fs::is_directory(Target));
    EXPECT_EQ(Get(Target / "inside"), (Bytes{7}));
    EXPECT_EQ(Names(), std::vector<std::string>{"VIDEO_TS.IFO"});
}

// Limits the size of the files this process may write, for the lifetime of
// the object, so that a write fails part-way (EFBIG instead of SIGXFSZ).
class FileSizeLimit {
public:
    // The limit applies to the whole process until the destructor restores the saved limit and
    // handler. Active is false when setrlimit refuses, so the test can assert on it instead of
    // running without a limit.
    explicit FileSizeLimit(rlim_t Bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &Old);
        // SIGXFSZ is ignored before the limit is lowered. Otherwise the default action of that
        // signal would end the process when a write crosses the limit, instead of the write
        // failing with EFBIG.
        OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit Limit = Old;
        // Only the soft limit changes. The hard limit stays as it was, which lets the destructor
        // raise the soft limit back again.
        Limit.rlim_cur = Bytes;
        Active = ::setrlimit(RLIMIT_FSIZE, &Limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &Old);
        // The handler is restored after the limit, so the ignored signal is never replaced while
        // the lowered limit is still in force.
        std::signal(SIGXFSZ, OldHandler);
    }
    bool Active = false;

private:
    rlimit Old {};
    void (*OldHandler)(int) = SIG_DFL;
};

TEST_F(MemoryStreamFile, SaveThatFailsWhileWritingLeavesTheOldFileWhole)
{
    const fs::path Target = Folder / "VTS_01_0.IFO";
    const Bytes Old(3000, 0x11);
    Put(Target, Old);
    {
        // The limit is 4096 bytes. The old 3000-byte file fits under it, but the new content of 3
        // × 4096 = 12288 bytes does not, so the save fails part-way through writing.
        FileSizeLimit Limit(4096);
        ASSERT_TRUE(Limit.Active);
        ExpectFailureNaming([&] { MemoryStream(Bytes(3 * 4096, 0x22)).SaveToFile(Target); }, Target);
    }
    // The limit ends with the inner scope. The old file must still hold its 3000 bytes, and no
    // temporary file may remain beside it.
    EXPECT_EQ(Get(Target), Old);
    EXPECT_EQ(Names(), std::vector<std::string>{"VTS_01_0.IFO"});
}

}  // namespace
