// What a command does, for the checks and the navigation graph: the
// instructions it is made of, the targets it names, the registers it reads
// and writes; and where each instruction may appear.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Instructions.h"
#include "structures/Structure_Common.h"

namespace navigation {

// A register as encoded: a register byte of 8 bits holds numbers up to 127,
// so g[16] and above and s[24] and above can appear (and are faults).
struct Register {
    bool System = false;       // s[n]; else g[n]
    std::uint8_t Number = 0;

    bool operator==(const Register&) const = default;
};

// A place a command names. Number is the target's own number (a line, chain,
// part, program, cell, button, title, menu type or resume cell); a JumpSS
// into a title set's menus adds Title_Set and Title (its VTS title number,
// libdvdnav's data2), JumpVTS_PTT adds Title (its part is the Number).
struct Target {
    Target_Kind Kind = Target_Kind::None;
    int Number = 0;
    int Title_Set = 0;
    int Title = 0;

    bool operator==(const Target&) const = default;
};

struct Meaning {
    navigation::Form Form = navigation::Form::Unknown;
    // In the order they act: the set (if any), then the branch (if any).
    // {Unknown} for a command that no instruction describes.
    std::vector<Instruction> Instructions;
    bool Has_Condition = false;
    // A condition decides whether the branch is taken (types 0, 1, 4, 5 with a
    // condition); false when the branch is taken in any case.
    bool Branch_Conditional = false;
    // Targets, in the order of the command's text. A link's button is a
    // target only when not 0 (0 keeps the highlight). JumpSS FP and CallSS FP
    // name First_Play.
    std::vector<Target> Targets;
    // Each register once: the condition's first, then the set's, then the
    // branch's. Writes include the system registers an instruction sets by
    // itself: s[1], s[2], s[3] (SetSTN), s[8] (SetHL_BTN, a link with a
    // button), s[9], s[10] (SetNVTMR), s[11] (SetAMXMD), s[13] (SetTmpPML).
    std::vector<Register> Reads, Writes;
    bool Unknown = false;
    // The reserved bits that are set; 0 for a canonical command.
    std::uint64_t Reserved_Bits = 0;
};

Meaning Decode(const VM_Command& Command);

// Where a command runs: the domain of its program chain...
enum class Domain : std::uint8_t { First_Play, VMGM_Menu, VTSM_Menu, Title };
// ...and which of the chain's commands it is.
enum class Place : std::uint8_t { Pre, Post, Cell, Button };

// Empty when Id may appear in Place of a chain in Domain; else why not, one
// sentence. Unknown is allowed nowhere.
std::string Restriction(Instruction Id, Domain In, Place Where);
bool Allowed(Instruction Id, Domain In, Place Where);
// Every instruction of the command is allowed there.
bool Allowed(const Meaning& Of, Domain In, Place Where);

}  // namespace navigation
