// Navigation commands as the installed tool shows, edits, checks and draws
// them, on copies of the generated discs: every command of every disc as
// text that make assembles back, commands edited to name what does not exist
// reported by check, a button command by check --deep, and the graph.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "TestDiscs.h"
#include "ToolRun.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Every command text of a record's JSON, with its JSON pointer.
void CollectCommands(const Json& Value, const std::string& Pointer, std::vector<std::pair<std::string, std::string>>& Into)
{
    // Walks objects and arrays depth first; any key named as a command list whose value is an
    // array yields one entry per element, each of which must be a string or get throws.
    if (Value.is_object()) {
        for (const auto& [Key, Member] : Value.items()) {
            // Only these three key names mark command lists; the same names holding a non-array
            // are recursed into like any other member.
            const bool Commands = Key == "Pre_Commands" || Key == "Post_Commands" || Key == "Cell_Commands";
            if (Commands && Member.is_array())
                for (std::size_t I = 0; I < Member.size(); ++I)
                    Into.push_back({Pointer + "/" + Key + "/" + std::to_string(I), Member[I].get<std::string>()});
            else
                CollectCommands(Member, Pointer + "/" + Key, Into);
        }
    } else if (Value.is_array()) {
        // Array elements extend the pointer with their index, e.g. "/VTS/PGCIT/PGCs/0".
        for (std::size_t I = 0; I < Value.size(); ++I) CollectCommands(Value[I], Pointer + "/" + std::to_string(I), Into);
    }
}

// Parses the installed tool's dump --json output for File; a nonzero status is recorded but the
// parse is still attempted.
Json Dumped(const fs::path& File)
{
    const RunResult Dump = Quoril({"dump", "--json", File.string()});
    EXPECT_EQ(Dump.Status, 0) << Dump.Err;
    return Json::parse(Dump.Out);
}

// Sets the command at Pointer of File's record to Text, in the IFO and the BUP.
void SetCommand(const fs::path& Video_Ts, const std::string& Ifo, const std::string& Pointer, const std::string& Text)
{
    Json Record = Dumped(Video_Ts / Ifo);
    // The JSON pointer, such as "/VTS/PGCIT/PGCs/0/Pre_Commands/0", addresses the command string
    // that is replaced with Text.
    Record[Json::json_pointer(Pointer)] = Text;
    // The edited record is written beside the VIDEO_TS folder, not inside it, and removed once
    // both files are made.
    const fs::path Edited = Video_Ts.parent_path() / "edited.json";
    std::ofstream(Edited) << Record.dump();
    // Replaces the last three characters, so "VTS_01_0.IFO" becomes "VTS_01_0.BUP"; Ifo must end
    // in a three-letter extension.
    const std::string Bup = Ifo.substr(0, Ifo.size() - 3) + "BUP";
    for (const std::string& Name : {Ifo, Bup}) {
        const RunResult Make = Quoril({"make", Edited.string(), (Video_Ts / Name).string()});
        // A failed make returns from this helper early, leaving edited.json in place.
        ASSERT_EQ(Make.Status, 0) << Make.Err;
    }
    fs::remove(Edited);
}

}  // namespace

// Every navigation command of every information file must dump as readable command text rather
// than as a raw fallback or bare hex.
TEST(ToolCommands, EveryCommandOfEveryDiscIsTextThatAssemblesBack)
{
    std::size_t Commands = 0;
    for (const std::string& Disc : GeneratedDiscNames())
        for (const InformationFile& File : InformationFilesIn(VideoTsOf(Disc))) {
            std::vector<std::pair<std::string, std::string>> Texts;
            CollectCommands(Dumped(File.Path), "", Texts);
            for (const auto& [Pointer, Text] : Texts) {
                // "[raw" in a text marks a command the tool could not name, so none may appear.
                EXPECT_EQ(Text.find("[raw"), std::string::npos) << File.Path << Pointer << ": " << Text;
                // A text made only of lowercase hex digits would be undecoded bytes, so at least
                // one other character must be present.
                EXPECT_NE(Text.find_first_not_of("0123456789abcdef"), std::string::npos) << Text;   // not hex
            }
            Commands += Texts.size();
        }
    // dump --json then make gives every file back byte for byte (test_tool_json), so each
    // of these texts assembles to its command's bytes.
    std::cout << "commands decoded in the generated discs' IFOs and BUPs: " << Commands << '\n';
    // A lower bound on the total, so the test fails if the collector stops finding the command
    // lists.
    EXPECT_GT(Commands, 40u);
}

// One command edit that leaves a disc pointing at something absent, with the rule tag and message
// fragment check must report for it.
struct Dangling {
    const char* Name;
    const char* Ifo;
    const char* Pointer;   // of the command in the record's JSON
    const char* Text;
    const char* Rule;
    const char* Says;      // part of check's line
};

void PrintTo(const Dangling& Case, std::ostream* Out) { *Out << Case.Name; }

class DanglingCommands : public testing::TestWithParam<Dangling> {};

TEST_P(DanglingCommands, AreReportedByCheck)
{
    const Dangling& Case = GetParam();
    ScratchFolder Work("dangling");
    const fs::path Video_Ts = CopyDisc("menus", Work.Path());
    // The untouched copy must pass check first, so the failure that follows comes from the edited
    // command alone.
    ASSERT_EQ(Quoril({"check", Video_Ts.string()}).Status, 0);
    SetCommand(Video_Ts, Case.Ifo, Case.Pointer, Case.Text);
    const RunResult Check = Quoril({"check", Video_Ts.string()});
    EXPECT_EQ(Check.Status, 1) << Check.Out;
    bool Found = false;
    for (const std::string& Line : LinesOf(Check.Out))
        Found |= Line.find(std::string("[") + Case.Rule + "]") != std::string::npos &&
                 Line.find(Case.Says) != std::string::npos;
    EXPECT_TRUE(Found) << Check.Out;
    std::cout << Case.Name << ": " << Check.Out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DanglingCommands,
    testing::Values(
        Dangling{"JumpToATitleThatDoesNotExist", "VIDEO_TS.IFO", "/VMG/VMGM_PGCI_UT/Language_Units/0/PGCs/0/Pre_Commands/0",
                 "JumpTT 9", "command.target", "title 9 does not exist (there are 2)"},
        Dangling{"LinkToAChainOfItsDomainThatDoesNotExist", "VTS_01_0.IFO",
                 "/VTS/VTSM_PGCI_UT/Language_Units/0/PGCs/1/Post_Commands/0", "LinkPGCN 9", "command.target",
                 "chain 9 does not exist (there are 2)"},
        Dangling{"LinkToAProgramOfItsChainThatDoesNotExist", "VTS_01_0.IFO", "/VTS/PGCIT/PGCs/0/Pre_Commands/0",
                 "LinkPGN 7", "command.target", "program 7 does not exist"},
        Dangling{"JumpToAChapterThatDoesNotExist", "VTS_01_0.IFO",
                 "/VTS/VTSM_PGCI_UT/Language_Units/0/PGCs/1/Post_Commands/0", "JumpVTS_PTT 1:9", "command.target",
                 "chapter 9 does not exist"},
        Dangling{"CallToAMenuTheTitleSetDoesNotHave", "VTS_01_0.IFO", "/VTS/PGCIT/PGCs/0/Post_Commands/0",
                 "CallSS VTSM (audio menu, rsm_cell 1)", "command.target", "menu type 5"},
        Dangling{"JumpToATitleSetThatIsNotOnTheDisc", "VIDEO_TS.IFO",
                 "/VMG/VMGM_PGCI_UT/Language_Units/0/PGCs/0/Pre_Commands/0", "JumpSS VTSM (vts 3, title 1, root menu)",
                 "command.target", "title set 3 is not on the disc"},
        Dangling{"GotoBeyondItsCommands", "VTS_01_0.IFO", "/VTS/PGCIT/PGCs/0/Pre_Commands/0", "Goto 5",
                 "command.target", "command line 5 does not exist (there are 2)"},
        Dangling{"AJumpToATitleFromATitle", "VTS_01_0.IFO", "/VTS/PGCIT/PGCs/0/Post_Commands/0", "JumpTT 1",
                 "command.domain", "JumpTT 1"},
        Dangling{"AGeneralRegisterBeyondG15", "VTS_01_0.IFO", "/VTS/PGCIT/PGCs/0/Pre_Commands/0", "g[1] = g[16]",
                 "command.register", "g[16] is no register"},
        Dangling{"AnUnknownInstruction", "VTS_01_0.IFO", "/VTS/PGCIT/PGCs/0/Pre_Commands/0",
                 "Unknown [raw e000000000000000]", "command.unknown", "no instruction"}),
    [](const testing::TestParamInfo<Dangling>& Info) { return std::string(Info.param.Name); });

// A button of a menu VOB that jumps to a title the title set does not have;
// check reads buttons with --deep.
TEST(ToolCommands, AButtonThatJumpsNowhereIsReportedByCheckDeep)
{
    // Patches button commands directly in the menu VOB's bytes, since the information files do not
    // hold button commands.
    ScratchFolder Work("dangling-button");
    const fs::path Video_Ts = CopyDisc("menus", Work.Path());
    std::vector<std::uint8_t> Vob = ReadWholeFile(Video_Ts / "VTS_01_0.VOB");
    // JumpVTS_TT 1, as every navigation pack of the menu carries it for button 1.
    const std::vector<std::uint8_t> Jump{0x30, 0x03, 0, 0, 0, 0x01, 0, 0};
    std::size_t Changed = 0;
    // Each search resumes eight bytes past the previous match, so every command is visited once
    // and matches cannot overlap.
    for (auto At = std::search(Vob.begin(), Vob.end(), Jump.begin(), Jump.end()); At != Vob.end();
         At = std::search(At + 8, Vob.end(), Jump.begin(), Jump.end())) {
        // Changes the title from 1 to 9, which the message expected below names as JumpVTS_TT 9.
        At[5] = 9;
        ++Changed;
    }
    ASSERT_GT(Changed, 0u);
    WriteWholeFile(Video_Ts / "VTS_01_0.VOB", Vob);
    // Plain check does not read buttons, so the patched disc still passes it.
    EXPECT_EQ(Quoril({"check", Video_Ts.string()}).Status, 0);
    const RunResult Deep = Quoril({"check", "--deep", Video_Ts.string()});
    EXPECT_EQ(Deep.Status, 1) << Deep.Out << Deep.Err;
    EXPECT_NE(Deep.Out.find("VTS_01_0.VOB: VTS_01_0.VOB, VOB 1 cell 1, button 1"), std::string::npos) << Deep.Out;
    EXPECT_NE(Deep.Out.find("JumpVTS_TT 9: VTS title 9 does not exist (there are 2) [command.target]"),
              std::string::npos)
        << Deep.Out;
}

// dump of a VOB prints the commands of the buttons its navigation packs
// carry, as the authoring script wrote them.
TEST(ToolCommands, DumpOfAMenuVobPrintsItsButtons)
{
    const fs::path Video_Ts = VideoTsOf("menus");
    const RunResult Menu = Quoril({"dump", (Video_Ts / "VTS_01_0.VOB").string()});
    ASSERT_EQ(Menu.Status, 0) << Menu.Err;
    // Only the text before the "VOB 3" section is compared exactly, covering VOB 1's three
    // buttons.
    EXPECT_EQ(Menu.Out.substr(0, Menu.Out.find("VOB 3")),
              "VOB 1 cell 1, from sector 0: 3 buttons\n"
              "  button 1 = JumpVTS_TT 1\n"
              "  button 2 = JumpVTS_PTT 1:2\n"
              "  button 3 = JumpSS VMGM (pgc 1)\n");
    const RunResult Json = Quoril({"dump", "--json", (Video_Ts / "VIDEO_TS.VOB").string()});
    ASSERT_EQ(Json.Status, 0) << Json.Err;
    // Matches the exact indentation of the JSON dump, checking the VMG menu's first two button
    // commands in order.
    EXPECT_NE(Json.Out.find("\"Button_Commands\": [\n   \"JumpTT 1\",\n   \"g[15] = 2; LinkTailPGC\""),
              std::string::npos)
        << Json.Out;
    const RunResult Title = Quoril({"dump", (Video_Ts / "VTS_01_1.VOB").string()});
    EXPECT_EQ(Title.Status, 0) << Title.Err;
    // A title VOB carries no buttons and says so instead of failing.
    EXPECT_TRUE(Title.Out.starts_with("no buttons in ")) << Title.Out;

    ScratchFolder Work("dump-cut-vob");
    std::vector<std::uint8_t> Vob = ReadWholeFile(Video_Ts / "VTS_01_0.VOB");
    // 5000 bytes is two full 2048-byte packs and 904 bytes of a third, which the error must
    // report.
    Vob.resize(5000);
    WriteWholeFile(Work.Path() / "cut.VOB", Vob);
    const RunResult Cut = Quoril({"dump", (Work.Path() / "cut.VOB").string()});
    EXPECT_EQ(Cut.Status, 1);
    EXPECT_NE(Cut.Err.find("cut.VOB: ends 904 bytes into a pack"), std::string::npos) << Cut.Err;
}

// The graph output is DOT text; its edges carry the command or button that makes each jump.
TEST(ToolGraph, DrawsTheDiscAndMarksWhatNothingReaches)
{
    ScratchFolder Work("graph");
    const RunResult Graph = Quoril({"graph", (TestDiscsFolder() / "menus").string()});
    ASSERT_EQ(Graph.Status, 0) << Graph.Err;
    for (const char* Expected :
         {"\"fp\" -> \"vmgm_1_pgc1\" [label=\"JumpSS VMGM (pgc 1)\"]",
          "\"vmgm_1_pgc1\" -> \"title1\" [label=\"button 1: JumpTT 1\"]",
          "\"vts1m_1_pgc1\" -> \"vts1_pgc1\" [label=\"button 2: JumpVTS_PTT 1:2\"]",
          "\"vts1_pgc1\" -> \"vts1m_1_pgc1\" [label=\"CallSS VTSM (root menu, rsm_cell 1)\"]",
          "\"title2\" -> \"vts1_pgc2\" [label=\"chapter 1\"]"})
        EXPECT_NE(Graph.Out.find(Expected), std::string::npos) << Expected << "\n" << Graph.Out;
    // On the unmodified disc every node is reached, so no node carries the mark.
    EXPECT_EQ(Graph.Out.find("reached by nothing"), std::string::npos) << Graph.Out;
    const fs::path Dot = Work.Path() / "menus.dot", Svg = Work.Path() / "menus.svg";
    WriteWholeFile(Dot, std::vector<std::uint8_t>(Graph.Out.begin(), Graph.Out.end()));
    // Runs Graphviz dot on the output, showing the text is DOT it accepts, with an SVG of some
    // size as the result.
    const RunResult Picture = ::Run("dot", {"-Tsvg", Dot.string(), "-o", Svg.string()});
    EXPECT_EQ(Picture.Status, 0) << Picture.Err;
    EXPECT_GT(fs::file_size(Svg), 1000u);

    // Title 2 forbids title play, and nothing jumps to it: it and its chain
    // are reached by nothing, and check --deep warns of both.
    const fs::path Video_Ts = CopyDisc("menus", Work.Path());
    Json Record = Dumped(Video_Ts / "VIDEO_TS.IFO");
    // Sets the low bit of title 2's type, which the comment above takes as forbidding title play;
    // other bits are kept.
    Record["VMG"]["VMG_TT_SRPT"]["Titles"][1]["Title_Type"] = Record["VMG"]["VMG_TT_SRPT"]["Titles"][1]["Title_Type"].get<int>() | 1;
    std::ofstream(Work.Path() / "vmg.json") << Record.dump();
    // The IFO and its BUP are both rewritten from the same record so the two copies stay
    // identical.
    for (const char* Name : {"VIDEO_TS.IFO", "VIDEO_TS.BUP"})
        ASSERT_EQ(Quoril({"make", (Work.Path() / "vmg.json").string(), (Video_Ts / Name).string()}).Status, 0);
    const RunResult Marked = Quoril({"graph", Video_Ts.string()});
    EXPECT_NE(Marked.Out.find("\"title2\" [label=\"Title 2\n(reached by nothing)\""), std::string::npos) << Marked.Out;
    EXPECT_NE(Marked.Out.find("\"vts1_pgc2\" [label=\"VTS 1 chain 2\n(reached by nothing)\""), std::string::npos);
    const RunResult Deep = Quoril({"check", "--deep", Video_Ts.string()});
    // Unreached titles and chains are warnings, so check --deep still exits with 0.
    EXPECT_EQ(Deep.Status, 0) << Deep.Out;   // warnings alone
    EXPECT_NE(Deep.Out.find("VMG.VMG_TT_SRPT.Titles[1] (title 2): Title 2: no command"), std::string::npos) << Deep.Out;
    EXPECT_NE(Deep.Out.find("VTS.PGCIT.PGCs[1] (chain 2): VTS 1 chain 2: no command"), std::string::npos) << Deep.Out;
}
