// quoril dump --json and quoril make, run installed: every information file of
// the generated discs comes back byte for byte, an edit reaches the file, and
// a JSON that is not a record is refused, naming its path, with nothing written.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "TestDiscs.h"
#include "ToolRun.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Runs the installed tool's dump --json on File and parses its standard output; a nonzero status
// is recorded as a non-fatal failure, and output that is not JSON makes parse throw, which fails
// the calling test.
Json DumpJson(const fs::path& File)
{
    const RunResult Dump = Quoril({"dump", "--json", File.string()});
    EXPECT_EQ(Dump.Status, 0) << Dump.Err;
    return Json::parse(Dump.Out);
}

// Opens in binary mode so the text lands byte for byte, with no newline translation; an existing
// file is truncated and overwritten.
void WriteText(const fs::path& File, const std::string& Text)
{
    std::ofstream Out(File, std::ios::binary);
    Out << Text;
}

}  // namespace

// Round trip over every information file of every generated disc: dumping to JSON and making a
// file from that JSON must reproduce the original exactly.
TEST(ToolJson, DumpThenMakeGivesBackEveryInformationFile)
{
    ScratchFolder Work("json-round");
    for (const std::string& Disc : GeneratedDiscNames())
        for (const InformationFile& File : InformationFilesIn(VideoTsOf(Disc))) {
            SCOPED_TRACE(File.Path.string());
            // Both scratch paths are reused for every file, so each iteration overwrites the
            // previous record and made file.
            const fs::path Json = Work.Path() / "record.json", Made = Work.Path() / "made";
            const RunResult Dump = Quoril({"dump", "--json", File.Path.string()});
            ASSERT_EQ(Dump.Status, 0) << Dump.Err;
            WriteText(Json, Dump.Out);
            const RunResult Make = Quoril({"make", Json.string(), Made.string()});
            ASSERT_EQ(Make.Status, 0) << Make.Err;
            // Compares whole contents, so any lost or reordered field, padding or trailing sector
            // shows up as a difference.
            EXPECT_EQ(ReadWholeFile(Made), ReadWholeFile(File.Path));
        }
}

// Changes one field through the JSON and checks that exactly one byte of the made file differs
// from the original.
TEST(ToolJson, AnEditedRegionMaskReachesTheFileAndNothingElseChanges)
{
    ScratchFolder Work("json-edit");
    const fs::path Original = VideoTsOf("menus") / "VIDEO_TS.IFO";
    Json Record = DumpJson(Original);
    Record["VMG"]["Region_Mask"] = 0xFE;   // region 1 only
    WriteText(Work.Path() / "edited.json", Record.dump());
    const fs::path Made = Work.Path() / "VIDEO_TS.IFO";
    const RunResult Make = Quoril({"make", (Work.Path() / "edited.json").string(), Made.string()});
    ASSERT_EQ(Make.Status, 0) << Make.Err;

    std::vector<std::uint8_t> Expected = ReadWholeFile(Original);
    Expected[0x23] = 0xFE;   // the region mask's byte in the header
    EXPECT_EQ(ReadWholeFile(Made), Expected);
    // The info command must read the edited mask back and report it as region 1 only.
    EXPECT_NE(Quoril({"info", Made.string()}).Out.find("regions 1)"), std::string::npos);
}

// One way of spoiling a dumped record, with the path that make's single error line must name.
struct Refusal {
    const char* Name;
    const char* File;                       // in the menus disc
    // Mutates the parsed record in place before it is written out for make.
    std::function<void(Json&)> Spoil;
    const char* Path;                       // the JSON path the message must name
};

// Makes gtest print a failing case by its Name rather than as raw struct bytes.
void PrintTo(const Refusal& Case, std::ostream* Out) { *Out << Case.Name; }

class ToolJsonRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(ToolJsonRefusal, IsRefusedNamingThePathAndWritesNothing)
{
    const Refusal& Case = GetParam();
    ScratchFolder Work("json-refusal");
    Json Record = DumpJson(VideoTsOf("menus") / Case.File);
    Case.Spoil(Record);
    const fs::path Json = Work.Path() / "spoiled.json", Output = Work.Path() / "out.ifo";
    WriteText(Json, Record.dump());
    // Gives the output a known prior content, so the check further down can tell whether make
    // touched it.
    WriteText(Output, "left alone");

    const RunResult Make = Quoril({"make", Json.string(), Output.string()});
    // A refused record must give status 1, not 0 and not a crash code.
    EXPECT_EQ(Make.Status, 1);
    EXPECT_NE(Make.Err.find(Case.Path), std::string::npos) << Make.Err;
    // The message must also name the JSON file it came from, beside the path inside the record.
    EXPECT_NE(Make.Err.find(Json.string()), std::string::npos) << Make.Err;
    // Exactly one line of error output: the first problem found, with no trace of further output.
    EXPECT_EQ(LinesOf(Make.Err).size(), 1u) << Make.Err;
    // The output keeps its ten bytes of prior content, so make neither truncated nor rewrote it.
    EXPECT_EQ(ReadWholeFile(Output), std::vector<std::uint8_t>({'l', 'e', 'f', 't', ' ', 'a', 'l', 'o', 'n', 'e'}));
    // Only the two files written here remain in the folder, so make left no temporary or partial
    // file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(Work.Path()), fs::directory_iterator()), 2);
}

// The name generator turns each Name into the test's name, so names must be unique and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolJsonRefusal,
    testing::Values(
        Refusal{"WrongType", "VTS_01_0.IFO", [](Json& R) { R["VTS"]["Last_Sector_of_VTS"] = "287"; },
                "VTS.Last_Sector_of_VTS"},
        Refusal{"WrongTypeDeep", "VTS_01_0.IFO",
                [](Json& R) { R["VTS"]["VTS_C_ADT"]["Cell_Addresses"][3]["Last_Sector"] = 1.5; },
                "VTS.VTS_C_ADT.Cell_Addresses[3].Last_Sector"},
        Refusal{"CountDisagrees", "VTS_01_0.IFO",
                [](Json& R) { R["VTS"]["PGCIT"]["Number_of_PGCs"] = 3; }, "VTS.PGCIT: Number_of_PGCs is 3"},
        Refusal{"ChainCountDisagrees", "VTS_01_0.IFO",
                [](Json& R) { R["VTS"]["PGCIT"]["PGCs"][0]["Number_of_Cells"] = 9; },
                "VTS.PGCIT.PGCs[0]: Cell_Playback holds 3 entries but Number_of_Cells is 9"},
        Refusal{"OutOfRange", "VIDEO_TS.IFO", [](Json& R) { R["VMG"]["Region_Mask"] = 256; }, "VMG.Region_Mask"},
        Refusal{"Negative", "VIDEO_TS.IFO", [](Json& R) { R["VMG"]["Number_of_Volumes"] = -1; },
                "VMG.Number_of_Volumes"},
        Refusal{"MissingField", "VIDEO_TS.IFO",
                [](Json& R) { R["VMG"]["First_Play_PGC"].erase("Palette"); }, "VMG.First_Play_PGC.Palette"},
        Refusal{"UnknownField", "VIDEO_TS.IFO", [](Json& R) { R["VMG"]["Region_mask"] = 1; }, "VMG.Region_mask"},
        Refusal{"ShortByteRun", "VIDEO_TS.IFO", [](Json& R) { R["VMG"]["Identifier"] = "4456"; },
                "VMG.Identifier"},
        // Readers would not know the file made from it as an information file.
        Refusal{"IdentifierOfNoInformationFile", "VIDEO_TS.IFO",
                [](Json& R) { R["VMG"]["Identifier"] = "444444564944454f2d564d47"; }, "VMG.Identifier"},
        Refusal{"IdentifierOfTheOtherKind", "VTS_01_0.IFO",
                [](Json& R) { R["VTS"]["Identifier"] = "445644564944454f2d564d47"; }, "VTS.Identifier"},
        Refusal{"NotHex", "VIDEO_TS.IFO", [](Json& R) { R["VMG"]["POS_Code"] = "zz00000000000000"; },
                "VMG.POS_Code"},
        Refusal{"WrongType_Kind", "VIDEO_TS.IFO", [](Json& R) { R["Type"] = "VTS"; }, "VTS"},
        Refusal{"PaddingPastIfo", "VIDEO_TS.IFO", [](Json& R) { R["Sectors"] = 7; }, "Sectors"},
        Refusal{"ArrayForAnObject", "VIDEO_TS.IFO", [](Json& R) { R["VMG"]["First_Play_PGC"] = Json::array({1}); },
                "VMG.First_Play_PGC: expected an object, found an array"},
        // Titles, chains and commands are counted from 1 beside the path, as users count them.
        Refusal{"CountedAsUsersCount", "VIDEO_TS.IFO",
                [](Json& R) { R["VMG"]["VMG_TT_SRPT"]["Titles"][1]["VTS_Title_Number"] = "2"; },
                "VMG.VMG_TT_SRPT.Titles[1].VTS_Title_Number (title 2): "},
        Refusal{"CommandThatDoesNotAssemble", "VTS_01_0.IFO",
                [](Json& R) { R["VTS"]["PGCIT"]["PGCs"][0]["Post_Commands"][0] = "LinkPGCN x"; },
                "VTS.PGCIT.PGCs[0].Post_Commands[0] (chain 1, post command 1): LinkPGCN x: column 10: expected the "
                "pgc number, found 'x'"},
        Refusal{"NotARecord", "VIDEO_TS.IFO", [](Json& R) { R = Json::array({1, 2}); }, "(document)"}),
    [](const testing::TestParamInfo<Refusal>& Info) { return std::string(Info.param.Name); });

// Truncated JSON text is refused before any record is read, and no output file is created at all.
TEST(ToolJson, TextThatIsNotJsonIsRefused)
{
    ScratchFolder Work("json-text");
    WriteText(Work.Path() / "bad.json", "{\"Type\": \"VMG\", ");
    const RunResult Make = Quoril({"make", (Work.Path() / "bad.json").string(), (Work.Path() / "out").string()});
    EXPECT_EQ(Make.Status, 1);
    EXPECT_NE(Make.Err.find("not JSON"), std::string::npos) << Make.Err;
    EXPECT_FALSE(fs::exists(Work.Path() / "out"));
}

// The plain text dump prints each field under the same dotted path, with array indices, that the
// refusal messages use, followed by its value.
TEST(ToolJson, TextDumpNamesFieldsAsTheRecordsDo)
{
    const RunResult Dump = Quoril({"dump", (VideoTsOf("menus") / "VTS_01_0.IFO").string()});
    ASSERT_EQ(Dump.Status, 0) << Dump.Err;
    // Each expected line is searched with its leading newline and, where shown, its trailing
    // newline, so a longer field name or a longer value would not match.
    EXPECT_NE(Dump.Out.find("\nVTS.Last_Sector_of_VTS = 287\n"), std::string::npos);
    EXPECT_NE(Dump.Out.find("\nVTS.VTS_C_ADT.Cell_Addresses[3].Last_Sector = "), std::string::npos);
    EXPECT_NE(Dump.Out.find("Identifier = 445644564944454f2d565453 \"DVDVIDEO-VTS\""), std::string::npos);
    // Coded values carry their meaning, as a reader of the disc would say it.
    EXPECT_NE(Dump.Out.find("\nVTS.Title_Set_Attributes.Video_Attributes = 5318  (MPEG-2, PAL 625/50, 4:3"), std::string::npos);
    EXPECT_NE(Dump.Out.find("\nVTS.Title_Set_Attributes.Audio_Attributes[0] = 4441656e00000000  (MPEG-1, en (English)"), std::string::npos);
    EXPECT_NE(Dump.Out.find("\nVTS.PGCIT.PGCs[0].Post_Commands[0] = CallSS VTSM (root menu"), std::string::npos);
    EXPECT_NE(Dump.Out.find("\nVTS.Menu_Attributes.Number_of_Subpicture_Streams = 1  (stored as 0001)\n"), std::string::npos);
    EXPECT_NE(Dump.Out.find("\nVTS.Title_Set_Attributes.Number_of_Subpicture_Streams = 1\n"), std::string::npos);
    // Times, masks and categories are bits, shown as stored.
    EXPECT_NE(Dump.Out.find("\nVTS.PGCIT.PGCs[0].Playback_Time = 0x00000240  (0:00:02.00 @ 25 fps)\n"), std::string::npos);
    EXPECT_NE(Dump.Out.find("\nVTS.PGCIT.PGC_Search_Pointers[1].Category_Byte_1 = 0x82  (entry PGC, VTS title 2)\n"),
              std::string::npos);
    // Unused attribute entries are zero and say nothing.
    EXPECT_NE(Dump.Out.find("\nVTS.Title_Set_Attributes.Audio_Attributes[1] = 0000000000000000\n"), std::string::npos);
}
