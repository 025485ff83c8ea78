/*
 * Checks the navigation commands of one information file: every pre, post and cell command of its
 * chains, and the button commands of menu VOB runs whose cell a menu chain plays. Each command is
 * turned into text and decoded; an unknown command is reported alone, while any other is checked
 * for reserved bits, instructions not allowed in its domain and place, registers out of range, and
 * targets that do not exist. A DiscContext built by ContextOf from all the sets read lets targets
 * in the video manager or other title sets be checked, and those checks are skipped without it.
 * Findings carry a JSON path into the file or, for a button, where the VOB holds it.
 */
#include "CommandRules.h"

#include <algorithm>
#include <functional>

#include "Navigation.h"

namespace quoril_tool {

// Sets without a record are skipped; the video manager becomes Manager and each title set is keyed
// by its number, a later set replacing an earlier one of the same number. The context points into
// Sets, which must outlive it.
DiscContext ContextOf(const std::vector<SetModel>& Sets)
{
    DiscContext Context;
    for (const SetModel& Set : Sets) {
        if (!Set.Record) continue;
        if (const VMG* Manager = std::get_if<VMG>(&*Set.Record))
            Context.Manager = Manager;
        else
            Context.Title_Sets[Set.Title_Set] = &std::get<VTS>(*Set.Record);
    }
    return Context;
}

namespace {

using navigation::Domain;
using navigation::Place;
using navigation::Target_Kind;

// For example, Element("VTS.PGCIT", "PGCs", 2) gives "VTS.PGCIT.PGCs[2]"; indexes count from 0, as
// in the paths.
std::string Element(const std::string& Base, std::string_view Name, std::size_t Index)
{
    return Base + "." + std::string(Name) + "[" + std::to_string(Index) + "]";
}

// Where a chain lies: its domain, its table and, in menus, its language unit.
struct ChainPlace {
    const PGC* Chain;
    std::string Path;
    Domain Where;
    // The number of chains a chain target may name: the whole PGCIT for a title chain, the chain's
    // own language unit for a menu, 0 for first play.
    std::size_t Chains_In_Table;
};

// The most parts of the titles that play Chain (of a title set's chains, the
// one numbered Chain_Number), or of any title when none does.
std::size_t PartsOfTitlesPlaying(const VTS& Set, std::size_t Chain_Number)
{
    // With titles of 3 and 5 parts where only the first plays the chain, the result is 3; if
    // neither plays it, 5; with no titles, 0, so every chapter is reported missing.
    std::size_t Playing = 0, Any = 0;
    for (const std::vector<PTT_SRP>& Parts : Set.PTT_SRPT.Parts) {
        Any = std::max(Any, Parts.size());
        if (std::any_of(Parts.begin(), Parts.end(), [&](const PTT_SRP& Part) { return Part.PGCN == Chain_Number; }))
            Playing = std::max(Playing, Parts.size());
    }
    return Playing != 0 ? Playing : Any;
}

// What a menu domain offers: whether every language unit has an entry chain
// of the menu type, and how many chains the smallest unit has.
struct Menus {
    bool Present = false;
    const PGCI_UT* Table = nullptr;

    // A search pointer is an entry of type Type when bit 0x80 of its first category byte is set
    // and its low four bits equal Type. A missing table or one with no units has no entry.
    bool HasEntry(int Type) const
    {
        if (!Present || Table->Language_Units.empty()) return false;
        return std::all_of(Table->Language_Units.begin(), Table->Language_Units.end(), [&](const PGCI_LU& Unit) {
            return std::any_of(Unit.PGC_Search_Pointers.begin(), Unit.PGC_Search_Pointers.end(),
                               [&](const PGCI_SRP& Pointer) {
                                   return (Pointer.Category_Byte_1 & 0x80) != 0 &&
                                          (Pointer.Category_Byte_1 & 0x0F) == Type;
                               });
        });
    }
    std::size_t FewestChains() const
    {
        if (!Present || Table->Language_Units.empty()) return 0;
        // Starts at SIZE_MAX, which the first unit always replaces, since the table is not empty
        // here.
        std::size_t Fewest = SIZE_MAX;
        for (const PGCI_LU& Unit : Table->Language_Units) Fewest = std::min(Fewest, Unit.PGCs.size());
        return Fewest;
    }
};

Menus ManagerMenus(const VMG* Manager)
{
    if (!Manager) return {};
    // A zero start sector means the file has no menu table, whatever VMGM_PGCI_UT holds.
    return {Manager->Start_Sector_of_VMGM_PGCI_UT != 0, &Manager->VMGM_PGCI_UT};
}

Menus TitleSetMenus(const VTS* Set)
{
    if (!Set) return {};
    return {Set->Start_Sector_of_VTSM_PGCI_UT != 0, &Set->VTSM_PGCI_UT};
}

class CommandChecker {
public:
    // Of a VMG or VTS record, exactly one of Own_Manager and Own_Set is set.
    CommandChecker(const IfoRecord& Record, const DiscContext* Context, FindingList& Report)
        : Own_Manager(std::get_if<VMG>(&Record)), Own_Set(std::get_if<VTS>(&Record)), Context(Context), Report(Report)
    {
    }

    // The buttons of a run of a menu VOB, as commands of a chain that plays its cell.
    void CheckButtons(const ChainPlace& Place_Of, std::size_t Chain_Number, const rebuild::ButtonSet& Run,
                      const std::string& Vob_Name)
    {
        // Buttons are numbered from 1. A button has no command list, so Path is empty and
        // List_Size 0: any command-line target from a button is reported missing.
        for (std::size_t B = 0; B < Run.Commands.size(); ++B) {
            Button_Place = Vob_Name + ", VOB " + std::to_string(Run.VOB_ID) + " cell " + std::to_string(Run.Cell_ID) +
                           ", button " + std::to_string(B + 1) + " (as " + Place_Of.Path + ")";
            CheckCommand(Run.Commands[B], "", Place_Of, Place::Button, 0, Chain_Number);
        }
        // Cleared so that later chain checks report JSON paths again.
        Button_Place.clear();
    }

    void CheckChain(const ChainPlace& Place_Of, std::size_t Chain_Number)
    {
        const PGC& Chain = *Place_Of.Chain;
        // An offset of 0 means the chain has no command table, so none of its lists is read.
        if (Chain.Offset_of_Command_Table == 0) return;
        const std::pair<const std::vector<VM_Command>*, Place> Lists[] = {
            {&Chain.Pre_Commands, Place::Pre}, {&Chain.Post_Commands, Place::Post}, {&Chain.Cell_Commands, Place::Cell}};
        const char* Names[] = {"Pre_Commands", "Post_Commands", "Cell_Commands"};
        for (std::size_t L = 0; L < 3; ++L) {
            const std::vector<VM_Command>& List = *Lists[L].first;
            for (std::size_t I = 0; I < List.size(); ++I)
                CheckCommand(List[I], Element(Place_Of.Path, Names[L], I), Place_Of, Lists[L].second, List.size(),
                             Chain_Number);
        }
    }

private:
    // The record's own manager comes first, then the one in the context.
    const VMG* Manager() const { return Own_Manager ? Own_Manager : Context ? Context->Manager : nullptr; }
    const VTS* TitleSet(int Number) const
    {
        if (!Context) return nullptr;
        const auto Found = Context->Title_Sets.find(Number);
        return Found == Context->Title_Sets.end() ? nullptr : Found->second;
    }
    // Whether what a target names lies in a file this check can see.
    bool Sees(bool In_Own_File) const { return In_Own_File || Context != nullptr; }

    // A finding about the command at Path: a JSON path in the file, or, for a
    // button, where the VOB holds it.
    void Note(const Rule& Broken, const std::string& Path, const std::string& Message)
    {
        // A button's finding has no JSON path, so it is added with an empty path and its VOB place
        // put before the message.
        if (Button_Place.empty())
            Report.At(Broken, Path, Message);
        else
            Report.Add(Broken, "", Button_Place + ": " + Message);
    }
    // A target that does not exist.
    void Missing(const std::string& Path, const std::string& Text, const std::string& Problem)
    {
        Note(RuleNamed("command.target"), Path, Text + ": " + Problem);
    }

    void CheckCommand(const VM_Command& Command, const std::string& Path, const ChainPlace& Place_Of, Place Where,
                      std::size_t List_Size, std::size_t Chain_Number)
    {
        const std::string Text = navigation::CommandText(Command);
        const navigation::Meaning Meaning = navigation::Decode(Command);
        // An unknown command has nothing else to check.
        if (Meaning.Unknown) {
            Note(RuleNamed("command.unknown"), Path, Text + ": no instruction of the players' command set");
            return;
        }
        if (Meaning.Reserved_Bits != 0)
            Note(RuleNamed("command.reserved"), Path, Text + ": reserved bits are set");
        for (const navigation::Instruction Id : Meaning.Instructions)
            if (const std::string Why = navigation::Restriction(Id, Place_Of.Where, Where); !Why.empty())
                Note(RuleNamed("command.domain"), Path, Text + ": " + Why);
        // Legal registers are g[0] to g[15] and s[0] to s[23]; a register both read and written is
        // reported once for each.
        for (const auto* Registers : {&Meaning.Reads, &Meaning.Writes})
            for (const navigation::Register& Each : *Registers)
                if ((Each.System && Each.Number > 23) || (!Each.System && Each.Number > 15))
                    Note(RuleNamed("command.register"), Path,
                              Text + ": " + (Each.System ? "s[" : "g[") + std::to_string(Each.Number) +
                                  "] is no register (g[0] to g[15], s[0] to s[23])");
        for (const navigation::Target& Each : Meaning.Targets)
            CheckTarget(Each, Path, Text, Place_Of, List_Size, Chain_Number);
    }

    void CheckTarget(const navigation::Target& Each, const std::string& Path, const std::string& Text,
                     const ChainPlace& Place_Of, std::size_t List_Size, std::size_t Chain_Number);

    const VMG* Own_Manager;
    const VTS* Own_Set;
    const DiscContext* Context;
    FindingList& Report;
    std::string Button_Place;   // where the button is, while a button's command is checked
};

void CommandChecker::CheckTarget(const navigation::Target& Each, const std::string& Path, const std::string& Text,
                                 const ChainPlace& Place_Of, std::size_t List_Size, std::size_t Chain_Number)
{
    const PGC& Chain = *Place_Of.Chain;
    // Numbers run from 1 to Count, so when Count is 0 every number is reported missing.
    const auto Within = [&](std::size_t Count, const std::string& What) {
        if (Each.Number < 1 || static_cast<std::size_t>(Each.Number) > Count)
            Missing(Path, Text, What + " " + std::to_string(Each.Number) + " does not exist (there are " +
                                                    std::to_string(Count) + ")");
    };
    switch (Each.Kind) {
    case Target_Kind::None:
    case Target_Kind::Resume_Cell:
        // Only the upper bound is checked; a resume cell of 0 passes.
        if (Each.Kind == Target_Kind::Resume_Cell && static_cast<std::size_t>(Each.Number) > Chain.Cell_Playback.size())
            Missing(Path, Text,
                  "resume cell " + std::to_string(Each.Number) + " does not exist in this chain of " +
                      std::to_string(Chain.Cell_Playback.size()) + " cells");
        return;
    case Target_Kind::Line: return Within(List_Size, "command line");
    case Target_Kind::Program_Chain:
    case Target_Kind::Timer_Program_Chain: return Within(Place_Of.Chains_In_Table, "chain");
    case Target_Kind::Program: return Within(Chain.Number_of_Programs, "program");
    case Target_Kind::Cell: return Within(Chain.Cell_Playback.size(), "cell");
    // A target button is checked against 36, the most buttons a menu can have.
    case Target_Kind::Button: return Within(36, "button");
    case Target_Kind::Part_Of_Title:
        // Chapters are checked only in a title set's own file, against the titles that play this
        // chain.
        if (Own_Set) Within(PartsOfTitlesPlaying(*Own_Set, Chain_Number), "chapter");
        return;
    case Target_Kind::Title:
        if (const VMG* In = Manager()) Within(In->VMG_TT_SRPT.Titles.size(), "title");
        return;
    case Target_Kind::VTS_Title:
        if (Own_Set) Within(Own_Set->PTT_SRPT.Parts.size(), "VTS title");
        return;
    case Target_Kind::VTS_Part_Of_Title:
        if (!Own_Set) return;
        // Title counts from 1, so the title's parts are Parts[Title - 1].
        if (Each.Title < 1 || static_cast<std::size_t>(Each.Title) > Own_Set->PTT_SRPT.Parts.size())
            Missing(Path, Text,
                  "VTS title " + std::to_string(Each.Title) + " does not exist (there are " +
                      std::to_string(Own_Set->PTT_SRPT.Parts.size()) + ")");
        else
            Within(Own_Set->PTT_SRPT.Parts[Each.Title - 1].size(), "chapter");
        return;
    case Target_Kind::First_Play:
        // Reported only when a video manager is known, from the own file or the context.
        if (const VMG* In = Manager(); In && In->Start_Byte_of_First_Play_PGC == 0)
            Missing(Path, Text, "the disc has no first-play chain");
        return;
    case Target_Kind::VMGM_Menu: {
        if (!Sees(Own_Manager != nullptr)) return;
        if (!ManagerMenus(Manager()).HasEntry(Each.Number))
            Missing(Path, Text,
                  "not every language unit of the video manager's menus has an entry chain of menu type " +
                      std::to_string(Each.Number));
        return;
    }
    case Target_Kind::VMGM_Program_Chain:
        // The fewest chains of any language unit is used, so the number must be valid in every
        // unit.
        if (Sees(Own_Manager != nullptr)) Within(ManagerMenus(Manager()).FewestChains(), "video manager menu chain");
        return;
    case Target_Kind::VTSM_Menu: {
        // JumpSS VTSM names its title set; CallSS VTSM is its own.
        const VTS* Set = Each.Title_Set != 0 ? TitleSet(Each.Title_Set) : Own_Set;
        if (Each.Title_Set != 0 && !Context) return;
        if (Each.Title_Set != 0 && !Set) {
            Missing(Path, Text, "title set " + std::to_string(Each.Title_Set) + " is not on the disc");
            return;
        }
        if (Set && !TitleSetMenus(Set).HasEntry(Each.Number))
            Missing(Path, Text,
                  "not every language unit of the title set's menus has an entry chain of menu type " +
                      std::to_string(Each.Number));
        return;
    }
    }
}

// Every menu chain of a domain, with its place.
void ForEachMenuChain(const PGCI_UT& Table, const std::string& Path, Domain Where,
                      const std::function<void(const ChainPlace&, std::size_t)>& Visit)
{
    for (std::size_t U = 0; U < Table.Language_Units.size(); ++U) {
        const PGCI_LU& Unit = Table.Language_Units[U];
        for (std::size_t J = 0; J < Unit.PGCs.size(); ++J)
            Visit({&Unit.PGCs[J], Element(Element(Path, "Language_Units", U), "PGCs", J), Where, Unit.PGCs.size()}, J + 1);
    }
}

void CheckMenuChains(CommandChecker& Checker, const PGCI_UT& Table, const std::string& Path, Domain Where)
{
    for (std::size_t U = 0; U < Table.Language_Units.size(); ++U) {
        const PGCI_LU& Unit = Table.Language_Units[U];
        for (std::size_t J = 0; J < Unit.PGCs.size(); ++J)
            Checker.CheckChain({&Unit.PGCs[J], Element(Element(Path, "Language_Units", U), "PGCs", J), Where,
                                Unit.PGCs.size()},
                               J + 1);
    }
}

}  // namespace

// Each menu chain checks every run whose VOB and cell ID match one of its cell positions; a run
// played by several chains is checked once for each, with that chain's domain and counts.
void CheckButtonCommands(const IfoRecord& Record, const std::vector<rebuild::ButtonSet>& Runs,
                         const std::string& Vob_Name, const DiscContext* Context, FindingList& Report)
{
    CommandChecker Checker(Record, Context, Report);
    const auto Check = [&](const ChainPlace& Place_Of, std::size_t Chain_Number) {
        for (const rebuild::ButtonSet& Run : Runs)
            if (std::any_of(Place_Of.Chain->Cell_Position.begin(), Place_Of.Chain->Cell_Position.end(),
                            [&](const C_POSI& Cell) { return Cell.VOB_ID == Run.VOB_ID && Cell.Cell_ID == Run.Cell_ID; }))
                Checker.CheckButtons(Place_Of, Chain_Number, Run, Vob_Name);
    };
    if (const VMG* Manager = std::get_if<VMG>(&Record)) {
        if (Manager->Start_Sector_of_VMGM_PGCI_UT != 0)
            ForEachMenuChain(Manager->VMGM_PGCI_UT, "VMG.VMGM_PGCI_UT", Domain::VMGM_Menu, Check);
        return;
    }
    const VTS& Set = std::get<VTS>(Record);
    if (Set.Start_Sector_of_VTSM_PGCI_UT != 0)
        ForEachMenuChain(Set.VTSM_PGCI_UT, "VTS.VTSM_PGCI_UT", Domain::VTSM_Menu, Check);
}

// The first-play chain is given 0 chains in its table, so any chain target in it is reported
// missing; title chains are numbered from 1 across the whole PGCIT.
void CheckCommands(const IfoRecord& Record, const DiscContext* Context, FindingList& Report)
{
    CommandChecker Checker(Record, Context, Report);
    if (const VMG* Manager = std::get_if<VMG>(&Record)) {
        if (Manager->Start_Byte_of_First_Play_PGC != 0)
            Checker.CheckChain({&Manager->First_Play_PGC, "VMG.First_Play_PGC", Domain::First_Play, 0}, 1);
        if (Manager->Start_Sector_of_VMGM_PGCI_UT != 0)
            CheckMenuChains(Checker, Manager->VMGM_PGCI_UT, "VMG.VMGM_PGCI_UT", Domain::VMGM_Menu);
        return;
    }
    const VTS& Set = std::get<VTS>(Record);
    if (Set.Start_Sector_of_PGCIT != 0)
        for (std::size_t J = 0; J < Set.PGCIT.PGCs.size(); ++J)
            Checker.CheckChain({&Set.PGCIT.PGCs[J], Element("VTS.PGCIT", "PGCs", J), Domain::Title, Set.PGCIT.PGCs.size()},
                               J + 1);
    if (Set.Start_Sector_of_VTSM_PGCI_UT != 0) CheckMenuChains(Checker, Set.VTSM_PGCI_UT, "VTS.VTSM_PGCI_UT", Domain::VTSM_Menu);
}

}  // namespace quoril_tool
