// A navigation command as one line of text, and the grammar of that text.
//
// The printer (CommandText) and the assembler (Assembler.h) follow the same
// grammar, and for every 8-byte value V, AssembleCommand(CommandText(V)) == V.
//
//   line        := hex16                         16 hex digits: the bytes themselves
//                | command [ raw ]
//   raw         := "[raw" hex16 "]"               16 hex digits, written in lower case
//   command     := "Unknown"                      (needs its raw)
//                | [ condition ] simple           type 0, type 1
//                | condition setting              types 2, 3
//                | setting [ ";" link ]           types 2, 3
//                | set ";" [ condition ] "{" sublink "}"          type 4
//                | [ condition ] "{" set ";" sublink "}"          type 5
//                | [ condition ] "{" set "}" sublink              type 6
//   condition   := "if" "(" register compare operand ")"
//   compare     := "==" | "!=" | ">=" | ">" | "<=" | "<" | "&"
//   operand     := register | number
//   register    := "g[" n "]" | "s[" n "]"       n decimal, 0..127 as encoded
//   number      := decimal | "0x" hex
//   simple      := special | link | jump
//   setting     := systemset | set
//
// Braces enclose what the condition of types 4..6 governs; those types write
// them even without a condition, since the type is part of the bytes. The
// instructions, with n a decimal number and v a register or a number:
//
//   special     Nop | Goto n | Break | SetTmpPML n, Goto n
//   sublink     LinkNoLink | LinkTopC | LinkNextC | LinkPrevC | LinkTopPG
//               | LinkNextPG | LinkPrevPG | LinkTopPGC | LinkNextPGC
//               | LinkPrevPGC | LinkGoUpPGC | LinkTailPGC | RSM,
//               each followed by " (button n)" when it highlights a button
//   link        sublink | LinkPGCN n | LinkPTT n [(button n)]
//               | LinkPGN n [(button n)] | LinkCN n [(button n)]
//   jump        Exit | JumpTT n | JumpVTS_TT n | JumpVTS_PTT n:n
//               | JumpSS FP | JumpSS VMGM (menu) | JumpSS VMGM (pgc n)
//               | JumpSS VTSM (vts n, title n, menu)
//               | CallSS FP (rsm_cell n) | CallSS VMGM (menu, rsm_cell n)
//               | CallSS VMGM (pgc n, rsm_cell n) | CallSS VTSM (menu, rsm_cell n)
//   menu        title menu | root menu | subpicture menu | audio menu
//               | angle menu | chapter menu | menu n     (menu types 2..7, or any 0..15)
//   systemset   SetSTN [audio v] [subpicture v] [angle v]
//               | SetNVTMR v (pgc n) | SetGPRMMD g[n] = v (counter|register)
//               | SetAMXMD v | SetHL_BTN v
//   set         g[n] = v | g[n] <-> g[n] | g[n] += v | g[n] -= v | g[n] *= v
//               | g[n] /= v | g[n] %= v | g[n] rnd v | g[n] &= v | g[n] |= v
//               | g[n] ^= v
//
// Words and register letters may be in any case; spaces go anywhere between
// tokens. Targets are decimal. Immediate values are decimal, except the
// operands of bit operations (&=, |=, ^=, the & compare) and SetAMXMD's mixing
// flags, which are printed in 0x hex; both forms assemble everywhere. Two
// values are not plain numbers: SetHL_BTN's immediate is the button number
// (SetHL_BTN 2 sets s[8] to 2048), and a SetSTN immediate is the stream
// number with the subpicture's display flag 64 added.
//
// A command whose reserved bits are not all zero, or that no instruction
// describes, is printed with its bytes: "if (g[1] == 2) LinkPGN 3 [raw
// 00a1000100020003]", "Unknown [raw e000000000000000]". The assembler takes
// the raw bytes when the text before them says what they say (the same
// command, reserved bits aside) and refuses the line otherwise, so that
// editing the text without the bytes is an error. A canonical command is
// printed without [raw ...].
#pragma once

#include <string>

#include "structures/Structure_Common.h"

namespace navigation {

// The one-line text of Command.
std::string CommandText(const VM_Command& Command);

}  // namespace navigation
