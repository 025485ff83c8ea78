// The DVD-Video virtual machine's instruction set as one table: every
// instruction, the field that selects it, its operands with their bit
// positions, and how it is written. The decoder (CommandFields), the printer
// (CommandText), the assembler and the meaning (Meaning) all read this table
// and nothing else, so they cannot disagree about an encoding.
//
// A command is 8 bytes, read here as one 64-bit big-endian number whose bits
// are numbered 63 (the first byte's top bit) down to 0 (the last byte's
// lowest), the way libdvdnav numbers them. Every command has the same head:
//
//   bits 63..61  command type 0..7
//   bit  60      type 1: jump (1) or link (0); types 2..6: the set's value is
//                an immediate (1) or a register (0)
//   bits 59..56  types 2..6: the set operation (system set for type 2)
//   bit  55      the compared value is an immediate (1) or a register (0)
//   bits 54..52  the compare operation: 0 none, 1 &, 2 ==, 3 !=, 4 >=, 5 >,
//                6 <=, 7 <
//   bits 51..48  types 0..3: the special, link or jump command; types 4..6:
//                the general register the set writes
//
// and the layout of the rest depends on the type (Layout below). A command
// holds up to three parts, acting in this order: a condition, a set (system
// set or general set) and a branch (special, link or jump).
//
// Field widths follow libdvdnav's decoder (decoder.c), which is what a player
// does with the bits; where that decoder is wrong by its own account (types 5
// and 6) they follow its printer (vmcmd.c), which dvdauthor's decompiler
// (dvduncompile.c) agrees with, as they do for SetNVTMR's chain number (15
// bits, where the decoder takes 8). SetAMXMD, which neither handles, is laid
// out as SetHL_BTN is, with its value in bytes 4 and 5. SetHL_BTN's immediate
// holds the button in its top 6 bits, as s[8] does; the 10 below are
// reserved. A register field of 8 bits
// holds a register byte: bit 7 set for a system register s[n], clear for a
// general register g[n], n in the low 7 bits as encoded (so g[16] and above,
// and s[24] and above, can be written and flagged). Bits that no field of the
// decoded command covers are reserved; a command with any of them set is not
// canonical (see CommandText.h).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace navigation {

// One instruction of the table. A command names one or two of them (a set
// and a branch); Unknown stands for a command that no row describes.
enum class Instruction : std::uint8_t {
    // special (type 0)
    Nop, Goto, Break, SetTmpPML,
    // link sub-instructions (type 1 with command 1, and the link of types 2..6)
    LinkNoLink, LinkTopC, LinkNextC, LinkPrevC, LinkTopPG, LinkNextPG, LinkPrevPG,
    LinkTopPGC, LinkNextPGC, LinkPrevPGC, LinkGoUpPGC, LinkTailPGC, RSM,
    // links with a number (type 1, and the link of types 2 and 3)
    LinkPGCN, LinkPTT, LinkPGN, LinkCN,
    // jump and call (type 1 with bit 60)
    Exit, JumpTT, JumpVTS_TT, JumpVTS_PTT,
    JumpSS_FP, JumpSS_VMGM_Menu, JumpSS_VTSM, JumpSS_VMGM_PGCN,
    CallSS_FP, CallSS_VMGM_Menu, CallSS_VTSM, CallSS_VMGM_PGCN,
    // system set (type 2)
    SetSTN, SetNVTMR, SetGPRMMD, SetAMXMD, SetHL_BTN,
    // general set (types 3..6)
    Mov, Swp, Add, Sub, Mul, Div, Mod, Rnd, And, Or, Xor,
    Unknown
};
inline constexpr int Instruction_Count = static_cast<int>(Instruction::Unknown) + 1;

enum class Group : std::uint8_t { Special, Link, Jump, System_Set, Set, Unknown };

// What a command is made of, by its type: the compound forms are types 4..6.
enum class Form : std::uint8_t {
    Special,                // type 0: [condition] special
    Link,                   // type 1: [condition] link
    Jump,                   // type 1 with bit 60: [condition] jump or call
    System_Set,             // type 2: condition then system set, or system set then link
    Set,                    // type 3: condition then set, or set then link
    Set_Compare_Link,       // type 4: set, then the link if the set register compares
    Compare_Set_Link,       // type 5: if the condition holds, set and link
    Compare_Set_Then_Link,  // type 6: if the condition holds, set; link in any case
    Unknown                 // type 7, or a command no row describes
};

// The instruction's name for messages and lists: "LinkPGCN", "JumpSS VTSM",
// "Mov", ...; "Unknown" for Unknown.
std::string_view NameOf(Instruction Id);
Group GroupOf(Instruction Id);

// --- The table's parts -------------------------------------------------------

// A run of bits of the command. Width 0: no field.
struct Field {
    std::uint8_t High = 0;    // 63..0
    std::uint8_t Width = 0;

    constexpr std::uint64_t Mask() const
    {
        return Width == 0 ? 0 : ((~std::uint64_t{0}) >> (64 - Width)) << (High + 1 - Width);
    }
    constexpr std::uint32_t Max() const { return static_cast<std::uint32_t>((std::uint64_t{1} << Width) - 1); }
    constexpr std::uint32_t Get(std::uint64_t Bits) const
    {
        return static_cast<std::uint32_t>((Bits & Mask()) >> (High + 1 - Width));
    }
    constexpr std::uint64_t Put(std::uint32_t Value) const
    {
        return Width == 0 ? 0 : (std::uint64_t{Value} << (High + 1 - Width)) & Mask();
    }
};

// The head of every command.
inline constexpr Field Type_Bits{63, 3};
inline constexpr Field Direct_Bit{60, 1};
inline constexpr Field Set_Op_Bits{59, 4};
inline constexpr Field Compare_Immediate_Bit{55, 1};
inline constexpr Field Compare_Op_Bits{54, 3};
inline constexpr Field Command_Bits{51, 4};
// The link sub-instruction, in the last byte.
inline constexpr Field Link_Sub_Bits{4, 5};
// JumpSS and CallSS: where they go (0 first play, 1 VMGM menu, 2 VTSM menu,
// 3 VMGM chain).
inline constexpr Field Jump_Domain_Bits{23, 2};

enum class Operand_Kind : std::uint8_t {
    Number,             // a decimal number in Bits
    Menu,               // a menu type in Bits: "title menu", ..., or "menu N"
    General_Register,   // g[0]..g[15] in a 4-bit field
    Value,              // an immediate in Bits, or with bit 60 clear a register in
                        // Register_Bits (4 bits: g[0]..g[15]; 8 bits: a register byte)
    Mode,               // SetGPRMMD's counter flag: "counter" or "register"
    Set_Destination,    // the general register a set writes: placed by the layout
    Set_Source          // the value a set uses: placed by the layout
};

enum class Access : std::uint8_t { None, Read, Write, Read_Write };
enum class Number_Format : std::uint8_t { Decimal, Hex };

// What a number of an instruction names, for the navigation graph and the
// checks. A target may be made of several operands (Target_Role).
enum class Target_Kind : std::uint8_t {
    None,
    Line,                  // Goto, SetTmpPML: a command of the same list, from 1
    Program_Chain,         // LinkPGCN: a chain of the current domain
    Part_Of_Title,         // LinkPTT: a part of the current title
    Program,               // LinkPGN: a program of the current chain
    Cell,                  // LinkCN: a cell of the current chain
    Button,                // the button highlighted (links, SetHL_BTN)
    Title,                 // JumpTT: a title of the disc
    VTS_Title,             // JumpVTS_TT: a title of the current title set
    VTS_Part_Of_Title,     // JumpVTS_PTT: Title and part (Number) in the current title set
    First_Play,            // JumpSS FP, CallSS FP
    VMGM_Menu,             // Number: the menu type
    VTSM_Menu,             // Number: the menu type; JumpSS also Title_Set and Title
    VMGM_Program_Chain,    // JumpSS VMGM (pgc N), CallSS VMGM (pgc N)
    Resume_Cell,           // CallSS: the cell RSM resumes at
    Timer_Program_Chain    // SetNVTMR: the chain played when the timer runs out
};
enum class Target_Role : std::uint8_t { Number, Title_Set, Title };

struct Operand {
    std::string_view Name;              // its placeholder {Name} in the row's text; empty: no operand
    Operand_Kind Kind = Operand_Kind::Number;
    Field Bits;                         // the field, for Value the immediate's
    Field Register_Bits;                // Value: the register's field
    Field Enable;                       // SetSTN: the flag that says this stream is set
    Number_Format Format = Number_Format::Decimal;
    bool Register_Only = false;         // Set_Source of Swp
    Access Destination_Access = Access::None;   // Set_Destination, General_Register
    Access Register_Access = Access::None;      // what is done with a register value
    Target_Kind Target = Target_Kind::None;     // what a number or immediate names
    Target_Role Role = Target_Role::Number;
    std::int8_t Sets_System_Register = -1;      // s[n] that the instruction sets through it
};

// Where in a command an instruction is selected.
enum class Slot : std::uint8_t {
    None,
    Special,      // Command_Bits of type 0
    Link,         // Command_Bits of type 1 and of the link of types 2 and 3
    Link_Sub,     // Link_Sub_Bits, under Command_Bits 1 or in types 4..6
    Jump,         // Command_Bits of type 1 with bit 60 (and Jump_Domain_Bits)
    System_Set,   // Set_Op_Bits of type 2
    Set           // Set_Op_Bits of types 3..6
};

struct InstructionInfo {
    Instruction Id = Instruction::Unknown;
    navigation::Group Group = navigation::Group::Unknown;
    navigation::Slot Slot = navigation::Slot::None;
    std::uint8_t Code = 0;          // the value of the slot's field
    std::int8_t Domain = -1;        // JumpSS, CallSS: Jump_Domain_Bits
    std::string_view Name;          // NameOf
    // How it is written: literal text, {Name} for an operand, and [ ... ] for a
    // part that is written only when its first operand is set (a button
    // other than 0, a SetSTN stream); the assembler takes it when its first
    // word or sign is there.
    std::string_view Text;
    Target_Kind Implied_Target = Target_Kind::None;   // JumpSS FP, CallSS FP
    std::int8_t Sets_System_Register = -1;            // SetTmpPML: s[13]
    std::array<Operand, 3> Operands{};
};

// Where a command type puts its condition, its set and its branch.
struct Layout {
    navigation::Form Form = navigation::Form::Unknown;
    Slot Set_Slot = Slot::None;             // System_Set or Set
    Slot Branch_Slot = Slot::None;          // Special, Link, Jump or Link_Sub
    bool Branch_Optional = false;           // types 2, 3: command 0 is no link
    bool Condition_Or_Branch = false;       // types 2, 3: a condition takes the link's bytes
    bool Direct_Selects_Jump = false;       // type 1
    Field Compare_Left;                     // a register (8 bits) or g[0]..g[15] (4 bits)
    Field Compare_Right_Immediate;          // width 0: the right side is a register only
    Field Compare_Right_Register;
    Field Set_Destination;                  // Set_Slot Set: g[0]..g[15]
    Field Set_Source;                       // Set_Slot Set: the immediate or register byte, as bit 60 says
};

std::span<const InstructionInfo> InstructionTable();
const InstructionInfo& InfoOf(Instruction Id);
// The row that Code (and for JumpSS/CallSS Domain) selects in Slot, or nullptr.
const InstructionInfo* FindInstruction(Slot Slot, std::uint32_t Code, std::uint32_t Domain);

// The layout of command type Type (0..7) with bit 60 as Direct.
const Layout& LayoutOf(std::uint32_t Type, bool Direct);

// The text of a compare operation 1..7: "&", "==", "!=", ">=", ">", "<=", "<".
std::string_view CompareText(std::uint32_t Op);

// The menu types of JumpSS and CallSS with a name ("title" for 2, ... "chapter"
// for 7); empty for the others.
std::string_view MenuName(std::uint32_t Menu_Type);

}  // namespace navigation
