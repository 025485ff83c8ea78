// Reading a command's fields by the instruction table, and writing them back.
#include "CommandFields.h"

namespace navigation {

// Packs the 8 bytes big-endian, so byte 0 lands in bits 63..56; bytes 00 a1 00 01 00 02 00 03 give
// 0x00a1000100020003.
std::uint64_t BitsOf(const VM_Command& Command)
{
    std::uint64_t Bits = 0;
    for (std::uint8_t Byte : Command) Bits = (Bits << 8) | Byte;
    return Bits;
}

// Works from byte 7 back to byte 0, keeping the low 8 bits each time, so that CommandOf(BitsOf(C))
// gives back C.
VM_Command CommandOf(std::uint64_t Bits)
{
    VM_Command Command{};
    for (int N = 7; N >= 0; --N, Bits >>= 8) Command[static_cast<std::size_t>(N)] = static_cast<std::uint8_t>(Bits);
    return Command;
}

std::string RegisterText(std::uint32_t Register_Byte)
{
    // The high bit marks an s register, so 0x88 prints s[8]; otherwise the byte prints whole as
    // g[n].
    if (Register_Byte & 0x80) return "s[" + std::to_string(Register_Byte & 0x7F) + "]";
    return "g[" + std::to_string(Register_Byte) + "]";
}

namespace {

// What reading a part needs besides the row: where the command type puts a
// set's operands, and bit 60.
struct Reading {
    std::uint64_t Bits = 0;
    const navigation::Layout* Layout = nullptr;
    bool Direct = false;
    // Collects the mask of every field read through Take. Any bit left out of it is reserved, and
    // the printer shows the raw bytes when such a bit is set.
    std::uint64_t Used = 0;
    bool Uses_Direct = false;   // bit 60 chose an operand's form

    std::uint32_t Take(Field F)
    {
        // The mask is recorded before the value is extracted, so every read counts the field as
        // used, even when the value is 0.
        Used |= F.Mask();
        return F.Get(Bits);
    }
};

Operand_Value ReadValue(Reading& R, Field Immediate, Field Register_Field)
{
    // Bit 60 decided this operand's form, so ReadFields counts bit 60 as used. If it is set, the
    // operand is an immediate from Immediate; if not, it is a register byte from Register_Field.
    R.Uses_Direct = true;
    Operand_Value V;
    V.Is_Register = !R.Direct;
    V.Value = static_cast<std::uint16_t>(R.Take(R.Direct ? Immediate : Register_Field));
    return V;
}

Operand_Value ReadOperand(Reading& R, const Operand& O)
{
    switch (O.Kind) {
    case Operand_Kind::Value:
        // An operand with an enable field, such as a SetSTN stream, is absent when that bit is 0.
        // Its value bits are then never taken, so they stay reserved.
        if (O.Enable.Width != 0 && R.Take(O.Enable) == 0) return Operand_Value{.Present = false};
        return ReadValue(R, O.Bits, O.Register_Bits);
    case Operand_Kind::Set_Destination:
        return Operand_Value{.Is_Register = true,
                             .Value = static_cast<std::uint16_t>(R.Take(R.Layout->Set_Destination))};
    case Operand_Kind::Set_Source:
        // A set source uses one field for both forms, and bit 60 alone tells a register byte from
        // an immediate.
        return ReadValue(R, R.Layout->Set_Source, R.Layout->Set_Source);
    case Operand_Kind::General_Register:
        return Operand_Value{.Is_Register = true, .Value = static_cast<std::uint16_t>(R.Take(O.Bits))};
    case Operand_Kind::Number:
    case Operand_Kind::Menu:
    case Operand_Kind::Mode:
        break;
    }
    // Number, Menu and Mode are plain values read from the operand's own bits.
    return Operand_Value{.Value = static_cast<std::uint16_t>(R.Take(O.Bits))};
}

// False when the operands do not fit the row (a swap with an immediate).
bool ReadPart(Reading& R, const InstructionInfo& Info, Part& Into)
{
    Into.Info = &Info;
    for (std::size_t N = 0; N < Info.Operands.size(); ++N) {
        const Operand& O = Info.Operands[N];
        // A row with fewer than three operands leaves the rest unnamed, and the first unnamed one
        // ends the list.
        if (O.Name.empty()) break;
        Into.Operands[N] = ReadOperand(R, O);
        // A register-only operand, such as a swap's source, that bit 60 made an immediate does not
        // fit the row.
        if (O.Register_Only && !Into.Operands[N].Is_Register) return false;
    }
    return true;
}

void ReadCondition(Reading& R, Condition_Fields& Condition)
{
    const Layout& L = *R.Layout;
    Condition.Left = Operand_Value{.Is_Register = true, .Value = static_cast<std::uint16_t>(R.Take(L.Compare_Left))};
    // The right side is an immediate only when the layout has an immediate field and
    // Compare_Immediate_Bit is set. In layouts without that field the bit is never taken, so it
    // stays reserved.
    if (L.Compare_Right_Immediate.Width != 0 && R.Take(Compare_Immediate_Bit) != 0) {
        Condition.Right = Operand_Value{.Value = static_cast<std::uint16_t>(R.Take(L.Compare_Right_Immediate))};
        return;
    }
    Condition.Right =
        Operand_Value{.Is_Register = true, .Value = static_cast<std::uint16_t>(R.Take(L.Compare_Right_Register))};
}

// The branch's row, or nullptr when the command has none; Unknown when its
// field selects no row.
const InstructionInfo* ReadBranch(Reading& R, const Condition_Fields& Condition, bool& Unknown)
{
    const Layout& L = *R.Layout;
    const InstructionInfo* Info = nullptr;
    if (L.Branch_Slot == Slot::Link_Sub) {
        Info = FindInstruction(Slot::Link_Sub, R.Take(Link_Sub_Bits), 0);
    } else if (L.Branch_Slot != Slot::None) {
        // In these layouts a condition and a branch share bits, so a condition means there is no
        // branch, and Unknown stays false.
        if (L.Condition_Or_Branch && Condition.Op != 0) return nullptr;
        const std::uint32_t Command = R.Take(Command_Bits);
        // In an optional branch slot, command 0 means no branch at all, which is not an unknown
        // command.
        if (Command == 0 && L.Branch_Optional) return nullptr;
        // In the Link slot, command 1 picks a sublink, whose code is in Link_Sub_Bits.
        if (L.Branch_Slot == Slot::Link && Command == 1) {
            Info = FindInstruction(Slot::Link_Sub, R.Take(Link_Sub_Bits), 0);
        } else {
            Info = FindInstruction(L.Branch_Slot, Command, Jump_Domain_Bits.Get(R.Bits));
            // The domain bits take part in the lookup, but they count as used only when the
            // matching row has a domain.
            if (Info != nullptr && Info->Domain >= 0) R.Take(Jump_Domain_Bits);
        }
    }
    // Only a slot whose selector matches no row sets Unknown. The early nullptr returns above
    // leave it false.
    Unknown = Info == nullptr;
    return Info;
}

// Used stays 0, so the printer always appends the raw bytes.
Command_Fields UnknownFields(std::uint32_t Type)
{
    Command_Fields Fields;
    Fields.Type = Type;
    Fields.Unknown = true;
    return Fields;
}

}  // namespace

Command_Fields ReadFields(std::uint64_t Bits)
{
    Reading R;
    R.Bits = Bits;
    Command_Fields Fields;
    Fields.Type = R.Take(Type_Bits);
    R.Direct = Direct_Bit.Get(Bits) != 0;
    R.Layout = &LayoutOf(Fields.Type, R.Direct);
    const Layout& L = *R.Layout;
    if (L.Form == Form::Unknown) return UnknownFields(Fields.Type);
    // Some layouts always depend on bit 60, even when no operand reads it.
    R.Uses_Direct = L.Direct_Selects_Jump;

    Fields.Condition.Op = R.Take(Compare_Op_Bits);
    if (Fields.Condition.Op != 0) ReadCondition(R, Fields.Condition);

    if (L.Set_Slot != Slot::None) {
        const InstructionInfo* Info = FindInstruction(L.Set_Slot, R.Take(Set_Op_Bits), 0);
        // An unknown set code, or a set whose operands do not fit its row, makes the whole command
        // Unknown.
        if (Info == nullptr || !ReadPart(R, *Info, Fields.Set)) return UnknownFields(Fields.Type);
    }

    bool Unknown = false;
    if (const InstructionInfo* Info = ReadBranch(R, Fields.Condition, Unknown)) ReadPart(R, *Info, Fields.Branch);
    if (Unknown) return UnknownFields(Fields.Type);

    // Bit 60 counts as used only when something depended on it. Otherwise a set bit 60 is reserved
    // and forces [raw ...].
    if (R.Uses_Direct) R.Take(Direct_Bit);
    Fields.Used = R.Used;
    return Fields;
}

// Works out bit 60 from the fields. Type 1 sets it for jump rows. Types 2 and up set it when a
// Value or Set_Source operand of the set part is present and immediate. Every other case gives
// false.
bool DirectOf(const Command_Fields& Fields)
{
    if (Fields.Type == 1) return Fields.Branch.Info != nullptr && Fields.Branch.Info->Slot == Slot::Jump;
    if (Fields.Type < 2 || Fields.Set.Info == nullptr) return false;
    for (std::size_t N = 0; N < Fields.Set.Info->Operands.size(); ++N) {
        const Operand& O = Fields.Set.Info->Operands[N];
        const Operand_Value& V = Fields.Set.Operands[N];
        if ((O.Kind == Operand_Kind::Value || O.Kind == Operand_Kind::Set_Source) && V.Present && !V.Is_Register)
            return true;
    }
    return false;
}

const Layout& LayoutOf(const Command_Fields& Fields) { return LayoutOf(Fields.Type, DirectOf(Fields)); }

namespace {

std::uint64_t WriteOperand(const Layout& L, const Operand& O, const Operand_Value& V)
{
    switch (O.Kind) {
    case Operand_Kind::Value:
        // An absent operand writes nothing at all, not even its enable bit.
        if (!V.Present) return 0;
        return O.Enable.Put(1) | (V.Is_Register ? O.Register_Bits : O.Bits).Put(V.Value);
    case Operand_Kind::Set_Destination:
        return L.Set_Destination.Put(V.Value);
    case Operand_Kind::Set_Source:
        // Only the value is written here; whether it is an immediate goes in bit 60, through
        // DirectOf.
        return L.Set_Source.Put(V.Value);
    case Operand_Kind::Number:
    case Operand_Kind::Menu:
    case Operand_Kind::General_Register:
    case Operand_Kind::Mode:
        break;
    }
    // General_Register falls through to O.Bits, as it is read in ReadOperand.
    return O.Bits.Put(V.Value);
}

std::uint64_t WriteOperands(const Layout& L, const Part& Part)
{
    std::uint64_t Bits = 0;
    for (std::size_t N = 0; N < Part.Info->Operands.size(); ++N)
        if (!Part.Info->Operands[N].Name.empty()) Bits |= WriteOperand(L, Part.Info->Operands[N], Part.Operands[N]);
    return Bits;
}

std::uint64_t WriteBranchSelector(const Layout& L, const InstructionInfo& Info)
{
    switch (Info.Slot) {
    case Slot::Link_Sub:
        // In a Link layout a sublink needs command 1 ahead of its code, the path ReadBranch takes
        // back. A Link_Sub layout holds only the code.
        return (L.Branch_Slot == Slot::Link ? Command_Bits.Put(1) : 0) | Link_Sub_Bits.Put(Info.Code);
    case Slot::Jump:
        return Command_Bits.Put(Info.Code) |
               (Info.Domain >= 0 ? Jump_Domain_Bits.Put(static_cast<std::uint32_t>(Info.Domain)) : 0);
    default:
        return Command_Bits.Put(Info.Code);
    }
}

}  // namespace

std::uint64_t WriteFields(const Command_Fields& Fields)
{
    // Bit 60 is worked out from the operands, not stored, so reading the result back selects the
    // same layout.
    const bool Direct = DirectOf(Fields);
    const Layout& L = LayoutOf(Fields.Type, Direct);
    std::uint64_t Bits = Type_Bits.Put(Fields.Type) | Direct_Bit.Put(Direct ? 1 : 0);
    const Condition_Fields& C = Fields.Condition;
    if (C.Op != 0) {
        Bits |= Compare_Op_Bits.Put(C.Op) | L.Compare_Left.Put(C.Left.Value);
        if (C.Right.Is_Register)
            Bits |= L.Compare_Right_Register.Put(C.Right.Value);
        else
            Bits |= Compare_Immediate_Bit.Put(1) | L.Compare_Right_Immediate.Put(C.Right.Value);
    }
    // Each part ORs in only its own fields, so reserved bits stay zero and the result is
    // canonical.
    if (Fields.Set.Info != nullptr) Bits |= Set_Op_Bits.Put(Fields.Set.Info->Code) | WriteOperands(L, Fields.Set);
    if (Fields.Branch.Info != nullptr)
        Bits |= WriteBranchSelector(L, *Fields.Branch.Info) | WriteOperands(L, Fields.Branch);
    return Bits;
}

}  // namespace navigation
