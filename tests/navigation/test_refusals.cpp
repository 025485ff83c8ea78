// Text that does not assemble: each refusal names the column of the
// offending token and says what is wrong, on one line.
#include <gtest/gtest.h>

#include "Navigation.h"

using namespace navigation;

namespace {

// One text that must be refused. Reason is matched with find, so a fragment of the message is
// enough.
struct Case {
    const char* Text;
    // The column is 1-based, and the end of the text counts as its length plus one. "LinkPGN" has
    // 7 characters, so it is refused at 8, and "   " at 4.
    int Column;
    const char* Reason;   // a part of the message
};

// The column points at the token that is wrong, not at the instruction. In "if (g[1] == 2) JumpTT
// 3", column 13 is the "2": a jump may only compare two registers, so the immediate value is the
// fault. In "LinkPGN 128", column 9 is the first digit of "128". The cases are independent, so
// their order does not matter.
const Case Cases[] = {
    // Nothing, or no instruction.
    {"", 1, "no command"},
    {"   ", 4, "no command"},
    {"LinkPGX 3", 1, "expected an instruction, found 'LinkPGX'"},
    {"3 LinkPGCN", 1, "expected an instruction, found '3'"},
    {"g[1] = 5 # comment", 10, "unexpected character '#'"},
    {"LinkTopC; LinkTopC", 9, "expected the end of the command, found ';'"},

    // Operands missing, misspelt or out of range.
    {"LinkPGN", 8, "expected the program number, found the end of the text"},
    {"LinkPGN x", 9, "expected the program number, found 'x'"},
    {"LinkPGN 128", 9, "LinkPGN: program 128 is out of range (0 to 127)"},
    {"LinkPGCN 32768", 10, "out of range (0 to 32767)"},
    {"LinkPTT 1024", 9, "out of range (0 to 1023)"},
    {"LinkTopC (buton 3)", 11, "expected 'button', found 'buton'"},
    {"LinkTopC (button 64)", 18, "LinkTopC: button 64 is out of range (0 to 63)"},
    {"LinkCN 3 (button 2", 19, "expected ')', found the end of the text"},
    {"Goto 256", 6, "out of range (0 to 255)"},
    {"SetTmpPML 16, Goto 1", 11, "level 16 is out of range (0 to 15)"},
    {"JumpTT 128", 8, "out of range (0 to 127)"},
    {"JumpVTS_PTT 1 4", 15, "expected ':', found '4'"},
    {"JumpVTS_PTT 1:1024", 15, "out of range (0 to 1023)"},
    {"JumpSS VMGM (pgc x)", 18, "expected the pgc number, found 'x'"},
    {"JumpSS VMGM (tittle menu)", 14, "expected a menu (title menu"},
    {"JumpSS VTSM (vts 1, title 1, menu 16)", 35, "menu 16 is out of range (0 to 15)"},
    {"JumpSS VTSM (vts 256, title 1, root menu)", 18, "vts 256 is out of range (0 to 255)"},
    {"JumpSS XYZ", 8, "expected 'FP', 'VMGM' or 'VTSM', found 'XYZ'"},
    {"CallSS FP", 10, "expected '(', found the end of the text"},
    {"CallSS VTSM (root menu)", 23, "expected ',', found ')'"},
    {"SetHL_BTN 64", 11, "SetHL_BTN: button 64 is out of range (0 to 63)"},
    {"SetSTN audio 128", 14, "audio 128 is out of range (0 to 127)"},
    {"SetSTN audio s[1]", 14, "the audio here is a general register g[0] to g[15], not s[1]"},
    {"SetSTN audio g[16]", 14, "not g[16]"},
    {"SetSTN audio 1 subpicture g[2]", 27, "all from registers or all from numbers"},
    {"SetGPRMMD g[1] = 5 (timer)", 21, "expected 'counter' or 'register', found 'timer'"},
    {"SetGPRMMD s[1] = 5 (counter)", 11, "not s[1]"},
    {"SetNVTMR 60", 12, "expected '(', found the end of the text"},

    // Registers and values.
    {"g[16] = 1", 1, "Mov: the register here is a general register g[0] to g[15], not g[16]"},
    {"s[1] = 1", 1, "not s[1]"},
    {"g[1] = g[128]", 8, "register g[128] does not exist: registers go up to 127"},
    {"g[1] = 65536", 8, "Mov: value 65536 is out of range (0 to 65535)"},
    {"g[1] = 99999999999", 8, "out of range (0 to 65535)"},
    {"g[1] <-> 5", 10, "Swp exchanges two registers: write a register, not '5'"},
    {"g[1] = 0x", 8, "'0x' needs hex digits after it"},
    {"g[1] = 12ab", 8, "'12ab' is not a number"},
    {"g[x] = 1", 1, "a register is written g[n] or s[n]"},
    {"g[1 = 1", 1, "a register is written g[n] or s[n]"},
    {"g[1] == 1", 6, "expected '=', '<->', '+=', '-=', '*=', '/=', '%=', 'rnd', '&=', '|=' or '^=', found '=='"},

    // Conditions.
    {"if g[1] == 2) Goto 1", 4, "expected '(' after 'if', found 'g[1]'"},
    {"if (5 == g[1]) LinkPGN 3", 5, "expected a register for the left side of the condition, found '5'"},
    {"if (g[1] = 2) LinkPGN 3", 10, "expected a comparison (==, !=, >=, >, <=, <, &), found '='"},
    {"if (g[1] == 2 LinkPGN 3", 15, "expected ')' after the condition, found 'LinkPGN'"},
    {"if (g[1] == 65536) Goto 1", 13, "65536 is out of range"},
    {"if (g[1] == x) Goto 1", 13, "expected a register for the right side of the condition, found 'x'"},
    {"if (g[1] == 2)", 15, "expected an instruction, found the end of the text"},
    {"if (g[1] == 2) JumpTT 3", 13, "a jump or call compares two registers"},
    {"if (g[1] == 2) SetHL_BTN 2", 13, "a system set compares two registers"},
    {"if (g[1] == 7) { g[1] = 5 } LinkTopC", 13,
     "with an immediate value to set, the condition compares two registers"},
    {"if (g[1] == 2) g[3] = 7; LinkPGN 3", 24, "a set with a condition cannot link as well"},
    {"g[1] += 1; if (g[2] == 5) { LinkTopC }", 16, "compares the register it sets: write g[1]"},

    // The compound forms.
    {"{ g[1] = 2; LinkPGCN 3 }", 13, "expected a link without a number"},
    {"{ g[1] = 2 }", 13, "expected a link without a number"},
    {"{ g[1] = 2; LinkTopC", 21, "expected '}' after the link, found the end of the text"},
    {"{ SetHL_BTN 2 } LinkTopC", 3, "expected a set of a general register"},
    {"g[1] = 2; { LinkTopC", 21, "expected '}' after the link"},
    {"g[1] = 2; if (g[1] == 2) LinkTopC", 26, "expected '{' before the link"},
    {"SetHL_BTN 2; { LinkTopC }", 14, "expected a link, found '{'"},
    {"g[1] = 2; Goto 3", 11, "expected a link, found 'Goto'"},

    // Raw bytes.
    {"Unknown", 1, "Unknown needs the command's bytes after it"},
    {"Unknown [raw 2004000000000003]", 9, "the raw bytes hold a known command, 'LinkPGCN 3'"},
    {"LinkPGCN 4 [raw 2004000000000003]", 12, "the text does not say what the raw bytes hold ('LinkPGCN 3')"},
    {"g[3] = 8 [raw 71000003000700ff]", 10, "the text does not say what the raw bytes hold ('g[3] = 7')"},
    {"if (g[1] == 2) g[3] = 7 [raw 71000003000700ff]", 25, "does not say what the raw bytes hold"},
    {"LinkTopC [raw e000000000000000]", 10, "the text does not say what the raw bytes hold ('Unknown')"},
    {"LinkPGCN 3 [raw 20040000000003]", 12, "raw bytes are written [raw followed by 16 hex digits"},
    {"LinkPGCN 3 [raw 2004000000000003", 12, "raw bytes are written [raw"},
    {"LinkPGCN 3 [raw2004000000000003]", 12, "raw bytes are written [raw"},
    {"LinkPGCN 3 [raw 200400000000000x]", 12, "raw bytes are written [raw"},
    {"[raw 2004000000000003]", 1, "the raw bytes need the command's text before them"},
    {"LinkPGCN 3 [2004000000000003]", 12, "unexpected '['"},
    {"200400000000003", 1, "expected an instruction, found '200400000000003'"},
};

// Every case must throw CommandRefused. An exception of any other type escapes the loop, and gtest
// reports it as a failure of the whole test.
TEST(Refusals, BadTextIsRefusedWithItsColumnAndReason)
{
    // EXPECT and ADD_FAILURE do not stop the test, so one bad case does not hide the ones after
    // it.
    for (const Case& C : Cases) {
        // Each failure message is labelled with the text of its case.
        SCOPED_TRACE(C.Text);
        try {
            // The result is kept only so that it can be printed when a text wrongly assembles.
            const VM_Command Command = AssembleCommand(C.Text);
            ADD_FAILURE() << "assembled to " << CommandText(Command);
        } catch (const CommandRefused& Refusal) {
            // The message is copied once so that the four checks below compare the same string.
            const std::string Message = Refusal.what();
            EXPECT_EQ(Refusal.Column(), C.Column) << Message;
            EXPECT_NE(Refusal.Reason().find(C.Reason), std::string::npos) << Message;
            // Column() and Reason() must agree with what(): the whole message is "column N: "
            // followed by the reason, with nothing else. "LinkPGN 128" gives "column 9: LinkPGN:
            // program 128 is out of range (0 to 127)".
            EXPECT_EQ(Message, "column " + std::to_string(C.Column) + ": " + Refusal.Reason());
            // A refusal must fit on one line.
            EXPECT_EQ(Message.find('\n'), std::string::npos) << Message;
        }
    }
}

}  // namespace
