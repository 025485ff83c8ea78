// Reading the text patterns of the instruction table.
#include "TextPatterns.h"

#include <array>
#include <stdexcept>
#include <string>

namespace navigation {

namespace {

// Returns the position of the operand called Name in Info.Operands; a pattern naming an operand
// the instruction lacks is an error in the table itself, so it throws logic_error rather than
// CommandRefused.
int OperandIndex(const InstructionInfo& Info, std::string_view Name)
{
    for (std::size_t N = 0; N < Info.Operands.size(); ++N)
        if (Info.Operands[N].Name == Name) return static_cast<int>(N);
    throw std::logic_error("pattern of " + std::string(Info.Name) + " names no operand " + std::string(Name));
}

Pattern_Piece PieceOf(Piece_Kind Kind, int Operand = -1)
{
    Pattern_Piece Piece;
    Piece.Kind = Kind;
    Piece.Operand = Operand;
    return Piece;
}

// Adjacent markers leave an empty stretch, which adds no piece. Tokenize always appends an End
// token; it is dropped so that Tokens holds only what the assembler must find in the text, with
// columns counted from the literal's own start.
void AddLiteral(std::vector<Pattern_Piece>& Pieces, std::string_view Text)
{
    if (Text.empty()) return;
    Pattern_Piece Piece;
    Piece.Text = Text;
    Piece.Tokens = Tokenize(Text);
    Piece.Tokens.pop_back();   // its End
    Pieces.push_back(std::move(Piece));
}

// The pieces of Info's pattern. An optional part is decided by the first
// operand inside it and taken by the assembler when its first literal token
// is there, so it must begin with a literal.
std::vector<Pattern_Piece> ReadPattern(const InstructionInfo& Info)
{
    // Each '{', '[' or ']' ends the literal before it. For "LinkPGN {program}[ (button {button})]"
    // the pieces are: literal "LinkPGN ", operand program, Optional_Begin, literal " (button ",
    // operand button, literal ")", Optional_End; the Optional_Begin gets End 6 and the button's
    // operand index.
    std::vector<Pattern_Piece> Pieces;
    const std::string_view Text = Info.Text;
    std::size_t Literal_Start = 0, Open = 0;
    for (std::size_t At = 0; At < Text.size(); ++At) {
        const char C = Text[At];
        if (C != '{' && C != '[' && C != ']') continue;
        AddLiteral(Pieces, Text.substr(Literal_Start, At - Literal_Start));
        if (C == '{') {
            const std::size_t Close = Text.find('}', At);
            Pieces.push_back(PieceOf(Piece_Kind::Operand, OperandIndex(Info, Text.substr(At + 1, Close - At - 1))));
            At = Close;
        } else if (C == '[') {
            // Only the latest '[' is remembered, so optional parts cannot be nested.
            Open = Pieces.size();
            Pieces.push_back(PieceOf(Piece_Kind::Optional_Begin));
        } else {
            Pieces.push_back(PieceOf(Piece_Kind::Optional_End));
            Pattern_Piece& Begin = Pieces[Open];
            Begin.End = Pieces.size() - 1;
            for (std::size_t N = Open + 1; N < Begin.End && Begin.Operand < 0; ++N)
                if (Pieces[N].Kind == Piece_Kind::Operand) Begin.Operand = Pieces[N].Operand;
            if (Begin.Operand < 0 || Pieces[Open + 1].Kind != Piece_Kind::Literal || Pieces[Open + 1].Tokens.empty())
                throw std::logic_error("optional part of " + std::string(Info.Name) + " must begin with a literal");
        }
        // For an operand At already stands on the '}', so the next literal starts after it.
        Literal_Start = At + 1;
    }
    AddLiteral(Pieces, Text.substr(Literal_Start));
    return Pieces;
}

std::array<std::vector<Pattern_Piece>, Instruction_Count> ReadPatterns()
{
    std::array<std::vector<Pattern_Piece>, Instruction_Count> Patterns;
    for (const InstructionInfo& Info : InstructionTable())
        Patterns[static_cast<std::size_t>(Info.Id)] = ReadPattern(Info);
    return Patterns;
}

}  // namespace

const std::vector<Pattern_Piece>& PatternOf(Instruction Id)
{
    // Built on the first call, with every instruction's pattern read at once, so a faulty pattern
    // anywhere throws on that first call; later calls only index by the instruction's number.
    static const std::array<std::vector<Pattern_Piece>, Instruction_Count> Patterns = ReadPatterns();
    return Patterns[static_cast<std::size_t>(Id)];
}

}  // namespace navigation
