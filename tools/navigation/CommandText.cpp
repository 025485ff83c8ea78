// Printing a command's fields as one line of text.
#include "CommandText.h"

#include <algorithm>

#include "CommandFields.h"
#include "TextPatterns.h"

namespace navigation {

namespace {

std::string HexDigits(std::uint64_t Value, int Digits)
{
    // Fixed width, filled from the last digit while shifting right 4 bits. HexDigits(0xa1, 4)
    // gives "00a1"; a value too wide keeps only its low digits.
    static constexpr char Hex[] = "0123456789abcdef";
    std::string Text(static_cast<std::size_t>(Digits), '0');
    for (int N = Digits - 1; N >= 0; --N, Value >>= 4) Text[static_cast<std::size_t>(N)] = Hex[Value & 15];
    return Text;
}

std::string ImmediateText(std::uint32_t Value, Number_Format Format)
{
    if (Format == Number_Format::Decimal) return std::to_string(Value);
    std::string Digits = HexDigits(Value, 8);
    // Strips leading zeros but keeps at least one digit. For 0, find_first_not_of gives npos, min
    // caps the erase at 7 characters, and the result is "0x0"; 0x1f prints "0x1f".
    Digits.erase(0, std::min(Digits.find_first_not_of('0'), Digits.size() - 1));
    return "0x" + Digits;
}

std::string ValueText(const Operand_Value& V, Number_Format Format)
{
    return V.Is_Register ? RegisterText(V.Value) : ImmediateText(V.Value, Format);
}

std::string OperandText(const Operand& O, const Operand_Value& V)
{
    switch (O.Kind) {
    case Operand_Kind::Menu: {
        const std::string_view Name = MenuName(V.Value);
        // A named menu prints as "title menu"; a code without a name falls back to "menu n".
        return Name.empty() ? "menu " + std::to_string(V.Value) : std::string(Name) + " menu";
    }
    case Operand_Kind::General_Register:
    case Operand_Kind::Set_Destination:
        return RegisterText(V.Value);
    case Operand_Kind::Value:
    case Operand_Kind::Set_Source:
        return ValueText(V, O.Format);
    case Operand_Kind::Mode:
        return V.Value != 0 ? "counter" : "register";
    case Operand_Kind::Number:
        break;
    }
    return std::to_string(V.Value);
}

// Whether an optional part is written: a SetSTN stream that is set, a button
// other than 0.
bool Shown(const Operand& O, const Operand_Value& V)
{
    // Button 0 means no button, so it is left out.
    return V.Present && (O.Kind != Operand_Kind::Number || V.Value != 0);
}

std::string PartText(const Part& Part)
{
    std::string Text;
    const std::vector<Pattern_Piece>& Pieces = PatternOf(Part.Info->Id);
    for (std::size_t N = 0; N < Pieces.size(); ++N) {
        const Pattern_Piece& Piece = Pieces[N];
        const auto Operand = static_cast<std::size_t>(Piece.Operand);
        switch (Piece.Kind) {
        case Piece_Kind::Literal:
            Text += Piece.Text;
            break;
        case Piece_Kind::Operand:
            Text += OperandText(Part.Info->Operands[Operand], Part.Operands[Operand]);
            break;
        case Piece_Kind::Optional_Begin:
            // Setting N to the piece's End skips the hidden pieces, and the loop's ++N resumes
            // printing past it.
            if (!Shown(Part.Info->Operands[Operand], Part.Operands[Operand])) N = Piece.End;
            break;
        case Piece_Kind::Optional_End:
            break;
        }
    }
    return Text;
}

std::string ConditionText(const Condition_Fields& C)
{
    // Op 1 prints its immediate in 0x hex; every other compare prints decimal.
    const Number_Format Format = C.Op == 1 ? Number_Format::Hex : Number_Format::Decimal;
    return "if (" + RegisterText(C.Left.Value) + " " + std::string(CompareText(C.Op)) + " " +
           ValueText(C.Right, Format) + ") ";
}

std::string BodyText(const Command_Fields& F)
{
    if (F.Unknown) return "Unknown";
    const std::string Condition = F.Condition.Op != 0 ? ConditionText(F.Condition) : "";
    switch (F.Type) {
    case 0:
    case 1:
        return Condition + PartText(F.Branch);
    case 2:
    case 3:
        if (F.Branch.Info == nullptr) return Condition + PartText(F.Set);
        // When a type 2 or 3 command has a branch, its text carries no condition.
        return PartText(F.Set) + "; " + PartText(F.Branch);
    case 4:
        // Types 4 to 6 always write braces, even when the condition is empty, because the brace
        // placement is what tells the assembler the type.
        return PartText(F.Set) + "; " + Condition + "{ " + PartText(F.Branch) + " }";
    case 5:
        return Condition + "{ " + PartText(F.Set) + "; " + PartText(F.Branch) + " }";
    default:
        return Condition + "{ " + PartText(F.Set) + " } " + PartText(F.Branch);
    }
}

}  // namespace

std::string CommandText(const VM_Command& Command)
{
    const std::uint64_t Bits = BitsOf(Command);
    const Command_Fields Fields = ReadFields(Bits);
    std::string Text = BodyText(Fields);
    // Appends the bytes when no row describes the command, or when any set bit was never taken by
    // a field, so that the assembler can rebuild the exact value.
    if (Fields.Unknown || (Bits & ~Fields.Used) != 0) Text += " [raw " + HexDigits(Bits, 16) + "]";
    return Text;
}

}  // namespace navigation
