// Commands built by hand from the encodings libdvdnav decodes and dvdauthor
// compiles, as bytes, their text, and the bytes that text assembles to: every
// instruction of the table in each of its operand forms, every command type,
// the reserved bits that make a command carry its raw bytes, and commands no
// instruction describes.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "CommandHex.h"
#include "Navigation.h"

using namespace navigation;

namespace {

struct Case {
    const char* Bytes;
    const char* Text;
};

const std::vector<Case> Cases = {
    // Type 0: special instructions; the condition compares byte 3 with bytes
    // 4-5 (immediate) or byte 5 (register).
    {"0000000000000000", "Nop"},
    {"0001000000000005", "Goto 5"},
    {"00010000000000ff", "Goto 255"},
    {"0002000000000000", "Break"},
    {"0003000000000207", "SetTmpPML 2, Goto 7"},
    {"0003000000000f01", "SetTmpPML 15, Goto 1"},
    {"00a1000100020003", "if (g[1] == 2) Goto 3"},
    {"0031000300080004", "if (g[3] != g[8]) Goto 4"},
    {"00c2008808000000", "if (s[8] >= 2048) Break"},
    {"0091000200040001", "if (g[2] & 0x4) Goto 1"},
    {"00d1000500640002", "if (g[5] > 100) Goto 2"},
    {"0061000500060002", "if (g[5] <= g[6]) Goto 2"},
    {"00f1000500640002", "if (g[5] < 100) Goto 2"},
    {"00e300850000010a", "if (s[5] <= 0) SetTmpPML 1, Goto 10"},
    {"00a0000100020000", "if (g[1] == 2) Nop"},

    // Type 1, link: sub-instructions with the button of bits 15..10, and the
    // links with a number.
    {"2001000000000000", "LinkNoLink"},
    {"2001000000000400", "LinkNoLink (button 1)"},
    {"2001000000000c01", "LinkTopC (button 3)"},
    {"2001000000000002", "LinkNextC"},
    {"2001000000000003", "LinkPrevC"},
    {"2001000000000005", "LinkTopPG"},
    {"2001000000000006", "LinkNextPG"},
    {"2001000000000007", "LinkPrevPG"},
    {"2001000000000009", "LinkTopPGC"},
    {"200100000000000a", "LinkNextPGC"},
    {"200100000000000b", "LinkPrevPGC"},
    {"200100000000000c", "LinkGoUpPGC"},
    {"200100000000fc0d", "LinkTailPGC (button 63)"},
    {"2001000000000010", "RSM"},
    {"2001000000000810", "RSM (button 2)"},
    {"2004000000000003", "LinkPGCN 3"},
    {"2004000000007fff", "LinkPGCN 32767"},
    {"2005000000000805", "LinkPTT 5 (button 2)"},
    {"20050000000003ff", "LinkPTT 1023"},
    {"2006000000000c07", "LinkPGN 7 (button 3)"},
    {"200600000000007f", "LinkPGN 127"},
    {"200700000000fcff", "LinkCN 255 (button 63)"},
    {"2007000000000001", "LinkCN 1"},
    {"20a1000100020003", "if (g[1] == 2) LinkPrevC"},
    {"20a6000100020003", "if (g[1] == 2) LinkPGN 3"},
    {"2047008100820004", "if (s[1] >= s[2]) LinkCN 4"},
    {"20d400070fff0009", "if (g[7] > 4095) LinkPGCN 9"},

    // Type 1, jump and call: operands in bytes 2..5; the condition compares
    // the registers of bytes 6 and 7.
    {"3001000000000000", "Exit"},
    {"3002000000030000", "JumpTT 3"},
    {"30020000007f0000", "JumpTT 127"},
    {"3003000000020000", "JumpVTS_TT 2"},
    {"3005000400010000", "JumpVTS_PTT 1:4"},
    {"3005030400010000", "JumpVTS_PTT 1:772"},
    {"3006000000000000", "JumpSS FP"},
    {"3006000000420000", "JumpSS VMGM (title menu)"},
    {"3006000000490000", "JumpSS VMGM (menu 9)"},
    {"3006000101830000", "JumpSS VTSM (vts 1, title 1, root menu)"},
    {"3006000203870000", "JumpSS VTSM (vts 3, title 2, chapter menu)"},
    {"30060000ff800000", "JumpSS VTSM (vts 255, title 0, menu 0)"},
    {"3006000500c00000", "JumpSS VMGM (pgc 5)"},
    {"30067fff00c00000", "JumpSS VMGM (pgc 32767)"},
    {"3008000001000000", "CallSS FP (rsm_cell 1)"},
    {"3008000001420000", "CallSS VMGM (title menu, rsm_cell 1)"},
    {"3008000002830000", "CallSS VTSM (root menu, rsm_cell 2)"},
    {"3008000000840000", "CallSS VTSM (subpicture menu, rsm_cell 0)"},
    {"3008000001850000", "CallSS VTSM (audio menu, rsm_cell 1)"},
    {"3008000001860000", "CallSS VTSM (angle menu, rsm_cell 1)"},
    {"3008000301c00000", "CallSS VMGM (pgc 3, rsm_cell 1)"},
    {"3022000000030102", "if (g[1] == g[2]) JumpTT 3"},
    {"3033000000028481", "if (s[4] != s[1]) JumpVTS_TT 2"},
    {"3076000000420f0e", "if (g[15] < g[14]) JumpSS VMGM (title menu)"},

    // Type 2: system set; then a link, or under a condition on bytes 6 and 7.
    {"5100008100000000", "SetSTN audio 1"},
    {"51000081c2830000", "SetSTN audio 1 subpicture 66 angle 3"},
    {"510000ff00000000", "SetSTN audio 127"},
    {"4100008182830000", "SetSTN audio g[1] subpicture g[2] angle g[3]"},
    {"41000000008f0000", "SetSTN angle g[15]"},
    {"4100000000000000", "SetSTN"},
    {"5200003c00030000", "SetNVTMR 60 (pgc 3)"},
    {"4200000500030000", "SetNVTMR g[5] (pgc 3)"},
    {"4200008900030000", "SetNVTMR s[9] (pgc 3)"},
    {"520000ff7fff0000", "SetNVTMR 255 (pgc 32767)"},
    {"53000064008f0000", "SetGPRMMD g[15] = 100 (counter)"},
    {"5300006400070000", "SetGPRMMD g[7] = 100 (register)"},
    {"4300008400830000", "SetGPRMMD g[3] = s[4] (counter)"},
    {"5400000012340000", "SetAMXMD 0x1234"},
    {"4400000000050000", "SetAMXMD g[5]"},
    {"5600000008000000", "SetHL_BTN 2"},
    {"56000000fc000000", "SetHL_BTN 63"},
    {"4600000000030000", "SetHL_BTN g[3]"},
    {"4600000000880000", "SetHL_BTN s[8]"},
    {"5601000008000005", "SetHL_BTN 2; LinkTopPG"},
    {"5104008100000005", "SetSTN audio 1; LinkPGCN 5"},
    {"5207003c0003080a", "SetNVTMR 60 (pgc 3); LinkCN 10 (button 2)"},
    {"4620000000030102", "if (g[1] == g[2]) SetHL_BTN g[3]"},
    {"5370006400870f81", "if (g[15] < s[1]) SetGPRMMD g[7] = 100 (counter)"},

    // Type 3: set g[] of byte 3 from bytes 4-5 or byte 5; then a link, or
    // under a condition comparing byte 2 with bytes 6-7 or byte 7.
    {"7100000300070000", "g[3] = 7"},
    {"71000003ffff0000", "g[3] = 65535"},
    {"6100000e000f0000", "g[14] = g[15]"},
    {"6100000100880000", "g[1] = s[8]"},
    {"6100000100200000", "g[1] = g[32]"},
    {"61000001009f0000", "g[1] = s[31]"},
    {"6200000100020000", "g[1] <-> g[2]"},
    {"6300000200040000", "g[2] += g[4]"},
    {"7400000200050000", "g[2] -= 5"},
    {"7500000200050000", "g[2] *= 5"},
    {"7600000200050000", "g[2] /= 5"},
    {"7700000200050000", "g[2] %= 5"},
    {"7800000300060000", "g[3] rnd 6"},
    {"6800000300040000", "g[3] rnd g[4]"},
    {"7900000300ff0000", "g[3] &= 0xff"},
    {"7a00000300100000", "g[3] |= 0x10"},
    {"7b00000300ff0000", "g[3] ^= 0xff"},
    {"6900000300040000", "g[3] &= g[4]"},
    {"7101000f0002000d", "g[15] = 2; LinkTailPGC"},
    {"7104000100050003", "g[1] = 5; LinkPGCN 3"},
    {"7105000100050805", "g[1] = 5; LinkPTT 5 (button 2)"},
    {"71a0020300070005", "if (g[2] == 5) g[3] = 7"},
    {"6140020300040005", "if (g[2] >= g[5]) g[3] = g[4]"},
    {"6270820300040085", "if (s[2] < s[5]) g[3] <-> g[4]"},

    // Type 4: set g[] of bits 51..48 from bytes 2-3 or byte 3, then link if
    // that register compares with bytes 4-5 or byte 5.
    {"9321000100050c01", "g[1] += 1; if (g[1] == g[5]) { LinkTopC (button 3) }"},
    {"93a1000100050c01", "g[1] += 1; if (g[1] == 5) { LinkTopC (button 3) }"},
    {"9101000100000001", "g[1] = 1; { LinkTopC }"},
    {"8101000200000010", "g[1] = g[2]; { RSM }"},
    {"98f2000600030000", "g[2] rnd 6; if (g[2] < 3) { LinkNoLink }"},

    // Type 5: if the condition holds, set and link. With a register value
    // (byte 2) the condition compares byte 3 with bytes 4-5 or byte 5; with an
    // immediate (bytes 2-3), register byte 4 with register byte 5.
    {"a1a1030400050001", "if (g[4] == 5) { g[1] = g[3]; LinkTopC }"},
    {"b12100070405000d", "if (g[4] == g[5]) { g[1] = 7; LinkTailPGC }"},
    {"b101000700000001", "{ g[1] = 7; LinkTopC }"},
    {"a2118304008c0810", "if (g[4] & s[12]) { g[1] <-> s[3]; RSM (button 2) }"},

    // Type 6: if the condition holds, set; link in any case.
    {"d12100070405000d", "if (g[4] == g[5]) { g[1] = 7 } LinkTailPGC"},
    {"c1d1030400640c09", "if (g[4] > 100) { g[1] = g[3] } LinkTopPGC (button 3)"},
    {"d101000700000000", "{ g[1] = 7 } LinkNoLink"},

    // Commands that no instruction describes.
    {"e000000000000000", "Unknown [raw e000000000000000]"},
    {"ffffffffffffffff", "Unknown [raw ffffffffffffffff]"},
    {"0004000000000000", "Unknown [raw 0004000000000000]"},
    {"2000000000000000", "Unknown [raw 2000000000000000]"},
    {"2002000000000000", "Unknown [raw 2002000000000000]"},
    {"2001000000000004", "Unknown [raw 2001000000000004]"},
    {"2001000000000011", "Unknown [raw 2001000000000011]"},
    {"3000000000000000", "Unknown [raw 3000000000000000]"},
    {"3004000000000000", "Unknown [raw 3004000000000000]"},
    {"4000000000000000", "Unknown [raw 4000000000000000]"},
    {"4500000000000000", "Unknown [raw 4500000000000000]"},
    {"5109000000000000", "Unknown [raw 5109000000000000]"},
    {"6000000000000000", "Unknown [raw 6000000000000000]"},
    {"7c00000000000000", "Unknown [raw 7c00000000000000]"},
    {"7200000100020000", "Unknown [raw 7200000100020000]"},
    {"9c00000000000000", "Unknown [raw 9c00000000000000]"},
    {"a000000000000000", "Unknown [raw a000000000000000]"},
    {"c101000000000004", "Unknown [raw c101000000000004]"},

    // Reserved bits set: the text says what the instruction does and the raw
    // bytes keep the rest.
    {"71000003000700ff", "g[3] = 7 [raw 71000003000700ff]"},
    {"7100001300070000", "g[3] = 7 [raw 7100001300070000]"},
    {"0001000000000105", "Goto 5 [raw 0001000000000105]"},
    {"0001010000000005", "Goto 5 [raw 0001010000000005]"},
    {"1001000000000005", "Goto 5 [raw 1001000000000005]"},
    {"0081000000000005", "Goto 5 [raw 0081000000000005]"},
    {"00f100050064ff02", "if (g[5] < 100) Goto 2 [raw 00f100050064ff02]"},
    {"6121020300040005", "if (g[2] == g[5]) g[3] = g[4] [raw 6121020300040005]"},
    {"5100000000000000", "SetSTN [raw 5100000000000000]"},
    {"4100009100000000", "SetSTN audio g[1] [raw 4100009100000000]"},
    {"2001000000000201", "LinkTopC [raw 2001000000000201]"},
    {"2001000000000021", "LinkTopC [raw 2001000000000021]"},
    {"20a4ff0100020003", "if (g[1] == 2) LinkPGCN 3 [raw 20a4ff0100020003]"},
    {"3002000000830000", "JumpTT 3 [raw 3002000000830000]"},
    {"3005040400010000", "JumpVTS_PTT 1:4 [raw 3005040400010000]"},
    {"3006000000720000", "JumpSS VMGM (title menu) [raw 3006000000720000]"},
    {"3082000000030000", "JumpTT 3 [raw 3082000000030000]"},
    {"5600000008010000", "SetHL_BTN 2 [raw 5600000008010000]"},
    {"6100000101020000", "g[1] = g[2] [raw 6100000101020000]"},
    {"4200000500037fff", "SetNVTMR g[5] (pgc 3) [raw 4200000500037fff]"},
    {"b1a1000704050001", "if (g[4] == g[5]) { g[1] = 7; LinkTopC } [raw b1a1000704050001]"},
    {"8301000200050c01", "g[1] += g[2]; { LinkTopC (button 3) } [raw 8301000200050c01]"},
};

TEST(CommandText, HandBuiltCommandsPrintAndAssembleBack)
{
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Bytes);
        const VM_Command Command = CommandFromHex(C.Bytes);
        EXPECT_EQ(CommandText(Command), C.Text);
        try {
            EXPECT_EQ(HexOf(AssembleCommand(C.Text)), C.Bytes);
        } catch (const CommandRefused& Refusal) {
            ADD_FAILURE() << C.Text << ": " << Refusal.what();
        }
    }
}

// The cases above name every instruction and every command form, so that an
// instruction added to the table without a case here is noticed.
TEST(CommandText, HandBuiltCommandsCoverEveryInstructionAndForm)
{
    std::set<Instruction> Instructions;
    std::set<Form> Forms;
    for (const Case& C : Cases) {
        const Meaning M = Decode(CommandFromHex(C.Bytes));
        Instructions.insert(M.Instructions.begin(), M.Instructions.end());
        Forms.insert(M.Form);
    }
    for (const InstructionInfo& Info : InstructionTable())
        EXPECT_TRUE(Instructions.count(Info.Id)) << "no case for " << Info.Name;
    EXPECT_EQ(Forms.size(), static_cast<std::size_t>(Form::Unknown) + 1);
}

// Other ways of writing the same commands: hex and decimal, any case, extra
// spaces, a button 0, a menu by number, a canonical command with its raw
// bytes, and the 16 hex digits of older documents.
TEST(CommandText, OtherSpellingsAssembleToTheSameBytes)
{
    const Case Spellings[] = {
        {"7100000300070000", "g[3] = 0x7"},
        {"7100000300070000", "G[3]=7"},
        {"7100000300070000", "  g[3]   =   7  "},
        {"7100000300070000", "\tg[3] = 7\t"},
        {"7100000300070000", "g[3] = 7 [raw 7100000300070000]"},
        {"7100000300070000", "7100000300070000"},
        {"71000003000700ff", "  71000003000700FF  "},
        {"2001000000000001", "LinkTopC (button 0)"},
        {"2001000000000001", "linktopc"},
        {"3008000001830000", "CallSS VTSM (menu 3, rsm_cell 1)"},
        {"3008000001830000", "callss vtsm (ROOT MENU, RSM_CELL 1)"},
        {"3006000000420000", "JumpSS VMGM (menu 2)"},
        {"20a6000100020003", "if (g[1] == 0x2) LinkPGN 3"},
        {"20a6000100020003", "if(g[1]==2)LinkPGN 3"},
        {"0091000200040001", "if (g[2] & 4) Goto 1"},
        {"5600000008000000", "SetHL_BTN 0x2"},
        {"51000000c2000000", "SetSTN subpicture 0x42"},
        {"7900000300ff0000", "g[3] &= 255"},
        {"71000003ffff0000", "g[3] = 0xFFFF"},
        {"3005000400010000", "JumpVTS_PTT 1 : 4"},
        {"9101000100000001", "g[1] = 1;{LinkTopC}"},
    };
    for (const Case& C : Spellings) {
        SCOPED_TRACE(C.Text);
        try {
            EXPECT_EQ(HexOf(AssembleCommand(C.Text)), C.Bytes);
        } catch (const CommandRefused& Refusal) {
            ADD_FAILURE() << Refusal.what();
        }
    }
}

// Every menu type reads back: the named ones by name, the others by number.
TEST(CommandText, EveryMenuTypeRoundTrips)
{
    const char* Names[16] = {"menu 0",          "menu 1",       "title menu", "root menu",  "subpicture menu",
                             "audio menu",      "angle menu",   "chapter menu", "menu 8",   "menu 9",
                             "menu 10",         "menu 11",      "menu 12",    "menu 13",    "menu 14",
                             "menu 15"};
    for (std::uint64_t Menu = 0; Menu < 16; ++Menu) {
        const VM_Command Command = CommandOfBits(0x3006000000400000 | Menu << 16);
        const std::string Text = CommandText(Command);
        EXPECT_EQ(Text, std::string("JumpSS VMGM (") + Names[Menu] + ")");
        EXPECT_EQ(AssembleCommand(Text), Command) << Text;
    }
}

}  // namespace
