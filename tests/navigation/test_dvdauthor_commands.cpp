// The commands dvdauthor compiles: a small disc authored here, with pre,
// post and cell commands and menu buttons that jump, call with a resume cell,
// set registers, branch with if/else and highlight a button. Each command
// read from the IFOs and the menus' navigation packs has the text that
// dvdauthor's compiler (dvdcompile.c) says it writes, and assembles back to
// its bytes. The clips are made as scripts/make-test-dvd makes them; the
// suite is skipped when ffmpeg, spumux or dvdauthor is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "CommandHex.h"
#include "Navigation.h"

using namespace navigation;

namespace {

namespace fs = std::filesystem;

constexpr const char* Menu_Buttons = R"(<subpictures format="PAL">
  <stream>
    <spu force="yes" start="00:00:00.00" highlight="buttons.png" select="buttons.png">
      <button name="one" x0="40" y0="40" x1="150" y1="80" />
      <button name="two" x0="40" y0="120" x1="150" y1="160" />
    </spu>
  </stream>
</subpictures>
)";

constexpr const char* Disc = R"(<dvdauthor>
  <vmgm>
    <fpc>g0 = 1; jump vmgm menu 1;</fpc>
    <menus>
      <video format="pal" aspect="4:3" />
      <pgc entry="title">
        <pre>g1 = 5; if (g1 == 5) g2 = 3; else g2 = g1 + 2;</pre>
        <vob file="menu.mpg" pause="inf" />
        <button name="one">jump title 1;</button>
        <button name="two">jump titleset 1 menu entry root;</button>
        <post>jump vmgm menu 1;</post>
      </pgc>
    </menus>
  </vmgm>
  <titleset>
    <menus>
      <video aspect="4:3" />
      <pgc entry="root">
        <pre>audio = 1; subtitle = 64; button = 2048; g3 = random(6); g4 = g4 ^ 255;</pre>
        <vob file="menu.mpg" pause="inf" />
        <button name="one">jump title 1 chapter 2;</button>
        <button name="two">resume;</button>
        <post>jump vmgm menu entry title;</post>
      </pgc>
    </menus>
    <titles>
      <video aspect="4:3" />
      <pgc>
        <pre>g5 = g5 + 1; if (g5 gt 3) exit; counter g6 = 10;</pre>
        <vob file="clip.mpg">
          <cell start="0" end="0.5" chapter="1" />
          <cell start="0.5" chapter="1">if (g6 ge 5) jump cell 1;</cell>
        </vob>
        <post>call menu entry root resume 2;</post>
      </pgc>
      <pgc>
        <vob file="clip.mpg" />
        <post>call vmgm menu entry title resume 1;</post>
      </pgc>
    </titles>
  </titleset>
</dvdauthor>
)";

// The shell commands that make the clip, the button image, the menu and the
// disc in the current folder, as scripts/make-test-dvd does.
constexpr const char* Make_Disc = R"sh(set -e
exact="-fflags +bitexact -flags:v +bitexact -flags:a +bitexact -map_metadata -1 -threads 1"
ffmpeg -nostdin -hide_banner -loglevel error -y \
  -f lavfi -i "testsrc=size=352x288:rate=25:duration=1" \
  -f lavfi -i "anullsrc=channel_layout=stereo:sample_rate=48000:duration=1" \
  -map 0:v -map 1:a -target pal-dvd -s 352x288 -aspect 4:3 -b:v 300k -maxrate 600k -bufsize 224k -g 12 \
  -ac 2 -c:a mp2 -b:a 128k $exact clip.mpg
box="between(X,40,150)*between(Y,40,80)+between(X,40,150)*between(Y,120,160)"
ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi \
  -i "color=c=black:s=352x288,format=rgba,geq=r='255*gt($box,0)':g=0:b=0:a='255*gt($box,0)'" \
  -frames:v 1 -fflags +bitexact -flags +bitexact buttons.png
spumux -m dvd menu.spu.xml < clip.mpg > menu.mpg
VIDEO_FORMAT=PAL dvdauthor -o disc -x disc.xml
)sh";

std::vector<std::uint8_t> ReadFile(const fs::path& Path)
{
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

std::uint32_t Get16(const std::vector<std::uint8_t>& B, std::size_t At) { return (B.at(At) << 8) | B.at(At + 1); }
std::uint32_t Get32(const std::vector<std::uint8_t>& B, std::size_t At)
{
    return Get16(B, At) << 16 | Get16(B, At + 2);
}

VM_Command CommandAt(const std::vector<std::uint8_t>& B, std::size_t At)
{
    VM_Command Command{};
    for (std::size_t N = 0; N < 8; ++N) Command[N] = B.at(At + N);
    return Command;
}

// The pre, post and cell commands of the program chain at byte Chain.
struct Chain_Commands {
    std::vector<VM_Command> Pre, Post, Cell;
};

Chain_Commands CommandsOfChain(const std::vector<std::uint8_t>& B, std::size_t Chain)
{
    Chain_Commands Commands;
    const std::size_t Table = Chain + Get16(B, Chain + 0xE4);
    std::size_t At = Table + 8;
    for (auto* List : {&Commands.Pre, &Commands.Post, &Commands.Cell}) {
        const std::uint32_t Count = Get16(B, Table + 2 * static_cast<std::size_t>(List - &Commands.Pre));
        for (std::uint32_t N = 0; N < Count; ++N, At += 8) List->push_back(CommandAt(B, At));
    }
    return Commands;
}

// The chains of a table of search pointers at byte Table (a title set's
// PGCIT or a menu language unit).
std::vector<Chain_Commands> ChainsOfTable(const std::vector<std::uint8_t>& B, std::size_t Table)
{
    std::vector<Chain_Commands> Chains;
    for (std::uint32_t N = 0; N < Get16(B, Table); ++N)
        Chains.push_back(CommandsOfChain(B, Table + Get32(B, Table + 8 + 8 * N + 4)));
    return Chains;
}

// The menu chains of the first language unit of the PGCI_UT at sector Sector.
std::vector<Chain_Commands> MenuChains(const std::vector<std::uint8_t>& B, std::uint32_t Sector)
{
    const std::size_t Unit_Table = std::size_t{Sector} * 2048;
    return ChainsOfTable(B, Unit_Table + Get32(B, Unit_Table + 8 + 4));
}

// The button commands of the first navigation pack of a VOB that has
// buttons: the PCI packet begins at byte 0x2D of the pack, its button count
// is at 0x71 and its buttons, 18 bytes each, at 0x8E, the command at 10.
std::vector<VM_Command> ButtonCommands(const std::vector<std::uint8_t>& Vob)
{
    std::vector<VM_Command> Commands;
    for (std::size_t Pack = 0; Pack + 2048 <= Vob.size() && Commands.empty(); Pack += 2048) {
        if (Get32(Vob, Pack) != 0x1BA || Get32(Vob, Pack + 14) != 0x1BB || Get32(Vob, Pack + 38) != 0x1BF) continue;
        const std::size_t Pci = Pack + 0x2D;
        for (std::uint32_t N = 0; N < Vob.at(Pci + 0x71); ++N)
            Commands.push_back(CommandAt(Vob, Pci + 0x8E + 18 * N + 10));
    }
    return Commands;
}

using Lines = std::vector<std::string>;

// Commands has the texts Expected, assembles back to its bytes, and is
// allowed where dvdauthor put it.
void CheckCommands(const std::vector<VM_Command>& Commands, const Lines& Expected, Domain In, Place Where)
{
    Lines Texts;
    for (const VM_Command& Command : Commands) {
        Texts.push_back(CommandText(Command));
        EXPECT_EQ(AssembleCommand(Texts.back()), Command) << Texts.back();
        EXPECT_TRUE(Allowed(Decode(Command), In, Where)) << Texts.back();
    }
    EXPECT_EQ(Texts, Expected);
}


class DvdauthorCommands : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (std::system("command -v ffmpeg >/dev/null && command -v spumux >/dev/null && "
                        "command -v dvdauthor >/dev/null") != 0) {
            Missing_Tools = true;
            return;
        }
        Work = fs::temp_directory_path() / ("navigation-dvdauthor-" + std::to_string(::getpid()));
        fs::remove_all(Work);
        fs::create_directories(Work);
        std::ofstream(Work / "menu.spu.xml") << Menu_Buttons;
        std::ofstream(Work / "disc.xml") << Disc;
        std::ofstream(Work / "make.sh") << Make_Disc;
        const std::string Command = "cd '" + Work.string() + "' && sh make.sh >log 2>&1";
        Made = std::system(Command.c_str()) == 0;
        if (!Made) {
            const std::vector<std::uint8_t> Log = ReadFile(Work / "log");
            Failure.assign(Log.end() - std::min<std::ptrdiff_t>(std::ssize(Log), 2000), Log.end());
        }
        Video_Ts = Work / "disc" / "VIDEO_TS";
    }

    static void TearDownTestSuite()
    {
        if (!Work.empty()) fs::remove_all(Work);
    }

    void SetUp() override
    {
        if (Missing_Tools) GTEST_SKIP() << "ffmpeg, spumux or dvdauthor is missing";
        ASSERT_TRUE(Made) << "the disc could not be made:\n" << Failure;
    }

    static inline bool Missing_Tools = false, Made = false;
    static inline fs::path Work, Video_Ts;
    static inline std::string Failure;   // the end of the tools' messages
};

// The first-play chain and the menu compile as the video manager's:
// "jump vmgm menu 1" is JumpSS VMGM (pgc 1) there, if/else is a negated
// conditional Goto over the true branch and a Goto over the false one, and
// "jump titleset 1 menu entry root" is JumpSS VTSM with title 1.
TEST_F(DvdauthorCommands, FirstPlayAndVideoManagerMenu)
{
    const std::vector<std::uint8_t> Vmg = ReadFile(Video_Ts / "VIDEO_TS.IFO");
    CheckCommands(CommandsOfChain(Vmg, Get32(Vmg, 0x84)).Pre, {"g[0] = 1", "JumpSS VMGM (pgc 1)"}, Domain::First_Play,
                  Place::Pre);
    const std::vector<Chain_Commands> Menus = MenuChains(Vmg, Get32(Vmg, 0xC8));
    ASSERT_EQ(Menus.size(), 1u);
    CheckCommands(Menus[0].Pre,
                  {"g[1] = 5", "if (g[1] != 5) Goto 5", "g[2] = 3", "Goto 7", "g[2] = g[1]", "g[2] += 2", "Nop"},
                  Domain::VMGM_Menu, Place::Pre);
    CheckCommands(Menus[0].Post, {"JumpSS VMGM (pgc 1)"}, Domain::VMGM_Menu, Place::Post);
    CheckCommands(ButtonCommands(ReadFile(Video_Ts / "VIDEO_TS.VOB")),
                  {"JumpTT 1", "JumpSS VTSM (vts 1, title 1, root menu)"}, Domain::VMGM_Menu, Place::Button);
}

// In the title set: SetSTN for audio and subtitle (merged into one), the
// button set as 2048, random and xor; JumpVTS_PTT and RSM on the buttons; a
// counter; CallSS with the resume cell; a conditional LinkCN as a cell
// command. dvdauthor adds a menu chain for the root entry that links to the
// chain holding it (dvdpgc.c, jumppgc).
TEST_F(DvdauthorCommands, TitleSetMenuAndTitles)
{
    const std::vector<std::uint8_t> Vts = ReadFile(Video_Ts / "VTS_01_0.IFO");
    const std::vector<Chain_Commands> Menus = MenuChains(Vts, Get32(Vts, 0xD0));
    ASSERT_EQ(Menus.size(), 2u);
    CheckCommands(Menus[0].Pre, {"SetSTN audio 1 subpicture 64", "SetHL_BTN 2", "g[3] rnd 6", "g[4] ^= 0xff"},
                  Domain::VTSM_Menu, Place::Pre);
    CheckCommands(Menus[0].Post, {"JumpSS VMGM (title menu)"}, Domain::VTSM_Menu, Place::Post);
    CheckCommands(Menus[1].Pre, {"LinkPGCN 1"}, Domain::VTSM_Menu, Place::Pre);
    CheckCommands(ButtonCommands(ReadFile(Video_Ts / "VTS_01_0.VOB")), {"JumpVTS_PTT 1:2", "RSM"},
                  Domain::VTSM_Menu, Place::Button);

    const std::vector<Chain_Commands> Titles = ChainsOfTable(Vts, std::size_t{Get32(Vts, 0xCC)} * 2048);
    ASSERT_EQ(Titles.size(), 2u);
    CheckCommands(Titles[0].Pre,
                  {"g[5] += 1", "if (g[5] <= 3) Goto 4", "Exit", "SetGPRMMD g[6] = 10 (counter)"}, Domain::Title,
                  Place::Pre);
    CheckCommands(Titles[0].Post, {"CallSS VTSM (root menu, rsm_cell 2)"}, Domain::Title, Place::Post);
    CheckCommands(Titles[0].Cell, {"if (g[6] >= 5) LinkCN 1"}, Domain::Title, Place::Cell);
    CheckCommands(Titles[1].Post, {"CallSS VMGM (title menu, rsm_cell 1)"}, Domain::Title, Place::Post);
}

}  // namespace
