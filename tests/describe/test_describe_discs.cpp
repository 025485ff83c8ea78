// The stream attributes of every title set of the generated discs, read with
// the library and described, beside what lsdvd -x prints for the same disc.
// lsdvd shows, for each title, the video of the title's set and the audio and
// subpicture streams that the title's first chain marks available; where both
// show a value, they must agree: video format, aspect, width, the automatic
// display conversions, audio coding, sample rate, channels and language, and
// the subpictures' language.
//
// lsdvd's Height is the line count of the TV system, not the picture's (it
// does not read the resolution code for it), so it is checked against the
// system the description names. The picture's own size is checked against
// the video stream of the title set's first VOB, as ffprobe reads it.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "MemoryStream.h"
#include "ProgramChain.h"
#include "Quoril.h"
#include "StreamAttributes.h"
#include "TestDiscs.h"

using namespace quoril_describe;
namespace fs = std::filesystem;

namespace {

// What lsdvd -x prints for one title.
struct ListedTitle {
    int Number = 0, VTS = 0, TTN = 0;
    std::string Format, Aspect, Width, Height, DF;
    struct Audio {
        std::string Language, Format, Frequency, Channels;
    };
    std::vector<Audio> Audios;
    std::vector<std::string> Subtitle_Languages;
};

// The standard output of Command, run by the shell; fails the test when the
// command does not exit with status 0.
std::string OutputOf(const std::string& Command)
{
    FILE* Pipe = popen(Command.c_str(), "r");
    if (Pipe == nullptr) throw std::runtime_error("cannot run " + Command);
    std::string Output;
    char Buffer[4096];
    for (std::size_t Count; (Count = std::fread(Buffer, 1, sizeof Buffer, Pipe)) > 0;) Output.append(Buffer, Count);
    const int Status = pclose(Pipe);
    EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << Command << " failed with status " << Status;
    return Output;
}

std::vector<std::string> LinesOf(const std::string& Text)
{
    std::vector<std::string> Lines;
    for (std::size_t Start = 0; Start < Text.size();) {
        std::size_t End = Text.find('\n', Start);
        if (End == std::string::npos) End = Text.size();
        Lines.push_back(Text.substr(Start, End - Start));
        Start = End + 1;
    }
    return Lines;
}

std::string Quoted(const std::string& Text)
{
    std::string Result = "'";
    for (char C : Text) Result += C == '\'' ? std::string("'\\''") : std::string(1, C);
    return Result + "'";
}

// The value after "Key: " in one of lsdvd's "Key: value, Key: value" lines.
std::string ValueOf(const std::string& Line, const std::string& Key)
{
    const std::size_t At = Line.find(Key + ": ");
    if (At == std::string::npos) return {};
    const std::size_t Start = At + Key.size() + 2, End = Line.find(", ", Start);
    return Line.substr(Start, End == std::string::npos ? std::string::npos : End - Start);
}

// The two-letter code of lsdvd's "Language: en - English".
std::string LanguageCodeOf(const std::string& Line)
{
    return ValueOf(Line, "Language").substr(0, 2);
}

std::vector<ListedTitle> ListTitles(const fs::path& Disc)
{
    std::vector<ListedTitle> Titles;
    for (std::string Line : LinesOf(OutputOf(Quoted(QUORIL_LSDVD) + " -x " + Quoted(Disc.string()) + " 2>/dev/null"))) {
        while (!Line.empty() && (Line.front() == '\t' || Line.front() == ' ')) Line.erase(0, 1);
        if (Line.starts_with("Title: ")) {
            Titles.emplace_back();
            Titles.back().Number = std::stoi(ValueOf(Line, "Title"));
        } else if (Titles.empty()) {
            continue;
        } else if (Line.starts_with("VTS: ")) {
            ListedTitle& Title = Titles.back();
            Title.VTS = std::stoi(ValueOf(Line, "VTS"));
            Title.TTN = std::stoi(ValueOf(Line, "TTN"));
            Title.Format = ValueOf(Line, "Format");
            Title.Aspect = ValueOf(Line, "Aspect ratio");
            Title.Width = ValueOf(Line, "Width");
            Title.Height = ValueOf(Line, "Height");
            Title.DF = ValueOf(Line, "DF");
        } else if (Line.starts_with("Audio: ")) {
            Titles.back().Audios.push_back(
                {LanguageCodeOf(Line), ValueOf(Line, "Format"), ValueOf(Line, "Frequency"), ValueOf(Line, "Channels")});
        } else if (Line.starts_with("Subtitle: ")) {
            Titles.back().Subtitle_Languages.push_back(LanguageCodeOf(Line));
        }
    }
    return Titles;
}

// The parts of a description, split at ", ".
std::vector<std::string> PartsOf(const std::string& Text)
{
    std::vector<std::string> Parts;
    for (std::size_t Start = 0;;) {
        const std::size_t End = Text.find(", ", Start);
        Parts.push_back(Text.substr(Start, End == std::string::npos ? std::string::npos : End - Start));
        if (End == std::string::npos) return Parts;
        Start = End + 2;
    }
}

bool HasPart(const std::string& Text, const std::string& Part)
{
    for (const std::string& Each : PartsOf(Text))
        if (Each == Part) return true;
    return false;
}

// The "WxH" part of a video description, or empty.
std::string ResolutionOf(const std::string& Video)
{
    for (const std::string& Part : PartsOf(Video))
        if (Part.size() >= 7 && Part.find_first_not_of("0123456789x") == std::string::npos) return Part;
    return {};
}

// lsdvd's language code (two letters, "xx" when the stored code is not two
// letters) agrees with the description when the description names that code,
// or, for "xx", names no code of two letters or "xx" itself.
bool LanguageAgrees(const std::string& Listed, const std::string& Text)
{
    const std::string Named = Listed + " (";
    for (const std::string& Part : PartsOf(Text)) {
        const bool Names_Code = Part.size() > 4 && Part[2] == ' ' && Part[3] == '(' &&
                                std::isalpha(static_cast<unsigned char>(Part[0])) &&
                                std::isalpha(static_cast<unsigned char>(Part[1]));
        if (Part.starts_with(Named) || Part.find(" code " + Named) != std::string::npos) return true;
        if (Listed == "xx" && Names_Code) return false;
    }
    return Listed == "xx";
}

VTS LoadTitleSet(const fs::path& Video_Ts, int Title_Set)
{
    char Name[16];
    std::snprintf(Name, sizeof Name, "VTS_%02d_0.IFO", Title_Set);
    MemoryStream Stream(ReadWholeFile(FindIgnoringCase(Video_Ts, Name)));
    VTS Record;
    LoadIfoVTS(Stream, Record);
    return Record;
}

// The chain lsdvd describes a title by: the chain of its first part.
const PGC& FirstChainOf(const VTS& Set, int TTN)
{
    const PTT_SRP& First_Part = Set.PTT_SRPT.Parts.at(static_cast<std::size_t>(TTN - 1)).at(0);
    return Set.PGCIT.PGCs.at(static_cast<std::size_t>(First_Part.PGCN - 1));
}

const std::map<std::string, std::string> Formats{{"NTSC", "NTSC 525/60"}, {"PAL", "PAL 625/50"}};
const std::map<std::string, std::string> Aspects{{"4/3", "4:3"}, {"16/9", "16:9"}};
const std::map<std::string, std::string> Lines{{"NTSC 525/60", "480"}, {"PAL 625/50", "576"}};
const std::map<std::string, std::string> Conversions{{"P&S + Letter", "automatic pan-scan and letterbox"},
                                                     {"Pan&Scan", "automatic pan-scan only"},
                                                     {"Letterbox", "automatic letterbox only"},
                                                     {"?", "no automatic pan-scan or letterbox"}};
const std::map<std::string, std::string> Codings{{"ac3", "AC-3"},  {"mpeg1", "MPEG-1"}, {"mpeg2", "MPEG-2 ext"},
                                                 {"lpcm", "LPCM"}, {"sdds", "SDDS"},    {"dts", "DTS"}};

class DescribeBesideLsdvd : public testing::TestWithParam<std::string> {};

TEST_P(DescribeBesideLsdvd, TitleSetAttributesAgree)
{
    const fs::path Video_Ts = VideoTsOf(GetParam());
    const std::vector<ListedTitle> Titles = ListTitles(Video_Ts.parent_path());
    ASSERT_FALSE(Titles.empty()) << "lsdvd lists no titles on " << Video_Ts;

    for (const ListedTitle& Title : Titles) {
        SCOPED_TRACE("title " + std::to_string(Title.Number) + " (VTS " + std::to_string(Title.VTS) + ", TTN " +
                     std::to_string(Title.TTN) + ")");
        const VTS Set = LoadTitleSet(Video_Ts, Title.VTS);
        const TITLE_SET_ATTRIBUTES& Attributes = Set.Title_Set_Attributes;

        const std::string Video = DescribeVideoAttributes(Attributes.Video_Attributes);
        SCOPED_TRACE("video: " + Video);
        ASSERT_TRUE(Formats.contains(Title.Format)) << "lsdvd format " << Title.Format;
        EXPECT_TRUE(HasPart(Video, Formats.at(Title.Format))) << "lsdvd format " << Title.Format;
        ASSERT_TRUE(Aspects.contains(Title.Aspect)) << "lsdvd aspect " << Title.Aspect;
        EXPECT_TRUE(HasPart(Video, Aspects.at(Title.Aspect))) << "lsdvd aspect " << Title.Aspect;
        EXPECT_TRUE(ResolutionOf(Video).starts_with(Title.Width + "x")) << "lsdvd width " << Title.Width;
        EXPECT_EQ(Lines.at(Formats.at(Title.Format)), Title.Height);
        ASSERT_TRUE(Conversions.contains(Title.DF)) << "lsdvd DF " << Title.DF;
        EXPECT_TRUE(HasPart(Video, Conversions.at(Title.DF))) << "lsdvd DF " << Title.DF;

        const PGC& Chain = FirstChainOf(Set, Title.TTN);
        std::vector<std::size_t> Audio_Streams, Subpicture_Streams;
        for (std::size_t I = 0; I < Chain.Audio_Stream_Control.size(); ++I)
            if (DescribeAudioStreamControl(Chain.Audio_Stream_Control[I]).starts_with("available"))
                Audio_Streams.push_back(I);
        for (std::size_t I = 0; I < Chain.Subpicture_Stream_Control.size(); ++I)
            if (DescribeSubpictureStreamControl(Chain.Subpicture_Stream_Control[I]).starts_with("available"))
                Subpicture_Streams.push_back(I);

        ASSERT_EQ(Audio_Streams.size(), Title.Audios.size());
        for (std::size_t K = 0; K < Audio_Streams.size(); ++K) {
            const ListedTitle::Audio& Listed = Title.Audios[K];
            const std::string Audio = DescribeAudioAttributes(Attributes.Audio_Attributes[Audio_Streams[K]]);
            SCOPED_TRACE("audio " + std::to_string(Audio_Streams[K]) + ": " + Audio);
            ASSERT_TRUE(Codings.contains(Listed.Format)) << "lsdvd format " << Listed.Format;
            EXPECT_EQ(PartsOf(Audio).front(), Codings.at(Listed.Format));
            EXPECT_TRUE(HasPart(Audio, std::to_string(std::stoi(Listed.Frequency) / 1000) + " kHz"))
                << "lsdvd frequency " << Listed.Frequency;
            EXPECT_TRUE(HasPart(Audio, Listed.Channels + " channels")) << "lsdvd channels " << Listed.Channels;
            EXPECT_TRUE(LanguageAgrees(Listed.Language, Audio)) << "lsdvd language " << Listed.Language;
        }

        ASSERT_EQ(Subpicture_Streams.size(), Title.Subtitle_Languages.size());
        for (std::size_t K = 0; K < Subpicture_Streams.size(); ++K) {
            const std::string Subpicture =
                DescribeSubpictureAttributes(Attributes.Subpicture_Attributes[Subpicture_Streams[K]]);
            SCOPED_TRACE("subpicture " + std::to_string(Subpicture_Streams[K]) + ": " + Subpicture);
            EXPECT_TRUE(LanguageAgrees(Title.Subtitle_Languages[K], Subpicture))
                << "lsdvd language " << Title.Subtitle_Languages[K];
        }
    }
}

// The picture size the description gives is the size of the pictures in the
// title set's VOBs.
TEST_P(DescribeBesideLsdvd, ResolutionIsThePictureSizeOfTheVOBs)
{
    if (std::string(QUORIL_FFPROBE).empty()) GTEST_SKIP() << "ffprobe not found";
    const fs::path Video_Ts = VideoTsOf(GetParam());
    const std::vector<int> Title_Sets = TitleSetsIn(Video_Ts);
    ASSERT_FALSE(Title_Sets.empty());
    for (int Title_Set : Title_Sets) {
        char Name[16];
        std::snprintf(Name, sizeof Name, "VTS_%02d_1.VOB", Title_Set);
        const fs::path Vob = FindIgnoringCase(Video_Ts, Name);
        ASSERT_FALSE(Vob.empty()) << Name;
        const std::vector<std::string> Size = LinesOf(
            OutputOf(Quoted(QUORIL_FFPROBE) + " -v error -select_streams v:0 -show_entries stream=width,height" +
                     " -of default=noprint_wrappers=1:nokey=1 " + Quoted(Vob.string())));
        ASSERT_EQ(Size.size(), 2u) << "ffprobe finds no video in " << Vob;
        const std::string Video =
            DescribeVideoAttributes(LoadTitleSet(Video_Ts, Title_Set).Title_Set_Attributes.Video_Attributes);
        EXPECT_EQ(ResolutionOf(Video), Size[0] + "x" + Size[1]) << Name << ": " << Video;
    }
}

INSTANTIATE_TEST_SUITE_P(GeneratedDiscs, DescribeBesideLsdvd, testing::ValuesIn(GeneratedDiscNames()),
                         [](const testing::TestParamInfo<std::string>& Info) { return Info.param; });

}  // namespace
