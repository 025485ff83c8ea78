// What a user types first, run on the installed tool from a shell: files in
// pipes, files under other names, files that are no disc at all, folders that
// hold nothing, and what the tool says about each.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestDiscs.h"
#include "ToolRun.h"

namespace fs = std::filesystem;

namespace {

// Runs a shell command line, where $Q is the installed quoril.
RunResult Shell(const std::string& Line)
{
    return ::Run("sh", {"-c", "Q='" + InstalledTool().string() + "'; " + Line});
}

std::string Quoted(const fs::path& Path) { return "'" + Path.string() + "'"; }

}  // namespace

// "-" is standard input for a file read and standard output for a file
// written, so dump and make join in a pipe.
TEST(ToolArguments, DashIsStandardInputAndStandardOutput)
{
    ScratchFolder Work("arguments-dash");
    for (const char* Name : {"VIDEO_TS.IFO", "VTS_01_0.IFO"}) {
        SCOPED_TRACE(Name);
        const fs::path Original = VideoTsOf("menus") / Name, Made = Work.Path() / Name;
        const RunResult Piped = Shell("$Q dump --json " + Quoted(Original) + " | $Q make - " + Quoted(Made));
        ASSERT_EQ(Piped.Status, 0) << Piped.Err;
        EXPECT_EQ(ReadWholeFile(Made), ReadWholeFile(Original));

        const RunResult Both = Shell("$Q dump --json - < " + Quoted(Original) + " | $Q make - - | cmp - " +
                                     Quoted(Original));
        EXPECT_EQ(Both.Status, 0) << Both.Out << Both.Err;
    }
    const RunResult Info = Shell("$Q info - < " + Quoted(VideoTsOf("menus") / "VTS_01_0.IFO"));
    EXPECT_EQ(Info.Status, 0) << Info.Err;
    EXPECT_TRUE(Info.Out.starts_with("standard input (18432 bytes)\n  kind: title set\n")) << Info.Out;
    const RunResult Check = Shell("$Q check - < " + Quoted(VideoTsOf("menus") / "VTS_01_0.IFO"));
    EXPECT_EQ(Check.Status, 0) << Check.Out << Check.Err;
    const RunResult Text = Shell("echo hello | $Q check -");
    EXPECT_EQ(Text.Status, 1);
    EXPECT_TRUE(Text.Out.starts_with("standard input: not a DVD-Video information file")) << Text.Out;
}

// An information file under another name (a saved copy, a file named by its
// checksum) is known by its identifier.
TEST(ToolArguments, AnInformationFileIsKnownByItsContentWhateverItsName)
{
    ScratchFolder Work("arguments-content");
    for (const char* Name : {"VTS_01_0.IFO.orig", "b904dad309cb1bb97c2a472eb7dfc8a53dca7b2f"}) {
        SCOPED_TRACE(Name);
        const fs::path Copy = Work.Path() / Name;
        fs::copy_file(VideoTsOf("menus") / "VTS_01_0.IFO", Copy, fs::copy_options::overwrite_existing);
        const RunResult Dump = Quoril({"dump", Copy.string()});
        EXPECT_EQ(Dump.Status, 0) << Dump.Err;
        EXPECT_TRUE(Dump.Out.starts_with("VTS.Identifier = ")) << Dump.Out.substr(0, 200);
        const RunResult Info = Quoril({"info", Copy.string()});
        EXPECT_EQ(Info.Status, 0) << Info.Err;
        EXPECT_NE(Info.Out.find("  kind: title set\n"), std::string::npos) << Info.Out;
        const RunResult Check = Quoril({"check", Copy.string()});
        EXPECT_EQ(Check.Status, 0) << Check.Out << Check.Err;
        fs::remove(Copy);
    }
}

// What is neither an information file nor a disc image is named as such, by
// every command that takes one, with status 2 and nothing on standard output.
TEST(ToolArguments, AFileThatIsNoDiscIsSaidToBeNone)
{
    ScratchFolder Work("arguments-none");
    const fs::path Text = Work.Path() / "readme.txt";
    WriteWholeFile(Text, {'h', 'e', 'l', 'l', 'o', '\n'});
    for (const char* Command : {"info", "check"}) {
        SCOPED_TRACE(Command);
        const RunResult Refused = Quoril({Command, Text.string()});
        EXPECT_EQ(Refused.Status, 2);
        EXPECT_EQ(Refused.Out, "");
        EXPECT_EQ(Refused.Err, std::string("quoril ") + Command + ": " + Text.string() +
                                   ": not an information file or a disc image\n");
    }
    const RunResult Dump = Quoril({"dump", Text.string()});
    EXPECT_EQ(Dump.Status, 1);
    EXPECT_NE(Dump.Err.find(Text.string() + ": not a DVD-Video information file"), std::string::npos) << Dump.Err;
}

// An empty information file is reported, and a report is status 1.
TEST(ToolArguments, InfoOnAnEmptyInformationFileReportsIt)
{
    ScratchFolder Work("arguments-empty-file");
    const fs::path Empty = Work.Path() / "VTS_02_0.IFO";
    WriteWholeFile(Empty, {});
    const RunResult Info = Quoril({"info", Empty.string()});
    EXPECT_EQ(Info.Status, 1) << Info.Out << Info.Err;
    EXPECT_NE(Info.Out.find("not a DVD-Video information file"), std::string::npos) << Info.Out;
}

// A VIDEO_TS folder that holds no information file is said to be that, not
// a folder that is neither kind.
TEST(ToolArguments, AnEmptyVideoTsFolderIsNamed)
{
    ScratchFolder Work("arguments-empty-folder");
    fs::create_directories(Work.Path() / "e2" / "VIDEO_TS");
    for (const fs::path& Given : {Work.Path() / "e2", Work.Path() / "e2" / "VIDEO_TS"}) {
        SCOPED_TRACE(Given.string());
        const RunResult Check = Quoril({"check", Given.string()});
        EXPECT_EQ(Check.Status, 2);
        EXPECT_NE(Check.Err.find("holds no VIDEO_TS.IFO or VIDEO_TS.BUP, nor any title "
                                 "set's IFO or BUP\n"),
                  std::string::npos)
            << Check.Err;
    }
}

// Every row of a set's layout table lines up with its heading, however wide
// its numbers: a VOB of 800 MiB (sparse, so it costs no disk) takes six digits.
TEST(ToolArguments, InfoSizesEachLayoutColumnToItsWidestValue)
{
    ScratchFolder Work("arguments-columns");
    const fs::path Video_Ts = CopyDisc("menus", Work.Path());
    fs::resize_file(Video_Ts / "VTS_01_1.VOB", std::uintmax_t{800} << 20);
    const RunResult Info = Quoril({"info", Video_Ts.string()});
    const std::vector<std::string> Lines = LinesOf(Info.Out);
    const auto Heading = std::find(Lines.begin(), Lines.end(), "layout of title set 1, from sector 35 of the disc");
    ASSERT_NE(Heading, Lines.end()) << Info.Out;
    const auto End = std::find(Heading, Lines.end(), "  stored layout: INVALID");
    ASSERT_NE(End, Lines.end()) << Info.Out;
    ASSERT_GT(End - Heading, 3);
    for (auto Row = Heading + 2; Row != End; ++Row) {
        EXPECT_EQ(Row->size(), Heading[1].size()) << *Row << "\nunder\n" << Heading[1];
        EXPECT_NE(Row->back(), ' ') << *Row;
    }
    EXPECT_NE(Info.Out.find(" 168-409767 "), std::string::npos) << Info.Out;
}

// On a terminal, check --deep counts what it reads in KiB when a set is
// small, and says nothing of a set that has no VOBs to read.
TEST(ToolArguments, ProgressIsInTheUnitOfTheSetAndAbsentWithoutVobs)
{
    const std::string Command = "'" + InstalledTool().string() + "' check --deep " + Quoted(VideoTsOf("single"));
    const RunResult Terminal = ::Run("script", {"-qec", Command, "/dev/null"});
    EXPECT_EQ(Terminal.Status, 0) << Terminal.Out << Terminal.Err;
    EXPECT_NE(Terminal.Out.find("VTS_01_0.IFO: reading the VOBs 100% (176 of 176 KiB)"), std::string::npos)
        << Terminal.Out;
    EXPECT_EQ(Terminal.Out.find("VIDEO_TS.IFO: reading"), std::string::npos) << Terminal.Out;
    EXPECT_EQ(Terminal.Out.find("of 0 "), std::string::npos) << Terminal.Out;
}
