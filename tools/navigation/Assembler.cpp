// Assembling a line of command text: the grammar of CommandText.h, matched
// against the instruction table's patterns.
#include "Assembler.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "CommandFields.h"
#include "CommandText.h"
#include "TextPatterns.h"
#include "TextParts.h"
#include "TextTokens.h"

namespace navigation {

// The column and the reason are kept separately, while the message joins them as "column N:
// reason".
CommandRefused::CommandRefused(int Column, const std::string& Reason)
    : std::runtime_error("column " + std::to_string(Column) + ": " + Reason), At(Column), Why(Reason)
{
}

namespace {

// Where a pattern stopped matching, and what it wanted there: a token or kind
// of operand (merged with what other patterns wanted at the same place), or
// a whole reason (a number out of range).
struct Mismatch {
    // The index of the token where matching stopped; PartOf keeps only the mismatches with the
    // greatest index.
    std::size_t Index = 0;
    std::string Expected;
    // When set, the reason is reported as it stands instead of the merged list of what was
    // expected.
    std::string Reason;
};

Mismatch ExpectedAt(std::size_t Index, std::string Expected)
{
    Mismatch M;
    M.Index = Index;
    M.Expected = std::move(Expected);
    return M;
}

Mismatch ReasonAt(std::size_t Index, std::string Reason)
{
    Mismatch M;
    M.Index = Index;
    M.Reason = std::move(Reason);
    return M;
}

// Used wherever only a Link_Sub instruction may follow: inside braces and after a set-compare.
constexpr std::string_view Sub_Link_Wanted = "a link without a number (LinkNoLink ... LinkTailPGC, RSM)";

class Parser {
public:
    explicit Parser(std::vector<Token> Tokens) : Tokens(std::move(Tokens)) {}

    // A leading condition is read first, then one of three forms: a braced set with a link (types
    // 5 and 6), a set that may be followed by a link (types 2, 3 and 4), or a lone special, link
    // or jump instruction.
    Command_Fields Command()
    {
        Command_Fields F;
        std::optional<Condition_Fields> Condition = ConditionIfAny();
        if (AtSign("{")) {
            BracedSetAndLink(F);
        } else {
            const Part P = PartOf({Slot::Special, Slot::Link, Slot::Link_Sub, Slot::Jump, Slot::System_Set, Slot::Set},
                                  "an instruction");
            if (P.Info->Slot == Slot::System_Set || P.Info->Slot == Slot::Set)
                SetAndLink(F, P, Condition);
            else {
                // Special instructions are type 0, and links and jumps are all type 1.
                F.Type = P.Info->Slot == Slot::Special ? 0 : 1;
                F.Branch = P;
            }
        }
        // For type 4, SetAndLink replaces Condition with the one after ';', so the condition is
        // stored only after the form has been read.
        if (Condition) F.Condition = *Condition;
        // A token left after a complete form is refused here instead of being ignored.
        if (Peek().Kind != Token_Kind::End) Refuse(Peek(), "expected the end of the command, found " + Quoted(Peek()));
        // Layout rules are checked once the whole command has been read, and each error points to
        // the column of the operand concerned.
        CheckForm(F);
        return F;
    }

private:
    std::vector<Token> Tokens;
    std::size_t At = 0;

    // Clamped to the last token, so reading ahead past the end keeps returning that token.
    const Token& Peek(std::size_t Ahead = 0) const { return Tokens[std::min(At + Ahead, Tokens.size() - 1)]; }
    const Token& Take()
    {
        const Token& T = Tokens[At];
        // At never moves past the last token, so repeated calls at the end keep returning it.
        if (At + 1 < Tokens.size()) ++At;
        return T;
    }
    bool AtSign(std::string_view Sign) const { return Peek().Kind == Token_Kind::Sign && Peek().Text == Sign; }
    bool AtWord(std::string_view Word, std::size_t Ahead = 0) const
    {
        return SameToken(Peek(Ahead), Token{.Kind = Token_Kind::Word, .Text = Word});
    }

    [[noreturn]] static void Refuse(const Token& T, const std::string& Reason)
    {
        throw CommandRefused(T.Column, Reason);
    }
    [[noreturn]] static void Refuse(int Column, const std::string& Reason) { throw CommandRefused(Column, Reason); }

    void Expect(std::string_view Sign, std::string_view Where)
    {
        if (!AtSign(Sign))
            Refuse(Peek(), "expected '" + std::string(Sign) + "' " + std::string(Where) + ", found " + Quoted(Peek()));
        Take();
    }

    // --- The command forms --------------------------------------------------

    // Types 5 and 6: { set; link } or { set } link.
    void BracedSetAndLink(Command_Fields& F)
    {
        // Consumes the '{'.
        Take();
        F.Set = PartOf({Slot::Set}, "a set of a general register (g[n] = ..., g[n] += ..., ...)");
        // ';' after the set means { set; link } (type 5), and '}' means { set } link, with the
        // link outside the braces (type 6).
        if (AtSign(";")) {
            Take();
            F.Branch = PartOf({Slot::Link_Sub}, Sub_Link_Wanted);
            Expect("}", "after the link");
            F.Type = 5;
        } else {
            Expect("}", "or ';' after the set");
            F.Branch = PartOf({Slot::Link_Sub}, Sub_Link_Wanted);
            F.Type = 6;
        }
    }

    // Types 2, 3 and 4: a set, and after ';' a link or a braced link.
    void SetAndLink(Command_Fields& F, const Part& Set, std::optional<Condition_Fields>& Condition)
    {
        F.Type = Set.Info->Slot == Slot::System_Set ? 2 : 3;
        F.Set = Set;
        if (!AtSign(";")) return;
        // A set under a condition cannot also take a link in this form; the message points to the
        // two braced forms that carry both.
        if (Condition)
            Refuse(Peek(), "a set with a condition cannot link as well: write if (...) { set; link } "
                           "or if (...) { set } link");
        Take();
        // Only a general set (type 3) can become set-compare-link. After a system set, 'if' or '{'
        // is left to the plain link match below.
        if (F.Type == 3 && (AtWord("if") || AtSign("{"))) {
            F.Type = 4;
            Condition = ConditionIfAny();
            Expect("{", "before the link of a set-compare-link command");
            F.Branch = PartOf({Slot::Link_Sub}, Sub_Link_Wanted);
            Expect("}", "after the link");
            return;
        }
        // Types 2 and 3 take either a plain link or a link without a number after ';'.
        F.Branch = PartOf({Slot::Link, Slot::Link_Sub}, "a link");
    }

    // --- Conditions -----------------------------------------------------------

    std::uint16_t RegisterByte(const Token& T, std::string_view What)
    {
        if (T.Kind != Token_Kind::Register)
            Refuse(T, "expected a register for " + std::string(What) + ", found " + Quoted(T));
        if (T.Value > 127) Refuse(T, "register " + std::string(T.Text) + " does not exist: registers go up to 127");
        // A system register sets bit 7 of the byte, so system register 2 becomes 0x82.
        return static_cast<std::uint16_t>(T.System ? 0x80 | T.Value : T.Value);
    }

    std::optional<Condition_Fields> ConditionIfAny()
    {
        if (!AtWord("if")) return std::nullopt;
        Condition_Fields C;
        C.Column = Take().Column;
        Expect("(", "after 'if'");
        C.Left = Operand_Value{.Is_Register = true, .Value = RegisterByte(Peek(), "the left side of the condition"),
                               .Column = Peek().Column};
        Take();
        // The seven comparison signs are tried by their code, 1 to 7, stopping at the first that
        // matches the token.
        for (std::uint32_t Op = 1; Op <= 7 && C.Op == 0; ++Op)
            if (AtSign(CompareText(Op))) C.Op = Op;
        if (C.Op == 0) Refuse(Peek(), "expected a comparison (==, !=, >=, >, <=, <, &), found " + Quoted(Peek()));
        Take();
        const Token& Right = Peek();
        C.Right.Column = Right.Column;
        // The right side is a number from 0 to 65535 or a register; any other token is refused by
        // RegisterByte.
        if (Right.Kind == Token_Kind::Number) {
            if (Right.Value > 0xFFFF)
                Refuse(Right, std::string(Right.Text) + " is out of range: values go from 0 to 65535");
            C.Right.Value = static_cast<std::uint16_t>(Right.Value);
        } else {
            C.Right.Is_Register = true;
            C.Right.Value = RegisterByte(Right, "the right side of the condition");
        }
        Take();
        Expect(")", "after the condition");
        return C;
    }

    // --- Instructions -----------------------------------------------------------

    Part PartOf(std::initializer_list<Slot> Slots, std::string_view Wanted)
    {
        // Every table instruction in one of Slots is tried from Start again, and the first full
        // match wins, so the table's order decides between patterns that both fit.
        const std::size_t Start = At;
        std::vector<Mismatch> Furthest;
        for (const InstructionInfo& Info : InstructionTable()) {
            if (std::find(Slots.begin(), Slots.end(), Info.Slot) == Slots.end()) continue;
            At = Start;
            Part P;
            P.Info = &Info;
            std::optional<Mismatch> M = Match(Info, P);
            if (!M) return P;
            // Only the attempts that got furthest are kept: a mismatch further on replaces the
            // list, and one at the same index joins it.
            if (Furthest.empty() || M->Index > Furthest.front().Index) Furthest.clear();
            if (Furthest.empty() || M->Index == Furthest.front().Index) Furthest.push_back(*M);
        }
        // At moves to where the furthest attempt stopped, so the error names that token.
        At = Furthest.front().Index;
        const Token& T = Peek();
        for (const Mismatch& M : Furthest)
            if (!M.Reason.empty()) Refuse(T, M.Reason);
        // When no attempt got past the first token, the caller's Wanted phrase describes the slot
        // as a whole.
        if (At == Start) Refuse(T, "expected " + std::string(Wanted) + ", found " + Quoted(T));
        std::vector<std::string> Expected;
        for (const Mismatch& M : Furthest)
            if (std::find(Expected.begin(), Expected.end(), M.Expected) == Expected.end())
                Expected.push_back(M.Expected);
        // Otherwise the distinct expectations are joined with " or ", so two of them, A and B,
        // read "expected A or B, found ...".
        Refuse(T, "expected " + quoril_describe::JoinList(Expected, " or ") + ", found " + Quoted(T));
    }

    std::optional<Mismatch> Match(const InstructionInfo& Info, Part& P)
    {
        // The pattern's pieces are walked in order, consuming tokens, and the first piece that
        // fails returns where it failed.
        const std::vector<Pattern_Piece>& Pieces = PatternOf(Info.Id);
        for (std::size_t N = 0; N < Pieces.size(); ++N) {
            const Pattern_Piece& Piece = Pieces[N];
            const auto Operand = static_cast<std::size_t>(Piece.Operand);
            switch (Piece.Kind) {
            case Piece_Kind::Literal:
                for (const Token& Want : Piece.Tokens) {
                    if (!SameToken(Peek(), Want)) return ExpectedAt(At, Quoted(Want.Text));
                    Take();
                }
                break;
            case Piece_Kind::Operand:
                if (auto M = MatchOperand(Info, Info.Operands[Operand], P.Operands[Operand])) return M;
                break;
            case Piece_Kind::Optional_Begin:
                // An optional group is entered only when the next token equals the first token of
                // the piece after Optional_Begin. Otherwise the operand is marked absent and N
                // jumps to Piece.End, so the loop's ++N resumes after the group.
                if (!SameToken(Peek(), Pieces[N + 1].Tokens.front())) {
                    P.Operands[Operand].Present = false;
                    N = Piece.End;
                }
                break;
            case Piece_Kind::Optional_End:
                break;
            }
        }
        return std::nullopt;
    }

    Mismatch Wanted(std::string Expected) const { return ExpectedAt(At, std::move(Expected)); }

    Mismatch OutOfRange(const InstructionInfo& Info, const Operand& O, const Token& T, std::uint32_t Max) const
    {
        // An out-of-range number is a Reason, so it is reported word for word instead of being
        // merged with other expectations.
        return ReasonAt(At, std::string(Info.Name) + ": " + std::string(O.Name) + " " + std::string(T.Text) +
                                " is out of range (0 to " + std::to_string(Max) + ")");
    }

    // A register for an operand: Width 4 takes g[0]..g[15], Width 8 any
    // register byte.
    std::optional<Mismatch> MatchRegister(const InstructionInfo& Info, const Operand& O, int Width, Operand_Value& V)
    {
        const Token& T = Peek();
        if (T.Kind != Token_Kind::Register)
            return Wanted(Width == 4 ? "a general register g[0] to g[15]" : "a register");
        // The token is a register here, so a system register or g[16] and up gets a specific
        // reason instead of a bare expectation.
        if (Width == 4 && (T.System || T.Value > 15))
            return ReasonAt(At, std::string(Info.Name) + ": the " + std::string(O.Name) +
                                    " here is a general register g[0] to g[15], not " + std::string(T.Text));
        if (T.Value > 127)
            return ReasonAt(At, "register " + std::string(T.Text) + " does not exist: registers go up to 127");
        V.Is_Register = true;
        V.Value = static_cast<std::uint16_t>(T.System ? 0x80 | T.Value : T.Value);
        Take();
        return std::nullopt;
    }

    std::optional<Mismatch> MatchNumber(const InstructionInfo& Info, const Operand& O, std::uint32_t Max,
                                        Operand_Value& V)
    {
        const Token& T = Peek();
        if (T.Kind != Token_Kind::Number) return Wanted("the " + std::string(O.Name) + " number");
        if (T.Value > Max) return OutOfRange(Info, O, T, Max);
        V.Value = static_cast<std::uint16_t>(T.Value);
        Take();
        return std::nullopt;
    }

    std::optional<Mismatch> MatchMenu(const InstructionInfo& Info, const Operand& O, Operand_Value& V)
    {
        // "menu n" takes a menu number up to the field's maximum; otherwise a named menu is two
        // words, such as "root menu".
        if (AtWord("menu") && Peek(1).Kind == Token_Kind::Number) {
            Take();
            return MatchNumber(Info, O, O.Bits.Max(), V);
        }
        // Menu types whose MenuName is empty cannot be written by name, only as "menu n".
        for (std::uint32_t Type = 0; Type <= O.Bits.Max(); ++Type) {
            const std::string_view Name = MenuName(Type);
            if (!Name.empty() && AtWord(Name) && AtWord("menu", 1)) {
                V.Value = static_cast<std::uint16_t>(Type);
                Take();
                Take();
                return std::nullopt;
            }
        }
        return Wanted("a menu (title menu, root menu, subpicture menu, audio menu, angle menu, chapter menu, menu n)");
    }

    std::optional<Mismatch> MatchValue(const InstructionInfo& Info, const Operand& O, Field Immediate,
                                       int Register_Width, Operand_Value& V)
    {
        // A register is accepted even for a Register_Only operand; only a number is refused there.
        if (Peek().Kind == Token_Kind::Register) return MatchRegister(Info, O, Register_Width, V);
        if (Peek().Kind != Token_Kind::Number) return Wanted("a number or a register");
        if (O.Register_Only)
            return ReasonAt(At, std::string(Info.Name) + " exchanges two registers: write a register, not " +
                                    Quoted(Peek()));
        return MatchNumber(Info, O, Immediate.Max(), V);
    }

    std::optional<Mismatch> MatchOperand(const InstructionInfo& Info, const Operand& O, Operand_Value& V)
    {
        V.Column = Peek().Column;
        switch (O.Kind) {
        case Operand_Kind::Number:
            return MatchNumber(Info, O, O.Bits.Max(), V);
        case Operand_Kind::Menu:
            return MatchMenu(Info, O, V);
        case Operand_Kind::General_Register:
        case Operand_Kind::Set_Destination:
            return MatchRegister(Info, O, 4, V);
        case Operand_Kind::Value:
            return MatchValue(Info, O, O.Bits, O.Register_Bits.Width, V);
        case Operand_Kind::Set_Source:
            // A set's source may be any register byte, not only g[0] to g[15].
            return MatchValue(Info, O, Field{15, 16}, 8, V);
        case Operand_Kind::Mode:
            if (AtWord("counter") || AtWord("register")) {
                // "counter" gives 1 and "register" gives 0.
                V.Value = AtWord("counter") ? 1 : 0;
                Take();
                return std::nullopt;
            }
            return Wanted("'counter' or 'register'");
        }
        // Reached only for an operand kind not handled above.
        return Wanted("an operand");
    }

    // --- What the layout allows ---------------------------------------------

    static std::string RegisterOnlyReason(const Command_Fields& F)
    {
        switch (F.Type) {
        case 1:
            return "a jump or call compares two registers: write a register, not a number";
        case 2:
            return "a system set compares two registers: write a register, not a number";
        default:
            return "with an immediate value to set, the condition compares two registers: write a register, "
                   "not a number";
        }
    }

    static void CheckForm(const Command_Fields& F)
    {
        const Layout& L = LayoutOf(F);
        const Condition_Fields& C = F.Condition;
        if (C.Op != 0) {
            // A Compare_Right_Immediate width of 0 means the layout has no room for an immediate
            // right side, so the number is refused at its column.
            if (!C.Right.Is_Register && L.Compare_Right_Immediate.Width == 0)
                Refuse(C.Right.Column, RegisterOnlyReason(F));
            // In set-compare-link the compared register must be the one the set writes, which is
            // the set's first operand.
            if (L.Form == Form::Set_Compare_Link && C.Left.Value != F.Set.Operands[0].Value)
                Refuse(C.Left.Column, "a set-compare-link command compares the register it sets: write " +
                                          RegisterText(F.Set.Operands[0].Value));
        }
        if (F.Set.Info != nullptr && F.Set.Info->Id == Instruction::SetSTN) CheckStreamForms(F.Set);
    }

    // SetSTN's streams share bit 60: all immediate or all registers.
    static void CheckStreamForms(const Part& Set)
    {
        // The first present stream fixes the form, and any later present stream of the other form
        // is refused at its column; absent streams are skipped.
        const Operand_Value* First = nullptr;
        for (const Operand_Value& V : Set.Operands) {
            if (!V.Present) continue;
            if (First == nullptr)
                First = &V;
            else if (V.Is_Register != First->Is_Register)
                Refuse(V.Column, "SetSTN sets its streams all from registers or all from numbers, not both");
        }
    }
};

bool IsHexDigit(char C) { return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F'); }

std::optional<std::uint64_t> HexBits(std::string_view Text)
{
    // Exactly 16 hex digits, 64 bits; anything else, a 0x prefix included, is not taken as raw
    // bits.
    if (Text.size() != 16 || !std::all_of(Text.begin(), Text.end(), IsHexDigit)) return std::nullopt;
    std::uint64_t Bits = 0;
    // C | 0x20 makes A-F lower case, so both cases give 10 to 15.
    for (char C : Text) Bits = (Bits << 4) | static_cast<std::uint64_t>(C <= '9' ? C - '0' : (C | 0x20) - 'a' + 10);
    return Bits;
}

bool IsSpace(char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\n'; }

std::string_view TrimRight(std::string_view Text)
{
    while (!Text.empty() && IsSpace(Text.back())) Text.remove_suffix(1);
    return Text;
}

// What a raw value's text says, without the raw bytes.
std::string SaidBy(std::uint64_t Bits)
{
    // Everything from the first " [raw " on is cut off, when the text has one.
    std::string Text = CommandText(CommandOf(Bits));
    const std::size_t Raw = Text.find(" [raw ");
    return Raw == std::string::npos ? Text : Text.substr(0, Raw);
}

struct Raw_Suffix {
    std::uint64_t Bits = 0;
    int Column = 0;
};

// Splits "[raw ...]" off the end of Line (which starts at column First).
std::optional<Raw_Suffix> SplitRaw(std::string_view& Line, int First)
{
    // rfind takes the last "[raw", so only a suffix is split off, and the column is that of its
    // '['.
    const std::size_t At = Line.rfind("[raw");
    if (At == std::string_view::npos) return std::nullopt;
    Raw_Suffix Raw;
    Raw.Column = First + static_cast<int>(At);
    std::string_view Inside = TrimRight(Line.substr(At + 4));
    const bool Closed = !Inside.empty() && Inside.back() == ']';
    if (Closed) Inside = TrimRight(Inside.substr(0, Inside.size() - 1));
    while (!Inside.empty() && IsSpace(Inside.front())) Inside.remove_prefix(1);
    const std::optional<std::uint64_t> Bits = HexBits(Inside);
    // "[raw" must be followed by whitespace, then 16 hex digits and a closing ']', with spaces
    // allowed around them; "[rawX" or a missing ']' is refused.
    const bool Spaced = At + 4 < Line.size() && IsSpace(Line[At + 4]);
    if (!Closed || !Bits || !Spaced)
        throw CommandRefused(Raw.Column,
                             "raw bytes are written [raw followed by 16 hex digits and ] at the end of the line");
    Raw.Bits = *Bits;
    // Line is shortened to the text before the raw bytes, with trailing spaces removed.
    Line = TrimRight(Line.substr(0, At));
    return Raw;
}

}  // namespace

VM_Command AssembleCommand(std::string_view Text)
{
    std::size_t Begin = 0;
    while (Begin < Text.size() && IsSpace(Text[Begin])) ++Begin;
    std::string_view Line = TrimRight(Text.substr(Begin));
    // Columns count from 1, starting at the first character that is not a space.
    const int First = static_cast<int>(Begin) + 1;
    if (Line.empty()) throw CommandRefused(First, "no command");
    // A line that is 16 hex digits alone is taken as the command's raw bits, with no text.
    if (const std::optional<std::uint64_t> Bits = HexBits(Line)) return CommandOf(*Bits);

    const std::optional<Raw_Suffix> Raw = SplitRaw(Line, First);
    if (Line.empty()) throw CommandRefused(First, "the raw bytes need the command's text before them");
    const std::vector<Token> Tokens = Tokenize(Line, First);

    // The token "Unknown" followed by the end makes two tokens. It stands for bytes that no
    // instruction describes, so it needs a raw suffix that decodes as unknown.
    if (Tokens.size() == 2 && SameToken(Tokens[0], Token{.Kind = Token_Kind::Word, .Text = "Unknown"})) {
        if (!Raw)
            throw CommandRefused(First, "Unknown needs the command's bytes after it: Unknown [raw 16 hex digits]");
        if (!ReadFields(Raw->Bits).Unknown)
            throw CommandRefused(Raw->Column, "the raw bytes hold a known command, '" + SaidBy(Raw->Bits) +
                                                  "': write that instead of Unknown");
        return CommandOf(Raw->Bits);
    }

    const std::uint64_t Bits = WriteFields(Parser(Tokens).Command());
    if (!Raw) return CommandOf(Bits);
    const Command_Fields Held = ReadFields(Raw->Bits);
    // The bits of the text must equal the raw bits masked to the fields the command uses. The raw
    // value is what is returned, so bits outside Used are kept.
    if (Held.Unknown || (Raw->Bits & Held.Used) != Bits)
        throw CommandRefused(Raw->Column, "the text does not say what the raw bytes hold ('" + SaidBy(Raw->Bits) +
                                              "'): change the text to match or remove the raw bytes");
    return CommandOf(Raw->Bits);
}

}  // namespace navigation
