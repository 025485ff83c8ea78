// The words, numbers, registers and signs of a command's text, for the
// assembler and for reading the instruction table's text patterns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace navigation {

enum class Token_Kind : std::uint8_t {
    Word,       // letters, digits and _, not starting with a digit
    Number,     // decimal, or 0x hex
    Register,   // g[n] or s[n]
    Sign,       // ( ) { } , ; : and the operators
    End         // after the last token
};

struct Token {
    Token_Kind Kind = Token_Kind::End;
    std::string_view Text;        // as written
    std::uint32_t Value = 0;      // Number, Register: the number (0xFFFFFFFF when larger)
    bool System = false;          // Register: s[n]
    int Column = 0;               // from 1
};

// The tokens of Text, ending with an End token. Column counts from
// First_Column. Throws CommandRefused at a character that starts no token.
std::vector<Token> Tokenize(std::string_view Text, int First_Column = 1);

// Whether A and B are the same word (in any case) or the same sign.
bool SameToken(const Token& A, const Token& B);

// How a token is named in a message: 'LinkPGCN', or "the end of the text";
// and text in the same quotes.
std::string Quoted(const Token& T);
std::string Quoted(std::string_view Text);

}  // namespace navigation
