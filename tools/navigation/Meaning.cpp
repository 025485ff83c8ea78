// A command's meaning from its fields, and where instructions may appear.
#include "Meaning.h"

#include <algorithm>

#include "CommandFields.h"

namespace navigation {

namespace {

Register RegisterOf(std::uint32_t Register_Byte)
{
    return Register{.System = (Register_Byte & 0x80) != 0, .Number = static_cast<std::uint8_t>(Register_Byte & 0x7F)};
}

void AddOnce(std::vector<Register>& Registers, Register R)
{
    if (std::find(Registers.begin(), Registers.end(), R) == Registers.end()) Registers.push_back(R);
}

void AddAccess(Meaning& M, Access What, std::uint32_t Register_Byte)
{
    if (What == Access::Read || What == Access::Read_Write) AddOnce(M.Reads, RegisterOf(Register_Byte));
    if (What == Access::Write || What == Access::Read_Write) AddOnce(M.Writes, RegisterOf(Register_Byte));
}

// Whether an operand takes effect: a SetSTN stream that is set, a link's
// button other than 0 (0 keeps the highlight).
bool Active(const Operand& O, const Operand_Value& V)
{
    if (!V.Present) return false;
    return !(O.Kind == Operand_Kind::Number && O.Target == Target_Kind::Button && V.Value == 0);
}

void AddTarget(Meaning& M, std::size_t First_Of_Part, const Operand& O, const Operand_Value& V)
{
    auto Found = std::find_if(M.Targets.begin() + static_cast<std::ptrdiff_t>(First_Of_Part), M.Targets.end(),
                              [&](const Target& T) { return T.Kind == O.Target; });
    if (Found == M.Targets.end()) {
        M.Targets.push_back(Target{.Kind = O.Target});
        Found = M.Targets.end() - 1;
    }
    const int Number = V.Value;
    switch (O.Role) {
    case Target_Role::Number:
        Found->Number = Number;
        break;
    case Target_Role::Title_Set:
        Found->Title_Set = Number;
        break;
    case Target_Role::Title:
        Found->Title = Number;
        break;
    }
}

void AddOperand(Meaning& M, std::size_t First_Of_Part, const Operand& O, const Operand_Value& V)
{
    if (!Active(O, V)) return;
    switch (O.Kind) {
    case Operand_Kind::General_Register:
    case Operand_Kind::Set_Destination:
        AddAccess(M, O.Destination_Access, V.Value);
        break;
    case Operand_Kind::Value:
    case Operand_Kind::Set_Source:
        if (V.Is_Register) AddAccess(M, O.Register_Access, V.Value);
        break;
    case Operand_Kind::Number:
    case Operand_Kind::Menu:
    case Operand_Kind::Mode:
        break;
    }
    if (O.Target != Target_Kind::None && !V.Is_Register) AddTarget(M, First_Of_Part, O, V);
    if (O.Sets_System_Register >= 0)
        AddOnce(M.Writes, Register{.System = true, .Number = static_cast<std::uint8_t>(O.Sets_System_Register)});
}

void AddPart(Meaning& M, const Part& P)
{
    if (P.Info == nullptr) return;
    M.Instructions.push_back(P.Info->Id);
    const std::size_t First_Of_Part = M.Targets.size();
    if (P.Info->Implied_Target != Target_Kind::None) M.Targets.push_back(Target{.Kind = P.Info->Implied_Target});
    for (std::size_t N = 0; N < P.Info->Operands.size(); ++N)
        if (!P.Info->Operands[N].Name.empty()) AddOperand(M, First_Of_Part, P.Info->Operands[N], P.Operands[N]);
    if (P.Info->Sets_System_Register >= 0)
        AddOnce(M.Writes, Register{.System = true, .Number = static_cast<std::uint8_t>(P.Info->Sets_System_Register)});
}

}  // namespace

Meaning Decode(const VM_Command& Command)
{
    const std::uint64_t Bits = BitsOf(Command);
    const Command_Fields F = ReadFields(Bits);
    Meaning M;
    if (F.Unknown) {
        M.Unknown = true;
        M.Instructions = {Instruction::Unknown};
        return M;
    }
    M.Form = LayoutOf(F).Form;
    M.Reserved_Bits = Bits & ~F.Used;
    const Condition_Fields& C = F.Condition;
    M.Has_Condition = C.Op != 0;
    M.Branch_Conditional = M.Has_Condition && F.Branch.Info != nullptr && F.Type != 6;
    if (M.Has_Condition) {
        AddOnce(M.Reads, RegisterOf(C.Left.Value));
        if (C.Right.Is_Register) AddOnce(M.Reads, RegisterOf(C.Right.Value));
    }
    AddPart(M, F.Set);
    AddPart(M, F.Branch);
    return M;
}

// --- Where instructions may appear -------------------------------------------------

namespace {

constexpr unsigned DomainBit(Domain D) { return 1u << static_cast<unsigned>(D); }
constexpr unsigned First_Play = DomainBit(Domain::First_Play), VMGM = DomainBit(Domain::VMGM_Menu),
                   VTSM = DomainBit(Domain::VTSM_Menu), Titles = DomainBit(Domain::Title);

struct Domain_Rule {
    Instruction Id;
    unsigned Domains;          // where it may run
    std::string_view Reason;   // why not elsewhere
};

constexpr std::string_view No_Numbered_Link =
    "the first-play chain has no chains, programs or cells of its own to link to by number";
constexpr std::string_view Menus_Jump = "a title reaches the menus and first play by CallSS, not JumpSS";
constexpr std::string_view Titles_Call = "CallSS is for title chains: a menu or first play reaches others by JumpSS";

constexpr Domain_Rule Domain_Rules[] = {
    // dvdauthor (dvdcompile.c, compilecs) refuses a jump to a chain, program
    // or cell by number from the first-play chain ("Cannot jump to a chapter
    // from FPC") and writes JumpSS VMGM (pgc n) there instead of LinkPGCN ("In
    // case we are jumping from FP to VMGM, we need to use a JumpSS
    // instruction"); libdvdnav (getset.c, get_PGCIT) would look a LinkPGCN from
    // first play up among the video manager's menu chains while staying in the
    // first-play domain.
    {Instruction::LinkPGCN, VMGM | VTSM | Titles, No_Numbered_Link},
    {Instruction::LinkPGN, VMGM | VTSM | Titles, No_Numbered_Link},
    {Instruction::LinkCN, VMGM | VTSM | Titles, No_Numbered_Link},
    // libdvdnav (vm.c, process_command) asserts the title domain for LinkPTTN;
    // dvdauthor refuses "jump chapter" in menus ("Menus do not have chapters")
    // and in first play.
    {Instruction::LinkPTT, Titles, "only a title has parts to link to"},
    // libdvdnav asserts the first-play or video manager menu domain for JumpTT;
    // dvdauthor writes JumpTT only when compiling for the video manager (its
    // menus and the first-play chain) and JumpVTS_TT in title sets.
    {Instruction::JumpTT, First_Play | VMGM, "JumpTT is for first play and the video manager's menus; a title set "
                                             "uses JumpVTS_TT"},
    // libdvdnav asserts the title set menu or title domain for JumpVTS_TT and
    // JumpVTS_PTT; dvdauthor writes them only when compiling for a title set.
    {Instruction::JumpVTS_TT, VTSM | Titles, "JumpVTS_TT is for a title set's menus and titles"},
    {Instruction::JumpVTS_PTT, VTSM | Titles, "JumpVTS_PTT is for a title set's menus and titles"},
    // libdvdnav asserts the video manager or title set menu domain for JumpSS
    // FP, and refuses the title domain for JumpSS to the video manager's menus
    // and chains; for JumpSS VTSM it asserts a menu domain or first play.
    // dvdauthor refuses all of them in titles ("Cannot jump to a menu from a
    // title, use 'call' instead").
    {Instruction::JumpSS_FP, VMGM | VTSM, "JumpSS FP is for the menus: a title uses CallSS FP"},
    {Instruction::JumpSS_VMGM_Menu, First_Play | VMGM | VTSM, Menus_Jump},
    {Instruction::JumpSS_VTSM, First_Play | VMGM | VTSM, Menus_Jump},
    {Instruction::JumpSS_VMGM_PGCN, First_Play | VMGM | VTSM, Menus_Jump},
    // libdvdnav asserts the title domain for every CallSS (the resume point it
    // saves is in a title); dvdauthor refuses a call from a menu ("Cannot
    // 'call' a menu from another menu, use 'jump' instead").
    {Instruction::CallSS_FP, Titles, Titles_Call},
    {Instruction::CallSS_VMGM_Menu, Titles, Titles_Call},
    {Instruction::CallSS_VTSM, Titles, Titles_Call},
    {Instruction::CallSS_VMGM_PGCN, Titles, Titles_Call},
    {Instruction::Unknown, 0, "no instruction describes this command"},
};

// Goto, Break and SetTmpPML (which goes to a line) need a list of commands.
// libdvdnav runs a button's command (vm.c, vm_exec_cmd) and a cell's command
// (play.c, play_Cell_post) through decoder.c's vmEval_CMD as a list of one,
// where a Goto can only restart the command itself and Break ends nothing;
// dvdauthor compiles a cell's commands to exactly one instruction ("Cell
// command can only compile to one VM instruction", dvdpgc.c) and moves a
// button's program that needs more than one into the post commands, reached
// with LinkTailPGC (dvdpgc.c, dvdvob.c), so that neither holds a Goto.
bool NeedsList(Instruction Id)
{
    return Id == Instruction::Goto || Id == Instruction::Break || Id == Instruction::SetTmpPML;
}

}  // namespace

std::string Restriction(Instruction Id, Domain In, Place Where)
{
    for (const Domain_Rule& Rule : Domain_Rules)
        if (Rule.Id == Id && (Rule.Domains & DomainBit(In)) == 0) return std::string(Rule.Reason);
    if (NeedsList(Id) && (Where == Place::Cell || Where == Place::Button))
        return std::string(NameOf(Id)) + " needs a list of commands: a " +
               (Where == Place::Cell ? "cell" : "button") + " command runs alone";
    return {};
}

bool Allowed(Instruction Id, Domain In, Place Where) { return Restriction(Id, In, Where).empty(); }

bool Allowed(const Meaning& Of, Domain In, Place Where)
{
    return std::all_of(Of.Instructions.begin(), Of.Instructions.end(),
                       [&](Instruction Id) { return Allowed(Id, In, Where); });
}

}  // namespace navigation
