// The instruction table's text patterns ("LinkPGN {program}[ (button
// {button})]"), read once into pieces that the printer writes out and the
// assembler matches against tokens.
#pragma once

#include <string_view>
#include <vector>

#include "Instructions.h"
#include "TextTokens.h"

namespace navigation {

enum class Piece_Kind : std::uint8_t { Literal, Operand, Optional_Begin, Optional_End };

struct Pattern_Piece {
    Piece_Kind Kind = Piece_Kind::Literal;
    std::string_view Text;          // Literal: written as it stands
    std::vector<Token> Tokens;      // Literal: what the assembler expects
    int Operand = -1;               // Operand: its index; Optional_Begin: the operand that decides
    std::size_t End = 0;            // Optional_Begin: the index of its Optional_End
};

const std::vector<Pattern_Piece>& PatternOf(Instruction Id);

}  // namespace navigation
