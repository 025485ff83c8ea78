// Splitting a command's text into tokens.
#include "TextTokens.h"

#include <array>

#include "Assembler.h"

namespace navigation {

namespace {

bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsHexDigit(char C) { return IsDigit(C) || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F'); }
bool IsWordStart(char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || C == '_'; }
bool IsWordChar(char C) { return IsWordStart(C) || IsDigit(C); }

int HexValue(char C)
{
    if (IsDigit(C)) return C - '0';
    // Only called after IsHexDigit, so OR-ing 0x20 just folds 'A' to 'F' into lower case: 'B'
    // becomes 'b', value 11.
    return (C | 0x20) - 'a' + 10;
}

// The longer signs first, so that "<->" is not read as "<" and "-".
constexpr std::array<std::string_view, 25> Signs{"<->", "==", "!=", ">=", "<=", "+=", "-=", "*=", "/=",
                                                 "%=",  "&=", "|=", "^=", "(",  ")",  "{",  "}",  ",",
                                                 ";",   ":",  "=",  ">",  "<",  "&",  "["};

class Scanner {
public:
    // Reads Text once from left to right; At is the cursor, and each token method moves it past
    // what it took before building the token.
    Scanner(std::string_view Text, int First_Column) : Text(Text), First_Column(First_Column) {}

    // Only spaces and tabs separate tokens. The End token's column is one past the last character:
    // for "ab" from column 1 it is 3.
    std::vector<Token> Run()
    {
        std::vector<Token> Tokens;
        while (true) {
            while (At < Text.size() && (Text[At] == ' ' || Text[At] == '\t')) ++At;
            if (At == Text.size()) break;
            Tokens.push_back(Next());
        }
        Token End;
        End.Column = ColumnOf(At);
        Tokens.push_back(End);
        return Tokens;
    }

private:
    std::string_view Text;
    int First_Column;
    std::size_t At = 0;

    // A column is the byte offset plus First_Column, so a tab counts as one column.
    int ColumnOf(std::size_t Offset) const { return First_Column + static_cast<int>(Offset); }

    [[noreturn]] void Refuse(std::size_t Offset, const std::string& Reason) const
    {
        throw CommandRefused(ColumnOf(Offset), Reason);
    }

    // The token's text is Text[Start, At), so this is called after At has moved past the token.
    Token Make(Token_Kind Kind, std::size_t Start, std::uint32_t Value = 0, bool System = false) const
    {
        return Token{.Kind = Kind, .Text = Text.substr(Start, At - Start), .Value = Value, .System = System,
                     .Column = ColumnOf(Start)};
    }

    Token Next()
    {
        const char C = Text[At];
        // A digit always starts a number, which is why a word may not begin with one.
        if (IsDigit(C)) return NumberToken();
        if (IsWordStart(C)) return WordToken();
        for (std::string_view Sign : Signs)
            if (Text.substr(At, Sign.size()) == Sign) {
                if (Sign == "[")
                    Refuse(At, "unexpected '[': a register is written g[n] or s[n], raw bytes [raw ...] at the end");
                const std::size_t Start = At;
                At += Sign.size();
                return Make(Token_Kind::Sign, Start);
            }
        Refuse(At, std::string("unexpected character '") + C + "'");
    }

    // Digits accumulate up to a cap, so that a long number is still out of range.
    static std::uint32_t Accumulate(std::uint64_t Value, int Base, int Digit)
    {
        // The sum is computed in 64 bits and capped at 0xFFFFFFFF; once capped, each further digit
        // caps it again, so "99999999999" yields 0xFFFFFFFF and still reads as out of range rather
        // than wrapping.
        const std::uint64_t Next = Value * static_cast<std::uint64_t>(Base) + static_cast<std::uint64_t>(Digit);
        return Next > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(Next);
    }

    Token NumberToken()
    {
        const std::size_t Start = At;
        std::uint32_t Value = 0;
        if (Text[At] == '0' && At + 1 < Text.size() && (Text[At + 1] == 'x' || Text[At + 1] == 'X')) {
            At += 2;
            if (At == Text.size() || !IsHexDigit(Text[At])) Refuse(Start, "'0x' needs hex digits after it");
            while (At < Text.size() && IsHexDigit(Text[At])) Value = Accumulate(Value, 16, HexValue(Text[At++]));
        } else {
            while (At < Text.size() && IsDigit(Text[At])) Value = Accumulate(Value, 10, Text[At++] - '0');
        }
        // A number running straight into letters is refused as a whole: "12ab" and "0x1g" both
        // give "'…' is not a number" at the number's first column.
        if (At < Text.size() && IsWordChar(Text[At])) {
            while (At < Text.size() && IsWordChar(Text[At])) ++At;
            Refuse(Start, Quoted(Text.substr(Start, At - Start)) + " is not a number");
        }
        return Make(Token_Kind::Number, Start, Value);
    }

    Token WordToken()
    {
        const std::size_t Start = At;
        while (At < Text.size() && IsWordChar(Text[At])) ++At;
        const std::string_view Word = Text.substr(Start, At - Start);
        const bool Register_Name = Word == "g" || Word == "s" || Word == "G" || Word == "S";
        // Only g, s, G or S directly followed by '[' begins a register; "g" alone, "gx[" or "g
        // [3]" stay a word, and in the last case the '[' is then refused.
        if (!Register_Name || At == Text.size() || Text[At] != '[') return Make(Token_Kind::Word, Start);
        ++At;
        std::uint32_t Value = 0;
        const std::size_t Digits = At;
        while (At < Text.size() && IsDigit(Text[At])) Value = Accumulate(Value, 10, Text[At++] - '0');
        // At least one decimal digit and a closing ']' are needed: "g[]", "g[0x3]" and "g[3" are
        // all refused at the register's first column.
        if (At == Digits || At == Text.size() || Text[At] != ']')
            Refuse(Start, "a register is written g[n] or s[n], n in decimal");
        ++At;
        return Make(Token_Kind::Register, Start, Value, Word == "s" || Word == "S");
    }
};

char Lower(char C) { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C | 0x20) : C; }

// Compares ASCII letters without regard to case; any other byte must match exactly.
bool SameWord(std::string_view A, std::string_view B)
{
    if (A.size() != B.size()) return false;
    for (std::size_t N = 0; N < A.size(); ++N)
        if (Lower(A[N]) != Lower(B[N])) return false;
    return true;
}

}  // namespace

std::vector<Token> Tokenize(std::string_view Text, int First_Column) { return Scanner(Text, First_Column).Run(); }

// Only words ignore case. Numbers and registers compare by their written text, not by Value, so
// "0x10" and "16" differ, as do "G[1]" and "g[1]".
bool SameToken(const Token& A, const Token& B)
{
    if (A.Kind != B.Kind) return false;
    if (A.Kind == Token_Kind::Word) return SameWord(A.Text, B.Text);
    return A.Text == B.Text;
}

std::string Quoted(std::string_view Text)
{
    std::string Out(1, '\'');
    Out.append(Text).push_back('\'');
    return Out;
}

std::string Quoted(const Token& T)
{
    // An End token has no text, so it is named in words.
    if (T.Kind == Token_Kind::End) return "the end of the text";
    return Quoted(T.Text);
}

}  // namespace navigation
