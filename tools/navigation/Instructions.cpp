// The instruction table and the command type layouts.
#include "Instructions.h"

namespace navigation {

namespace {

// Every operand builder starts here, so the Kind left at its default of Number holds unless a
// caller overrides it. Target defaults to None and Role to Number, which means the operand names
// nothing unless a target kind is passed.
constexpr Operand NumberOperand(std::string_view Name, Field Bits, Target_Kind Target = Target_Kind::None,
                                Target_Role Role = Target_Role::Number)
{
    Operand O;
    O.Name = Name;
    O.Bits = Bits;
    O.Target = Target;
    O.Role = Role;
    return O;
}

// The button a link highlights, 0 for none: bits 15..10 of the last two bytes.
constexpr Operand ButtonOperand()
{
    // The field {15, 6} has its lowest bit at 15 + 1 - 6 = 10, so Get shifts by 10. For example,
    // last two bytes of 0x1400 mask to 0x1400 and shift down to button 5.
    Operand O = NumberOperand("button", {15, 6}, Target_Kind::Button);
    // Through this operand the instruction writes s[8]. Meaning adds s[8] to the writes only when
    // the button is not 0, because a button of 0 keeps the highlight.
    O.Sets_System_Register = 8;
    return O;
}

constexpr Operand MenuOperand(Target_Kind Target)
{
    // Bits 19..16 are the low half of byte 5. The value is a menu type, which MenuName turns into
    // text, such as 3 for "root".
    Operand O = NumberOperand("menu", {19, 4}, Target);
    O.Kind = Operand_Kind::Menu;
    return O;
}

// Sets of -1 means no system register is set through the operand. Immediate is the field read when
// bit 60 is set. Register is the field read when bit 60 is clear.
constexpr Operand ValueOperand(std::string_view Name, Field Immediate, Field Register, int Sets = -1,
                               Number_Format Format = Number_Format::Decimal,
                               Target_Kind Target = Target_Kind::None)
{
    Operand O = NumberOperand(Name, Immediate, Target);
    O.Kind = Operand_Kind::Value;
    O.Register_Bits = Register;
    // A value taken from a register counts as a read of that register; Meaning records it only
    // when the decoded value is a register.
    O.Register_Access = Access::Read;
    O.Format = Format;
    // The narrowing to int8 holds because callers pass -1 or a small register number.
    O.Sets_System_Register = static_cast<std::int8_t>(Sets);
    return O;
}

// A stream of SetSTN: set when its byte's top bit is, to the 7 bits below or
// to the general register in the 4 lowest.
constexpr Operand StreamOperand(std::string_view Name, int Byte, int System_Register)
{
    // 63 - 8 * Byte is the top bit of byte Byte. For audio (Byte 3) it is 39, which gives the
    // enable flag at bit 39, the immediate in bits 38..32 and the register in bits 35..32.
    const auto High = static_cast<std::uint8_t>(63 - 8 * Byte);
    // The immediate is the 7 bits under the flag. The register is the lowest 4 bits of the same
    // byte, so it overlaps the immediate, and bit 60 decides which one is read.
    Operand O = ValueOperand(Name, {static_cast<std::uint8_t>(High - 1), 7},
                             {static_cast<std::uint8_t>(High - 4), 4}, System_Register);
    O.Enable = {High, 1};
    return O;
}

// The operand has no Bits of its own, because the command type's Layout gives its position
// (Set_Destination). The same row therefore serves every general-set type from 3 to 6.
constexpr Operand DestinationOperand(Access What)
{
    Operand O;
    O.Name = "register";
    O.Kind = Operand_Kind::Set_Destination;
    O.Destination_Access = What;
    return O;
}

// Like the destination, the source is positioned by the layout's Set_Source. Register_Only marks
// Swp, whose value can only be a register, since both sides are read and written.
constexpr Operand SourceOperand(Access What, Number_Format Format = Number_Format::Decimal,
                                bool Register_Only = false)
{
    Operand O;
    O.Name = "value";
    O.Kind = Operand_Kind::Set_Source;
    O.Register_Access = What;
    O.Format = Format;
    O.Register_Only = Register_Only;
    return O;
}

// Code is narrowed to uint8, and every code in the table fits in a slot field of at most 5 bits.
// Domain keeps its default of -1, which FindInstruction treats as matching any domain. Unused
// operand entries keep an empty Name, which marks them as absent.
constexpr InstructionInfo Row(Instruction Id, Group G, Slot S, int Code, std::string_view Name, std::string_view Text,
                              std::array<Operand, 3> Operands = {})
{
    InstructionInfo I;
    I.Id = Id;
    I.Group = G;
    I.Slot = S;
    I.Code = static_cast<std::uint8_t>(Code);
    I.Name = Name;
    I.Text = Text;
    I.Operands = Operands;
    return I;
}

// The code goes in Link_Sub_Bits (bits 4..0) and the optional button above it in bits 15..10, so
// every sub-link carries the same single operand.
constexpr InstructionInfo SubLinkRow(Instruction Id, int Code, std::string_view Name, std::string_view Text)
{
    return Row(Id, Group::Link, Slot::Link_Sub, Code, Name, Text, {ButtonOperand()});
}

// Command is 6 for JumpSS and 8 for CallSS. The four rows of each share that code and differ only
// in Domain, which FindInstruction compares against Jump_Domain_Bits. Implied gives FP rows a
// target that has no number.
constexpr InstructionInfo JumpSSRow(Instruction Id, int Command, int Domain, std::string_view Name,
                                    std::string_view Text, std::array<Operand, 3> Operands = {},
                                    Target_Kind Implied = Target_Kind::None)
{
    InstructionInfo I = Row(Id, Group::Jump, Slot::Jump, Command, Name, Text, Operands);
    I.Domain = static_cast<std::int8_t>(Domain);
    I.Implied_Target = Implied;
    return I;
}

constexpr InstructionInfo SetRow(Instruction Id, int Code, std::string_view Name, std::string_view Text,
                                 Access Destination, Access Source, Number_Format Format = Number_Format::Decimal,
                                 bool Register_Only = false)
{
    // Destination and source are always the first two operands, in that order.
    return Row(Id, Group::Set, Slot::Set, Code, Name, Text,
               {DestinationOperand(Destination), SourceOperand(Source, Format, Register_Only)});
}

constexpr InstructionInfo SetTmpPMLRow()
{
    // Level sits in bits 11..8 and the line in the last byte.
    InstructionInfo I = Row(Instruction::SetTmpPML, Group::Special, Slot::Special, 3, "SetTmpPML",
                            "SetTmpPML {level}, Goto {line}",
                            {NumberOperand("level", {11, 4}), NumberOperand("line", {7, 8}, Target_Kind::Line)});
    // s[13] is set at the instruction level rather than through an operand. As a result, Meaning
    // lists it among the writes whatever the operand values are.
    I.Sets_System_Register = 13;
    return I;
}

constexpr InstructionInfo SetGPRMMDRow()
{
    // Bits 19..16 hold a general register g[0]..g[15] written directly, not through the layout,
    // because type 2 has no Set_Destination.
    Operand Destination = NumberOperand("register", {19, 4});
    Destination.Kind = Operand_Kind::General_Register;
    Destination.Destination_Access = Access::Write;
    // The top bit of byte 5 (bit 23) selects counter or register mode, and it lies just above the
    // register's 4 bits.
    Operand Mode = NumberOperand("mode", {23, 1});
    Mode.Kind = Operand_Kind::Mode;
    // The value's immediate spans bytes 2-3 and its register byte is byte 3, chosen by bit 60.
    return Row(Instruction::SetGPRMMD, Group::System_Set, Slot::System_Set, 3, "SetGPRMMD",
               "SetGPRMMD {register} = {value} ({mode})",
               {Destination, ValueOperand("value", {47, 16}, {39, 8}), Mode});
}

using K = Target_Kind;
using R = Target_Role;
using A = Access;
using I = Instruction;

// One row per instruction, in the order of the enum.
constexpr std::array<InstructionInfo, Instruction_Count> Table{{
    // Special: Command_Bits of type 0; the Goto line in the last byte.
    Row(I::Nop, Group::Special, Slot::Special, 0, "Nop", "Nop"),
    Row(I::Goto, Group::Special, Slot::Special, 1, "Goto", "Goto {line}", {NumberOperand("line", {7, 8}, K::Line)}),
    Row(I::Break, Group::Special, Slot::Special, 2, "Break", "Break"),
    SetTmpPMLRow(),

    // Link sub-instructions: Link_Sub_Bits, with the button above.
    SubLinkRow(I::LinkNoLink, 0, "LinkNoLink", "LinkNoLink[ (button {button})]"),
    SubLinkRow(I::LinkTopC, 1, "LinkTopC", "LinkTopC[ (button {button})]"),
    SubLinkRow(I::LinkNextC, 2, "LinkNextC", "LinkNextC[ (button {button})]"),
    SubLinkRow(I::LinkPrevC, 3, "LinkPrevC", "LinkPrevC[ (button {button})]"),
    SubLinkRow(I::LinkTopPG, 5, "LinkTopPG", "LinkTopPG[ (button {button})]"),
    SubLinkRow(I::LinkNextPG, 6, "LinkNextPG", "LinkNextPG[ (button {button})]"),
    SubLinkRow(I::LinkPrevPG, 7, "LinkPrevPG", "LinkPrevPG[ (button {button})]"),
    SubLinkRow(I::LinkTopPGC, 9, "LinkTopPGC", "LinkTopPGC[ (button {button})]"),
    SubLinkRow(I::LinkNextPGC, 10, "LinkNextPGC", "LinkNextPGC[ (button {button})]"),
    SubLinkRow(I::LinkPrevPGC, 11, "LinkPrevPGC", "LinkPrevPGC[ (button {button})]"),
    SubLinkRow(I::LinkGoUpPGC, 12, "LinkGoUpPGC", "LinkGoUpPGC[ (button {button})]"),
    SubLinkRow(I::LinkTailPGC, 13, "LinkTailPGC", "LinkTailPGC[ (button {button})]"),
    SubLinkRow(I::RSM, 16, "RSM", "RSM[ (button {button})]"),

    // Links with a number, in the last two bytes.
    Row(I::LinkPGCN, Group::Link, Slot::Link, 4, "LinkPGCN", "LinkPGCN {pgc}",
        {NumberOperand("pgc", {14, 15}, K::Program_Chain)}),
    Row(I::LinkPTT, Group::Link, Slot::Link, 5, "LinkPTT", "LinkPTT {part}[ (button {button})]",
        {NumberOperand("part", {9, 10}, K::Part_Of_Title), ButtonOperand()}),
    Row(I::LinkPGN, Group::Link, Slot::Link, 6, "LinkPGN", "LinkPGN {program}[ (button {button})]",
        {NumberOperand("program", {6, 7}, K::Program), ButtonOperand()}),
    Row(I::LinkCN, Group::Link, Slot::Link, 7, "LinkCN", "LinkCN {cell}[ (button {button})]",
        {NumberOperand("cell", {7, 8}, K::Cell), ButtonOperand()}),

    // Jump and call: Command_Bits of type 1 with bit 60; operands in bytes 2..5.
    Row(I::Exit, Group::Jump, Slot::Jump, 1, "Exit", "Exit"),
    Row(I::JumpTT, Group::Jump, Slot::Jump, 2, "JumpTT", "JumpTT {title}", {NumberOperand("title", {22, 7}, K::Title)}),
    Row(I::JumpVTS_TT, Group::Jump, Slot::Jump, 3, "JumpVTS_TT", "JumpVTS_TT {title}",
        {NumberOperand("title", {22, 7}, K::VTS_Title)}),
    Row(I::JumpVTS_PTT, Group::Jump, Slot::Jump, 5, "JumpVTS_PTT", "JumpVTS_PTT {title}:{part}",
        {NumberOperand("title", {22, 7}, K::VTS_Part_Of_Title, R::Title),
         NumberOperand("part", {41, 10}, K::VTS_Part_Of_Title)}),
    JumpSSRow(I::JumpSS_FP, 6, 0, "JumpSS FP", "JumpSS FP", {}, K::First_Play),
    JumpSSRow(I::JumpSS_VMGM_Menu, 6, 1, "JumpSS VMGM menu", "JumpSS VMGM ({menu})", {MenuOperand(K::VMGM_Menu)}),
    JumpSSRow(I::JumpSS_VTSM, 6, 2, "JumpSS VTSM", "JumpSS VTSM (vts {vts}, title {title}, {menu})",
              {NumberOperand("vts", {31, 8}, K::VTSM_Menu, R::Title_Set),
               NumberOperand("title", {39, 8}, K::VTSM_Menu, R::Title), MenuOperand(K::VTSM_Menu)}),
    JumpSSRow(I::JumpSS_VMGM_PGCN, 6, 3, "JumpSS VMGM pgc", "JumpSS VMGM (pgc {pgc})",
              {NumberOperand("pgc", {46, 15}, K::VMGM_Program_Chain)}),
    JumpSSRow(I::CallSS_FP, 8, 0, "CallSS FP", "CallSS FP (rsm_cell {rsm_cell})",
              {NumberOperand("rsm_cell", {31, 8}, K::Resume_Cell)}, K::First_Play),
    JumpSSRow(I::CallSS_VMGM_Menu, 8, 1, "CallSS VMGM menu", "CallSS VMGM ({menu}, rsm_cell {rsm_cell})",
              {MenuOperand(K::VMGM_Menu), NumberOperand("rsm_cell", {31, 8}, K::Resume_Cell)}),
    JumpSSRow(I::CallSS_VTSM, 8, 2, "CallSS VTSM", "CallSS VTSM ({menu}, rsm_cell {rsm_cell})",
              {MenuOperand(K::VTSM_Menu), NumberOperand("rsm_cell", {31, 8}, K::Resume_Cell)}),
    JumpSSRow(I::CallSS_VMGM_PGCN, 8, 3, "CallSS VMGM pgc", "CallSS VMGM (pgc {pgc}, rsm_cell {rsm_cell})",
              {NumberOperand("pgc", {46, 15}, K::VMGM_Program_Chain),
               NumberOperand("rsm_cell", {31, 8}, K::Resume_Cell)}),

    // System set: Set_Op_Bits of type 2; operands in bytes 2..5.
    Row(I::SetSTN, Group::System_Set, Slot::System_Set, 1, "SetSTN",
        "SetSTN[ audio {audio}][ subpicture {subpicture}][ angle {angle}]",
        {StreamOperand("audio", 3, 1), StreamOperand("subpicture", 4, 2), StreamOperand("angle", 5, 3)}),
    Row(I::SetNVTMR, Group::System_Set, Slot::System_Set, 2, "SetNVTMR", "SetNVTMR {timer} (pgc {pgc})",
        {ValueOperand("timer", {47, 16}, {39, 8}, 9), [] {
             // Bits 30..16 cover 15 bits: the low 7 of byte 4 and all of byte 5. The top bit of
             // byte 4 stays outside the field.
             Operand O = NumberOperand("pgc", {30, 15}, K::Timer_Program_Chain);
             // The chain is stored into s[10], while the timer value goes to s[9] through the
             // first operand.
             O.Sets_System_Register = 10;
             return O;
         }()}),
    SetGPRMMDRow(),
    Row(I::SetAMXMD, Group::System_Set, Slot::System_Set, 4, "SetAMXMD", "SetAMXMD {flags}",
        {ValueOperand("flags", {31, 16}, {23, 8}, 11, Number_Format::Hex)}),
    Row(I::SetHL_BTN, Group::System_Set, Slot::System_Set, 6, "SetHL_BTN", "SetHL_BTN {button}",
        {ValueOperand("button", {31, 6}, {23, 8}, 8, Number_Format::Decimal, K::Button)}),

    // General set: Set_Op_Bits of types 3..6; operands where the layout puts them.
    SetRow(I::Mov, 1, "Mov", "{register} = {value}", A::Write, A::Read),
    SetRow(I::Swp, 2, "Swp", "{register} <-> {value}", A::Read_Write, A::Read_Write, Number_Format::Decimal, true),
    SetRow(I::Add, 3, "Add", "{register} += {value}", A::Read_Write, A::Read),
    SetRow(I::Sub, 4, "Sub", "{register} -= {value}", A::Read_Write, A::Read),
    SetRow(I::Mul, 5, "Mul", "{register} *= {value}", A::Read_Write, A::Read),
    SetRow(I::Div, 6, "Div", "{register} /= {value}", A::Read_Write, A::Read),
    SetRow(I::Mod, 7, "Mod", "{register} %= {value}", A::Read_Write, A::Read),
    SetRow(I::Rnd, 8, "Rnd", "{register} rnd {value}", A::Write, A::Read),
    SetRow(I::And, 9, "And", "{register} &= {value}", A::Read_Write, A::Read, Number_Format::Hex),
    SetRow(I::Or, 10, "Or", "{register} |= {value}", A::Read_Write, A::Read, Number_Format::Hex),
    SetRow(I::Xor, 11, "Xor", "{register} ^= {value}", A::Read_Write, A::Read, Number_Format::Hex),

    Row(I::Unknown, Group::Unknown, Slot::None, 0, "Unknown", "Unknown"),
}};

// InfoOf indexes Table by enum value, so every row must sit at the index of its own Id. The loop
// checks this at compile time, and the static_assert below turns a missing or misplaced row into a
// build error.
constexpr bool InEnumOrder()
{
    for (std::size_t N = 0; N < Table.size(); ++N)
        if (static_cast<std::size_t>(Table[N].Id) != N) return false;
    return true;
}
static_assert(InEnumOrder(), "the instruction table is in the order of the Instruction enum");

// The layouts by type and bit 60, from libdvdnav's decoder and printer:
//   type 0, and type 1 link: condition register byte 3 against bytes 4-5
//     (immediate) or byte 5 (register)
//   type 1 jump, type 2: condition register byte 6 against register byte 7
//   type 3: condition register byte 2 against bytes 6-7 or byte 7; the set
//     writes g[] in byte 3's low half from bytes 4-5 or byte 5
//   type 4: the set writes g[] in bits 51..48 from bytes 2-3 or byte 3, then
//     compares that register with bytes 4-5 or byte 5
//   types 5, 6, register value: the set reads byte 2; the condition compares
//     register byte 3 with bytes 4-5 or byte 5
//   types 5, 6, immediate value: the set reads bytes 2-3; the condition
//     compares register byte 4 with register byte 5
//   types 4..6: a link sub-instruction in bytes 6-7, always
constexpr Layout MakeLayout(Form F, Slot Set, Slot Branch, Field Left, Field Right_Immediate, Field Right_Register,
                            Field Destination = {}, Field Source = {})
{
    // MakeLayout copies the fields as given and derives the three flags from the form and slots.
    Layout L;
    L.Form = F;
    L.Set_Slot = Set;
    L.Branch_Slot = Branch;
    L.Compare_Left = Left;
    L.Compare_Right_Immediate = Right_Immediate;
    L.Compare_Right_Register = Right_Register;
    L.Set_Destination = Destination;
    L.Set_Source = Source;
    // The flag is true only where a set is followed by a Link branch, which happens for types 2
    // and 3 in both bit-60 variants.
    L.Branch_Optional = Set != Slot::None && Branch == Slot::Link;
    L.Condition_Or_Branch = L.Branch_Optional;
    // The flag is true for both type 1 entries: the Link form (bit 60 clear) and the Jump form
    // (bit 60 set).
    L.Direct_Selects_Jump = F == Form::Jump || F == Form::Link;
    return L;
}

// Byte n's top bit is 63 - 8 * n; for example, Byte2 covers bits 47..40 and Byte7 covers bits
// 7..0.
constexpr Field Byte2{47, 8}, Byte3{39, 8}, Byte4{31, 8}, Byte5{23, 8}, Byte6{15, 8}, Byte7{7, 8};
// Each two-byte field starts at its first byte's top bit, so Bytes45 covers bits 31..16.
constexpr Field Bytes23{47, 16}, Bytes45{31, 16}, Bytes67{15, 16};
// These are the same bits as Command_Bits. In types 4..6 they name the general register that the
// set writes, and type 4 also compares that register.
constexpr Field Command_Register{51, 4};

// Index: type * 2 + bit 60.
constexpr std::array<Layout, 16> Layouts{{
    MakeLayout(Form::Special, Slot::None, Slot::Special, Byte3, Bytes45, Byte5),
    MakeLayout(Form::Special, Slot::None, Slot::Special, Byte3, Bytes45, Byte5),
    MakeLayout(Form::Link, Slot::None, Slot::Link, Byte3, Bytes45, Byte5),
    MakeLayout(Form::Jump, Slot::None, Slot::Jump, Byte6, {}, Byte7),
    MakeLayout(Form::System_Set, Slot::System_Set, Slot::Link, Byte6, {}, Byte7),
    MakeLayout(Form::System_Set, Slot::System_Set, Slot::Link, Byte6, {}, Byte7),
    MakeLayout(Form::Set, Slot::Set, Slot::Link, Byte2, Bytes67, Byte7, {35, 4}, Byte5),
    MakeLayout(Form::Set, Slot::Set, Slot::Link, Byte2, Bytes67, Byte7, {35, 4}, Bytes45),
    MakeLayout(Form::Set_Compare_Link, Slot::Set, Slot::Link_Sub, Command_Register, Bytes45, Byte5, Command_Register,
               Byte3),
    MakeLayout(Form::Set_Compare_Link, Slot::Set, Slot::Link_Sub, Command_Register, Bytes45, Byte5, Command_Register,
               Bytes23),
    MakeLayout(Form::Compare_Set_Link, Slot::Set, Slot::Link_Sub, Byte3, Bytes45, Byte5, Command_Register, Byte2),
    MakeLayout(Form::Compare_Set_Link, Slot::Set, Slot::Link_Sub, Byte4, {}, Byte5, Command_Register, Bytes23),
    MakeLayout(Form::Compare_Set_Then_Link, Slot::Set, Slot::Link_Sub, Byte3, Bytes45, Byte5, Command_Register, Byte2),
    MakeLayout(Form::Compare_Set_Then_Link, Slot::Set, Slot::Link_Sub, Byte4, {}, Byte5, Command_Register, Bytes23),
    MakeLayout(Form::Unknown, Slot::None, Slot::None, {}, {}, {}),
    MakeLayout(Form::Unknown, Slot::None, Slot::None, {}, {}, {}),
}};

}  // namespace

// The span views the static table, so it stays valid for the whole program.
std::span<const InstructionInfo> InstructionTable() { return Table; }

// Id must be one of the enum's values, including Unknown, whose row is the last.
const InstructionInfo& InfoOf(Instruction Id) { return Table[static_cast<std::size_t>(Id)]; }

std::string_view NameOf(Instruction Id) { return InfoOf(Id).Name; }

Group GroupOf(Instruction Id) { return InfoOf(Id).Group; }

// The function scans in table order and returns the first row whose slot and code match and whose
// Domain is -1 or equal to Domain. For example, Slot Jump with Code 6 and Domain 2 gives JumpSS
// VTSM. Slot Link with Code 1 matches no row and returns nullptr, because the sub-links use Slot
// Link_Sub.
const InstructionInfo* FindInstruction(Slot Slot, std::uint32_t Code, std::uint32_t Domain)
{
    for (const InstructionInfo& Info : Table)
        if (Info.Slot == Slot && Info.Code == Code &&
            (Info.Domain < 0 || static_cast<std::uint32_t>(Info.Domain) == Domain))
            return &Info;
    // nullptr tells the caller that no row describes the field's value.
    return nullptr;
}

// Masking with & 7 keeps the index in the range 0..15 for any Type. For example, type 5 with bit
// 60 set gives index 11, which compares byte 4 with register byte 5 and has no immediate right
// side.
const Layout& LayoutOf(std::uint32_t Type, bool Direct) { return Layouts[(Type & 7) * 2 + (Direct ? 1 : 0)]; }

std::string_view CompareText(std::uint32_t Op)
{
    // Entry 0 is empty because compare operation 0 means the command has no condition.
    static constexpr std::array<std::string_view, 8> Texts{"", "&", "==", "!=", ">=", ">", "<=", "<"};
    // Masking with & 7 keeps any Op within the eight entries.
    return Texts[Op & 7];
}

std::string_view MenuName(std::uint32_t Menu_Type)
{
    // The entries after "chapter" are value-initialised to empty, so menu types 0, 1 and 8..15
    // have no name.
    static constexpr std::array<std::string_view, 16> Names{"", "", "title", "root", "subpicture", "audio",
                                                           "angle", "chapter"};
    // Masking with & 15 matches the 4-bit menu field and keeps the index inside the array.
    return Names[Menu_Type & 15];
}

}  // namespace navigation
