// The DVD-Video navigation commands: the 8-byte commands of program chains
// (pre, post and cell commands) and of menu buttons, as text and as meaning.
//
//   CommandText(Command)      one line of text; the grammar is in CommandText.h
//   AssembleCommand(Text)     the bytes back; throws CommandRefused ("column N:
//                             reason"), to which the caller adds where the
//                             text came from
//   Decode(Command)           the Meaning: instructions, condition, targets,
//                             registers read and written, unknown or not
//                             canonical (reserved bits set)
//   Restriction, Allowed      whether an instruction may appear in a domain
//                             (first play, VMGM menu, VTSM menu, title) and
//                             place (pre, post, cell, button)
//   InstructionTable()        the one table all of these read (Instructions.h)
//
// For every 8-byte value V, AssembleCommand(CommandText(V)) == V: a command
// with reserved bits set, or that no instruction describes, carries its bytes
// in its text as "[raw 16 hex digits]".
//
// The library depends on the standard library and structures/ only.
#pragma once

#include "Assembler.h"
#include "CommandText.h"
#include "Instructions.h"
#include "Meaning.h"
