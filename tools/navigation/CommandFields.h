// A command's fields, as the instruction table reads them from the 8 bytes
// and writes them back: the decoded form that the printer, the assembler and
// the meaning share. Inside the module only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Instructions.h"
#include "structures/Structure_Common.h"

namespace navigation {

// One operand's value. A register is held as its register byte (0x80 | n for
// s[n]); Present is false for a SetSTN stream that is not set.
struct Operand_Value {
    bool Present = true;
    bool Is_Register = false;
    std::uint16_t Value = 0;
    int Column = 0;             // where the text gave it, for the assembler's messages
};

struct Part {
    const InstructionInfo* Info = nullptr;   // nullptr: no such part
    std::array<Operand_Value, 3> Operands{}; // as the row's operands
};

struct Condition_Fields {
    std::uint32_t Op = 0;       // Compare_Op_Bits; 0: no condition
    Operand_Value Left, Right;  // Left is always a register
    int Column = 0;             // of "if", for the assembler's messages
};

struct Command_Fields {
    std::uint32_t Type = 0;     // Type_Bits
    Condition_Fields Condition;
    Part Set;                   // System_Set or Set rows
    Part Branch;                // Special, Link, Link_Sub or Jump rows
    bool Unknown = false;       // no row describes the command
    std::uint64_t Used = 0;     // the bits the fields take; the rest are reserved
};

std::uint64_t BitsOf(const VM_Command& Command);
VM_Command CommandOf(std::uint64_t Bits);

// The fields of Bits. A command that no row describes is Unknown.
Command_Fields ReadFields(std::uint64_t Bits);

// Bit 60 of the command Fields describe, and the layout it selects.
bool DirectOf(const Command_Fields& Fields);
const Layout& LayoutOf(const Command_Fields& Fields);

// The canonical bits of Fields (not Unknown), every value already in range
// and every part where its layout allows it (the assembler checks that).
std::uint64_t WriteFields(const Command_Fields& Fields);

// The register byte's text: g[n] or s[n].
std::string RegisterText(std::uint32_t Register_Byte);

}  // namespace navigation
