// What commands mean for the checks and the navigation graph: instructions,
// condition, targets, registers; and where a command may appear.
#include <gtest/gtest.h>

#include <vector>

#include "CommandHex.h"
#include "Navigation.h"

using namespace navigation;

namespace {

// G and S build a general or a system register from a plain int, and the byte cast keeps only the
// low eight bits. G(1) compares equal to what Decode reports for "g[1]", and S(8) to "s[8]", the
// highlighted-button register that the link rows write.
Register G(int N) { return Register{.System = false, .Number = static_cast<std::uint8_t>(N)}; }
Register S(int N) { return Register{.System = true, .Number = static_cast<std::uint8_t>(N)}; }
// Fields left out stay 0, so T(K::Line, 5) is a Line target numbered 5 with no title set or title.
// Only the VTS part and VTSM menu rows fill Title_Set or Title, e.g. T(K::VTSM_Menu, 7, 3, 2).
Target T(Target_Kind Kind, int Number = 0, int Title_Set = 0, int Title = 0)
{
    return Target{.Kind = Kind, .Number = Number, .Title_Set = Title_Set, .Title = Title};
}

// This is used only in failure messages. When the decoded registers differ from a row's expected
// list, it prints them as "g[N] " or "s[N] " so the mismatch can be read.
std::string Describe(const std::vector<Register>& Registers)
{
    std::string Text;
    for (const Register& R : Registers)
        Text += std::string(R.System ? "s[" : "g[") + std::to_string(R.Number) + "] ";
    return Text;
}

// Each target is printed as its kind's enum value followed by Number, Title_Set and Title in
// braces. A failing target comparison then shows numbers instead of opaque structs.
std::string Describe(const std::vector<Target>& Targets)
{
    std::string Text;
    for (const Target& Tg : Targets)
        Text += "{" + std::to_string(static_cast<int>(Tg.Kind)) + " " + std::to_string(Tg.Number) + " " +
                std::to_string(Tg.Title_Set) + " " + std::to_string(Tg.Title) + "} ";
    return Text;
}

// A Case is one row of expectations for one 8-byte command written as 16 hex digits. Its vectors
// are compared whole, so the order of instructions, targets, reads and writes must match Decode's
// order, not just the same members.
struct Case {
    const char* Bytes;
    navigation::Form Form;
    std::vector<Instruction> Instructions;
    // The two flags are independent. The row "71a0020300070005" is a conditional Mov with
    // Branch_Conditional false, and "d12100070405000d" has a condition but its LinkTailPGC is not
    // the guarded part. The conditional Goto and JumpTT rows set both flags.
    bool Has_Condition, Branch_Conditional;
    std::vector<Target> Targets;
    // A register byte with 0x80 set names a system register, as the Mov rows show: 0x88 reads
    // s[8], 0x9f reads s[31], while 0x20 reads g[32].
    std::vector<Register> Reads, Writes;
};

using I = Instruction;
using K = Target_Kind;

TEST(Meaning, InstructionsTargetsAndRegisters)
{
    // Two pairs of rows differ in one field. In "2001000000000c01" the top six bits of the last
    // two bytes give the button, 0x0c01 >> 10 = 3, so it targets button 3 and writes s[8]. The
    // same command ending 0001 has no target and no write. Ending in 0004 instead, it falls to
    // Form::Unknown.
    const Case Cases[] = {
        {"0001000000000005", Form::Special, {I::Goto}, false, false, {T(K::Line, 5)}, {}, {}},
        {"00a1000100020003", Form::Special, {I::Goto}, true, true, {T(K::Line, 3)}, {G(1)}, {}},
        {"0003000000000207", Form::Special, {I::SetTmpPML}, false, false, {T(K::Line, 7)}, {}, {S(13)}},
        {"2001000000000c01", Form::Link, {I::LinkTopC}, false, false, {T(K::Button, 3)}, {}, {S(8)}},
        {"2001000000000001", Form::Link, {I::LinkTopC}, false, false, {}, {}, {}},
        {"2001000000000010", Form::Link, {I::RSM}, false, false, {}, {}, {}},
        {"2004000000000003", Form::Link, {I::LinkPGCN}, false, false, {T(K::Program_Chain, 3)}, {}, {}},
        {"2005000000000805", Form::Link, {I::LinkPTT}, false, false,
         {T(K::Part_Of_Title, 5), T(K::Button, 2)}, {}, {S(8)}},
        {"2006000000000c07", Form::Link, {I::LinkPGN}, false, false, {T(K::Program, 7), T(K::Button, 3)}, {}, {S(8)}},
        {"2007000000000001", Form::Link, {I::LinkCN}, false, false, {T(K::Cell, 1)}, {}, {}},
        {"3001000000000000", Form::Jump, {I::Exit}, false, false, {}, {}, {}},
        {"3002000000030000", Form::Jump, {I::JumpTT}, false, false, {T(K::Title, 3)}, {}, {}},
        {"3003000000020000", Form::Jump, {I::JumpVTS_TT}, false, false, {T(K::VTS_Title, 2)}, {}, {}},
        {"3005000400010000", Form::Jump, {I::JumpVTS_PTT}, false, false, {T(K::VTS_Part_Of_Title, 4, 0, 1)}, {}, {}},
        {"3006000000000000", Form::Jump, {I::JumpSS_FP}, false, false, {T(K::First_Play)}, {}, {}},
        {"3006000000420000", Form::Jump, {I::JumpSS_VMGM_Menu}, false, false, {T(K::VMGM_Menu, 2)}, {}, {}},
        {"3006000203870000", Form::Jump, {I::JumpSS_VTSM}, false, false, {T(K::VTSM_Menu, 7, 3, 2)}, {}, {}},
        {"3006000500c00000", Form::Jump, {I::JumpSS_VMGM_PGCN}, false, false, {T(K::VMGM_Program_Chain, 5)}, {}, {}},
        {"3008000001000000", Form::Jump, {I::CallSS_FP}, false, false,
         {T(K::First_Play), T(K::Resume_Cell, 1)}, {}, {}},
        {"3008000001420000", Form::Jump, {I::CallSS_VMGM_Menu}, false, false,
         {T(K::VMGM_Menu, 2), T(K::Resume_Cell, 1)}, {}, {}},
        {"3008000002830000", Form::Jump, {I::CallSS_VTSM}, false, false,
         {T(K::VTSM_Menu, 3), T(K::Resume_Cell, 2)}, {}, {}},
        {"3008000301c00000", Form::Jump, {I::CallSS_VMGM_PGCN}, false, false,
         {T(K::VMGM_Program_Chain, 3), T(K::Resume_Cell, 1)}, {}, {}},
        {"3022000000030102", Form::Jump, {I::JumpTT}, true, true, {T(K::Title, 3)}, {G(1), G(2)}, {}},
        {"4100008182830000", Form::System_Set, {I::SetSTN}, false, false, {}, {G(1), G(2), G(3)},
         {S(1), S(2), S(3)}},
        {"5100008100000000", Form::System_Set, {I::SetSTN}, false, false, {}, {}, {S(1)}},
        {"5200003c00030000", Form::System_Set, {I::SetNVTMR}, false, false, {T(K::Timer_Program_Chain, 3)}, {},
         {S(9), S(10)}},
        {"4300008400830000", Form::System_Set, {I::SetGPRMMD}, false, false, {}, {S(4)}, {G(3)}},
        {"5400000012340000", Form::System_Set, {I::SetAMXMD}, false, false, {}, {}, {S(11)}},
        {"5600000008000000", Form::System_Set, {I::SetHL_BTN}, false, false, {T(K::Button, 2)}, {}, {S(8)}},
        {"4600000000030000", Form::System_Set, {I::SetHL_BTN}, false, false, {}, {G(3)}, {S(8)}},
        {"5601000008000005", Form::System_Set, {I::SetHL_BTN, I::LinkTopPG}, false, false, {T(K::Button, 2)}, {},
         {S(8)}},
        {"4620000000030102", Form::System_Set, {I::SetHL_BTN}, true, false, {}, {G(1), G(2), G(3)}, {S(8)}},
        {"6100000100880000", Form::Set, {I::Mov}, false, false, {}, {S(8)}, {G(1)}},
        {"6300000200040000", Form::Set, {I::Add}, false, false, {}, {G(2), G(4)}, {G(2)}},
        {"6200000100020000", Form::Set, {I::Swp}, false, false, {}, {G(1), G(2)}, {G(1), G(2)}},
        {"7800000300060000", Form::Set, {I::Rnd}, false, false, {}, {}, {G(3)}},
        {"6100000100200000", Form::Set, {I::Mov}, false, false, {}, {G(32)}, {G(1)}},
        {"61000001009f0000", Form::Set, {I::Mov}, false, false, {}, {S(31)}, {G(1)}},
        {"71a0020300070005", Form::Set, {I::Mov}, true, false, {}, {G(2)}, {G(3)}},
        {"7104000100050003", Form::Set, {I::Mov, I::LinkPGCN}, false, false, {T(K::Program_Chain, 3)}, {}, {G(1)}},
        {"93a1000100050c01", Form::Set_Compare_Link, {I::Add, I::LinkTopC}, true, true, {T(K::Button, 3)}, {G(1)},
         {G(1), S(8)}},
        {"9101000100000001", Form::Set_Compare_Link, {I::Mov, I::LinkTopC}, false, false, {}, {}, {G(1)}},
        {"a1a1030400050001", Form::Compare_Set_Link, {I::Mov, I::LinkTopC}, true, true, {}, {G(4), G(3)}, {G(1)}},
        {"d12100070405000d", Form::Compare_Set_Then_Link, {I::Mov, I::LinkTailPGC}, true, false, {}, {G(4), G(5)},
         {G(1)}},
        {"e000000000000000", Form::Unknown, {I::Unknown}, false, false, {}, {}, {}},
        {"2001000000000004", Form::Unknown, {I::Unknown}, false, false, {}, {}, {}},
    };
    // SCOPED_TRACE attaches the row's hex text to every failure inside the loop, since a single
    // EXPECT line checks all rows.
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Bytes);
        const Meaning M = Decode(CommandFromHex(C.Bytes));
        EXPECT_EQ(M.Form, C.Form);
        EXPECT_EQ(M.Instructions, C.Instructions);
        EXPECT_EQ(M.Has_Condition, C.Has_Condition);
        EXPECT_EQ(M.Branch_Conditional, C.Branch_Conditional);
        EXPECT_EQ(M.Targets, C.Targets) << Describe(M.Targets);
        EXPECT_EQ(M.Reads, C.Reads) << Describe(M.Reads);
        EXPECT_EQ(M.Writes, C.Writes) << Describe(M.Writes);
        // M.Unknown must agree with the form in both directions: it is set for every Unknown-form
        // row and clear for all the others.
        EXPECT_EQ(M.Unknown, C.Form == Form::Unknown);
        // Every row here must have its unused bits clear; the following test checks commands that
        // set them.
        EXPECT_EQ(M.Reserved_Bits, 0u);
    }
}

// Reserved_Bits is a 64-bit mask in which the first byte fills the top eight bits. A last byte of
// 0xff comes back as 0xff. The first byte 0x10 is bit 4 of the top byte, so 56 + 4 = 60. In
// "6121...", byte 0x21 has its low bit set at position 48.
TEST(Meaning, ReservedBitsThatAreSetAreReported)
{
    EXPECT_EQ(Decode(CommandFromHex("71000003000700ff")).Reserved_Bits, 0xffu);
    EXPECT_EQ(Decode(CommandFromHex("1001000000000005")).Reserved_Bits, std::uint64_t{1} << 60);
    EXPECT_EQ(Decode(CommandFromHex("6121020300040005")).Reserved_Bits, std::uint64_t{1} << 48);
}

// Where commands may run, as DVD authors meet it: a title calls the menus and
// a menu jumps to them, JumpTT belongs to the video manager, a title set uses
// JumpVTS_TT, only titles have parts, first play has no chains of its own,
// and a cell or button command cannot go to another line.
TEST(Meaning, WhereACommandMayRun)
{
    // A Rule is one command text, assembled rather than written as hex, with the domain and place
    // it is tried in and whether Allowed must accept it there.
    struct Rule {
        const char* Text;
        Domain In;
        Place Where;
        bool Allowed;
    };
    // Most texts appear in both an allowed and a refused place, so each rule is checked in both
    // directions. For example, "JumpSS FP" is allowed from a VMGM post command but refused in
    // first play and titles. The compound "g[1] = 5; LinkPGCN 3" is refused in first play, just as
    // LinkPGCN alone is.
    const Rule Rules[] = {
        {"JumpTT 1", Domain::VMGM_Menu, Place::Button, true},
        {"JumpTT 1", Domain::First_Play, Place::Pre, true},
        {"JumpTT 1", Domain::Title, Place::Post, false},
        {"JumpTT 1", Domain::VTSM_Menu, Place::Button, false},
        {"JumpVTS_TT 1", Domain::VTSM_Menu, Place::Button, true},
        {"JumpVTS_PTT 1:2", Domain::Title, Place::Post, true},
        {"JumpVTS_PTT 1:2", Domain::VMGM_Menu, Place::Button, false},
        {"CallSS VTSM (root menu, rsm_cell 1)", Domain::Title, Place::Post, true},
        {"CallSS VTSM (root menu, rsm_cell 1)", Domain::VTSM_Menu, Place::Button, false},
        {"CallSS FP (rsm_cell 1)", Domain::First_Play, Place::Pre, false},
        {"CallSS VMGM (pgc 2, rsm_cell 1)", Domain::Title, Place::Button, true},
        {"JumpSS VMGM (title menu)", Domain::Title, Place::Post, false},
        {"JumpSS VMGM (title menu)", Domain::VTSM_Menu, Place::Button, true},
        {"JumpSS VMGM (title menu)", Domain::First_Play, Place::Pre, true},
        {"JumpSS VMGM (pgc 1)", Domain::First_Play, Place::Pre, true},
        {"JumpSS VTSM (vts 1, title 1, root menu)", Domain::VMGM_Menu, Place::Button, true},
        {"JumpSS VTSM (vts 1, title 1, root menu)", Domain::Title, Place::Cell, false},
        {"JumpSS FP", Domain::VMGM_Menu, Place::Post, true},
        {"JumpSS FP", Domain::First_Play, Place::Pre, false},
        {"JumpSS FP", Domain::Title, Place::Post, false},
        {"LinkPTT 2", Domain::Title, Place::Cell, true},
        {"LinkPTT 2", Domain::VTSM_Menu, Place::Post, false},
        {"LinkPGCN 2", Domain::First_Play, Place::Pre, false},
        {"LinkPGCN 2", Domain::VMGM_Menu, Place::Post, true},
        {"LinkPGN 2", Domain::First_Play, Place::Pre, false},
        {"LinkCN 2", Domain::Title, Place::Button, true},
        {"g[1] = 5; LinkPGCN 3", Domain::First_Play, Place::Pre, false},
        {"g[1] = 5; LinkPGCN 3", Domain::VTSM_Menu, Place::Button, true},
        {"RSM", Domain::VTSM_Menu, Place::Button, true},
        {"LinkTopC", Domain::First_Play, Place::Cell, true},
        {"Exit", Domain::Title, Place::Cell, true},
        {"Goto 3", Domain::VMGM_Menu, Place::Post, true},
        {"Goto 3", Domain::Title, Place::Pre, true},
        {"Goto 3", Domain::VMGM_Menu, Place::Button, false},
        {"Goto 3", Domain::Title, Place::Cell, false},
        {"Break", Domain::VTSM_Menu, Place::Button, false},
        {"SetTmpPML 3, Goto 2", Domain::Title, Place::Cell, false},
        {"if (g[1] == 2) Break", Domain::Title, Place::Pre, true},
        {"SetHL_BTN 2", Domain::VMGM_Menu, Place::Button, true},
        {"g[1] += 1; if (g[1] == 5) { LinkTopC }", Domain::Title, Place::Cell, true},
        {"Unknown [raw e000000000000000]", Domain::Title, Place::Pre, false},
    };
    // Each text goes through AssembleCommand before Decode, so a rule also fails if the assembler
    // rejects its text. The Unknown row shows that raw bytes can be given in text form.
    for (const Rule& R : Rules) {
        SCOPED_TRACE(testing::Message() << R.Text << " in domain " << static_cast<int>(R.In) << ", place "
                                        << static_cast<int>(R.Where));
        const Meaning M = Decode(AssembleCommand(R.Text));
        // The whole-command overload of Allowed is checked first. The loop that follows ties the
        // per-instruction overload to Restriction: the reason text is empty exactly when that
        // instruction is allowed in this domain and place.
        EXPECT_EQ(Allowed(M, R.In, R.Where), R.Allowed);
        // Each refusal has its reason.
        for (Instruction Id : M.Instructions)
            EXPECT_EQ(Restriction(Id, R.In, R.Where).empty(), Allowed(Id, R.In, R.Where));
    }
}

}  // namespace
