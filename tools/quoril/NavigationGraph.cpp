/*
 * Builds a directed graph of how playback can move between a disc's first-play chain, titles and
 * program chains, and renders it as Graphviz DOT text. A Builder indexes the loaded video manager
 * and title sets, then adds every node before any edge: first play, each chain of each menu
 * language unit and title table, and each title. After that come edges from title chapters, chain
 * commands and next, previous and go-up links, first-play commands and menu buttons. Last, it
 * marks every node reachable from an entry node. AddEdge drops edges whose target id has no node,
 * so this order matters. String ids such as "vts2m_1_pgc3" link edges to nodes through the Index
 * map.
 */
#include "NavigationGraph.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <set>

#include "Navigation.h"

namespace quoril_tool {

namespace {

using navigation::Target_Kind;

// The index stays zero-based as in JSON paths: ("VTS.PGCIT", "PGCs", 3) gives "VTS.PGCIT.PGCs[3]".
std::string Element(const std::string& Base, std::string_view Name, std::size_t Index)
{
    return Base + "." + std::string(Name) + "[" + std::to_string(Index) + "]";
}

// Type is the low four bits of a chain's category byte; values 2 to 7 have names, and any other
// value is just "menu".
const char* MenuTypeName(unsigned Type)
{
    switch (Type) {
    case 2: return "title menu";
    case 3: return "root menu";
    case 4: return "subpicture menu";
    case 5: return "audio menu";
    case 6: return "angle menu";
    case 7: return "chapter menu";
    default: return "menu";
    }
}

std::string LanguageOf(std::uint16_t Code)
{
    // Same two-letter rule as the info listing, but any other code becomes "lang" plus its decimal
    // value, e.g. 0 gives "lang0".
    const char High = static_cast<char>(Code >> 8), Low = static_cast<char>(Code);
    if (High >= 'a' && High <= 'z' && Low >= 'a' && Low <= 'z') return std::string{High, Low};
    return "lang" + std::to_string(Code);
}

// One table of chains as the graph knows it: a language unit of a menu
// domain, or a title set's title chains.
struct ChainTable {
    int Title_Set = 0;                 // 0: the video manager
    bool Menus = false;
    std::size_t Unit = 0;              // the language unit, for menus
    // Chains and Pointers point into the VMG and VTS records of the SetModels given to the
    // Builder, which must outlive it.
    const std::vector<PGC>* Chains = nullptr;
    const std::vector<PGCI_SRP>* Pointers = nullptr;
    std::string Path;                  // of the table
    std::string Language;

    // For example, VMG menu unit 0, chain 2 is "vmgm_1_pgc2"; title set 3 menu unit 1, chain 1 is
    // "vts3m_2_pgc1"; and title set 3 title chain 4 is "vts3_pgc4", the same id TitleChainId
    // gives, so title edges reach these nodes.
    std::string IdOf(std::size_t Number) const   // Number from 1
    {
        const std::string Set = Title_Set == 0 ? "vmgm" : "vts" + std::to_string(Title_Set) + (Menus ? "m" : "");
        return Set + (Menus ? "_" + std::to_string(Unit + 1) : "") + "_pgc" + std::to_string(Number);
    }
};

class Builder {
public:
    // Sets without a loaded record are skipped. A VMG record becomes Manager, and each VTS is
    // keyed by its set's Title_Set number.
    explicit Builder(const std::vector<SetModel>& Sets)
    {
        for (const SetModel& Set : Sets) {
            if (!Set.Record) continue;
            if (const VMG* Manager = std::get_if<VMG>(&*Set.Record))
                this->Manager = Manager;
            else
                Title_Sets[Set.Title_Set] = &std::get<VTS>(*Set.Record);
        }
    }

    // Edges are only added once every node exists, and Reach must come last because it follows the
    // finished edge list. The graph is moved out, leaving the builder's graph empty.
    NavigationGraph Build(const MenuButtons& Buttons)
    {
        AddTables();
        AddTitles();
        for (const ChainTable& Table : Tables) AddChains(Table);
        AddFirstPlay();
        for (const auto& [Set, Runs] : Buttons) AddButtons(Set, Runs);
        Reach();
        return std::move(Graph);
    }

private:
    void AddNode(NavigationNode Node)
    {
        // Index records each node's position so that AddEdge, Reach and the entry fallback can
        // find nodes by id.
        Index[Node.Id] = Graph.Nodes.size();
        Graph.Nodes.push_back(std::move(Node));
    }

    void AddEdge(const std::string& From, const std::string& To, const std::string& Label)
    {
        // Only the target is checked. An edge identical in source, target and label to one already
        // present is skipped, but the same pair with a different label is kept.
        if (!Index.contains(To)) return;   // a target that does not exist: check reports it
        for (const NavigationEdge& Each : Graph.Edges)
            if (Each.From == From && Each.To == To && Each.Label == Label) return;
        Graph.Edges.push_back({From, To, Label});
    }

    void AddMenuTables(int Title_Set, const PGCI_UT& Menus, const std::string& Path)
    {
        for (std::size_t U = 0; U < Menus.Language_Units.size(); ++U) {
            const std::uint16_t Code =
                U < Menus.Language_Search_Pointers.size() ? Menus.Language_Search_Pointers[U].Language_Code : 0;
            // Each language unit becomes its own table. It takes its language from the search
            // pointer at the same index, or code 0 when there are fewer pointers than units.
            Tables.push_back({Title_Set, true, U, &Menus.Language_Units[U].PGCs, &Menus.Language_Units[U].PGC_Search_Pointers,
                              Element(Path, "Language_Units", U), LanguageOf(Code)});
        }
    }

    void AddTables()
    {
        if (Manager) {
            // Only domains whose header start sector is nonzero get tables, so their chains become
            // nodes.
            if (Manager->Start_Byte_of_First_Play_PGC != 0)
                AddNode({"fp", "First play", "VMG.First_Play_PGC", 0, true, false});
            if (Manager->Start_Sector_of_VMGM_PGCI_UT != 0) AddMenuTables(0, Manager->VMGM_PGCI_UT, "VMG.VMGM_PGCI_UT");
        }
        for (const auto& [Number, Set] : Title_Sets) {
            if (Set->Start_Sector_of_VTSM_PGCI_UT != 0) AddMenuTables(Number, Set->VTSM_PGCI_UT, "VTS.VTSM_PGCI_UT");
            if (Set->Start_Sector_of_PGCIT != 0)
                Tables.push_back({Number, false, 0, &Set->PGCIT.PGCs, &Set->PGCIT.PGC_Search_Pointers, "VTS.PGCIT", ""});
        }
        for (const ChainTable& Table : Tables)
            for (std::size_t J = 0; J < Table.Chains->size(); ++J) {
                // A menu chain whose category byte has bit 0x80 set is an entry, and its low
                // nibble names the menu type, giving labels such as "VTS 2 menu en chain 3 (root
                // menu)". Title chains are never entries here.
                const std::uint8_t Category = J < Table.Pointers->size() ? (*Table.Pointers)[J].Category_Byte_1 : 0;
                const bool Entry = Table.Menus && (Category & 0x80) != 0;
                std::string Label = (Table.Title_Set == 0 ? std::string("VMG") : "VTS " + std::to_string(Table.Title_Set)) +
                                    (Table.Menus ? " menu " + Table.Language : "") + " chain " + std::to_string(J + 1);
                if (Entry) Label += std::string(" (") + MenuTypeName(Category & 0x0F) + ")";
                AddNode({Table.IdOf(J + 1), Label, Element(Table.Path, "PGCs", J), Table.Title_Set, Entry, false});
            }
        // Without a first-play chain, players start at the video manager's first menu chain.
        if (Manager && Manager->Start_Byte_of_First_Play_PGC == 0 && Index.contains("vmgm_1_pgc1"))
            Graph.Nodes[Index["vmgm_1_pgc1"]].Entry = true;
    }

    void AddTitles()
    {
        if (!Manager) return;
        // A player plays any title the user names, unless the title forbids
        // title play (the user operation of bit 0 of its type).
        const std::vector<TT_SRP>& Titles = Manager->VMG_TT_SRPT.Titles;
        // Every title gets a node, but one whose set is missing or whose VTS_Title_Number is 0 or
        // beyond that set's Parts gets no edges.
        for (std::size_t T = 0; T < Titles.size(); ++T)
            AddNode({"title" + std::to_string(T + 1), "Title " + std::to_string(T + 1), "", Titles[T].VTS_Number,
                     (Titles[T].Title_Type & 0x01) == 0, false});
        for (std::size_t T = 0; T < Titles.size(); ++T) {
            const auto Set = Title_Sets.find(Titles[T].VTS_Number);
            if (Set == Title_Sets.end()) continue;
            const auto& Parts = Set->second->PTT_SRPT.Parts;
            if (Titles[T].VTS_Title_Number == 0 || Titles[T].VTS_Title_Number > Parts.size()) continue;
            // One edge to each chain the title plays, from its first chapter there.
            const std::vector<PTT_SRP>& Chapters = Parts[Titles[T].VTS_Title_Number - 1];
            // A chain used by several chapters gets a single edge, labelled with its first
            // chapter. If chapters 1 to 3 lie in chain 1 and chapter 4 in chain 2, the edges are
            // "chapter 1" and "chapter 4".
            std::set<int> Drawn;
            for (std::size_t P = 0; P < Chapters.size(); ++P)
                if (Drawn.insert(Chapters[P].PGCN).second)
                    AddEdge("title" + std::to_string(T + 1), TitleChainId(Titles[T].VTS_Number, Chapters[P].PGCN),
                            "chapter " + std::to_string(P + 1));
        }
    }

    static std::string TitleChainId(int Title_Set, int Chain)
    {
        return "vts" + std::to_string(Title_Set) + "_pgc" + std::to_string(Chain);
    }

    // The entry chains of menu type Type in every language unit of a domain.
    std::vector<std::string> MenuEntries(int Title_Set, unsigned Type) const
    {
        // Collects, across every language unit of the domain, each entry chain whose menu type is
        // Type, so a jump to a menu links to every language's version of it.
        std::vector<std::string> Ids;
        for (const ChainTable& Table : Tables)
            if (Table.Menus && Table.Title_Set == Title_Set)
                for (std::size_t J = 0; J < Table.Pointers->size(); ++J) {
                    const std::uint8_t Category = (*Table.Pointers)[J].Category_Byte_1;
                    if ((Category & 0x80) != 0 && (Category & 0x0F) == Type) Ids.push_back(Table.IdOf(J + 1));
                }
        return Ids;
    }

    // Where a target of a command in chain Chain_Number of Table leads.
    std::vector<std::string> Destinations(const navigation::Target& Each, const ChainTable& Table,
                                          std::size_t Chain_Number) const
    {
        // Targets relative to a table resolve within it. Program_Chain uses the chain's own table.
        // VTSM_Menu with title set 0 means the table's own set. A VMGM chain number is taken in
        // every VMG language unit. VTS_Title gives each VMG title whose set and title number
        // match.
        switch (Each.Kind) {
        case Target_Kind::Program_Chain:
        case Target_Kind::Timer_Program_Chain: return {Table.IdOf(Each.Number)};
        case Target_Kind::Title: return {"title" + std::to_string(Each.Number)};
        case Target_Kind::First_Play: return {"fp"};
        case Target_Kind::VMGM_Menu: return MenuEntries(0, Each.Number);
        case Target_Kind::VTSM_Menu: return MenuEntries(Each.Title_Set != 0 ? Each.Title_Set : Table.Title_Set, Each.Number);
        case Target_Kind::VMGM_Program_Chain: {
            std::vector<std::string> Ids;
            for (const ChainTable& Other : Tables)
                if (Other.Menus && Other.Title_Set == 0) Ids.push_back(Other.IdOf(Each.Number));
            return Ids;
        }
        case Target_Kind::VTS_Title: {
            std::vector<std::string> Ids;
            if (Manager)
                for (std::size_t T = 0; T < Manager->VMG_TT_SRPT.Titles.size(); ++T)
                    if (Manager->VMG_TT_SRPT.Titles[T].VTS_Number == Table.Title_Set &&
                        Manager->VMG_TT_SRPT.Titles[T].VTS_Title_Number == Each.Number)
                        Ids.push_back("title" + std::to_string(T + 1));
            return Ids;
        }
        case Target_Kind::VTS_Part_Of_Title:
        case Target_Kind::Part_Of_Title: {
            const auto Set = Title_Sets.find(Table.Title_Set);
            if (Set == Title_Sets.end()) return {};
            const auto& Titles = Set->second->PTT_SRPT.Parts;
            std::vector<std::string> Ids;
            for (std::size_t T = 0; T < Titles.size(); ++T) {
                // VTS_Part_Of_Title picks the title numbered Each.Title; Part_Of_Title picks each
                // title with a chapter in the current chain. Either way the target is the chain of
                // chapter Number, when that chapter exists.
                const bool This_Title = Each.Kind == Target_Kind::VTS_Part_Of_Title
                                            ? static_cast<int>(T) + 1 == Each.Title
                                            : std::any_of(Titles[T].begin(), Titles[T].end(),
                                                          [&](const PTT_SRP& Part) { return Part.PGCN == Chain_Number; });
                if (This_Title && Each.Number >= 1 && static_cast<std::size_t>(Each.Number) <= Titles[T].size())
                    Ids.push_back(TitleChainId(Table.Title_Set, Titles[T][Each.Number - 1].PGCN));
            }
            return Ids;
        }
        default: return {};
        }
    }

    void AddCommand(const std::string& From, const VM_Command& Command, const ChainTable& Table,
                    std::size_t Chain_Number, const std::string& Prefix)
    {
        // A decoded command may have several targets, and each may lead to several nodes; all
        // edges share the command's text, after Prefix.
        const navigation::Meaning Meaning = navigation::Decode(Command);
        for (const navigation::Target& Each : Meaning.Targets)
            for (const std::string& To : Destinations(Each, Table, Chain_Number))
                AddEdge(From, To, Prefix + navigation::CommandText(Command));
    }

    void AddChains(const ChainTable& Table)
    {
        for (std::size_t J = 0; J < Table.Chains->size(); ++J) {
            const PGC& Chain = (*Table.Chains)[J];
            const std::string From = Table.IdOf(J + 1);
            // Commands are read only when the chain has a command table (nonzero offset).
            if (Chain.Offset_of_Command_Table != 0)
                for (const auto* List : {&Chain.Pre_Commands, &Chain.Post_Commands, &Chain.Cell_Commands})
                    for (const VM_Command& Command : *List) AddCommand(From, Command, Table, J + 1, "");
            // Next, previous and go-up numbers name chains of the same table; 0 means no link.
            if (Chain.Next_PGC_Number != 0) AddEdge(From, Table.IdOf(Chain.Next_PGC_Number), "next");
            if (Chain.Previous_PGC_Number != 0) AddEdge(From, Table.IdOf(Chain.Previous_PGC_Number), "previous");
            if (Chain.GoUp_PGC_Number != 0) AddEdge(From, Table.IdOf(Chain.GoUp_PGC_Number), "go up");
        }
    }

    // The first-play chain's commands lead to titles and menus, never to a
    // chain of a table of its own.
    void AddFirstPlay()
    {
        // Index holds "fp" only when Manager was set, so Manager is not null past this point.
        if (!Index.contains("fp") || Manager->First_Play_PGC.Offset_of_Command_Table == 0) return;
        // An empty VMG menu table with unit 0: table-relative targets resolve as in the VMG's
        // first language unit, and part-of-title targets find no title set 0, so they add no
        // edges.
        const ChainTable None{0, true, 0, nullptr, nullptr, "", ""};
        for (const auto* List : {&Manager->First_Play_PGC.Pre_Commands, &Manager->First_Play_PGC.Post_Commands,
                                 &Manager->First_Play_PGC.Cell_Commands})
            for (const VM_Command& Command : *List) AddCommand("fp", Command, None, 0, "");
    }

    // A run of buttons belongs to every menu chain of its set that plays its cell.
    void AddButtons(int Title_Set, const std::vector<rebuild::ButtonSet>& Runs)
    {
        // A chain plays a run when any of its cell positions matches the run's VOB and cell ids.
        // Each button command is labelled "button B: " with B counted from 1.
        for (const ChainTable& Table : Tables) {
            if (!Table.Menus || Table.Title_Set != Title_Set) continue;
            for (std::size_t J = 0; J < Table.Chains->size(); ++J) {
                const PGC& Chain = (*Table.Chains)[J];
                for (const rebuild::ButtonSet& Run : Runs) {
                    const bool Plays = std::any_of(Chain.Cell_Position.begin(), Chain.Cell_Position.end(),
                                                   [&](const C_POSI& Cell) {
                                                       return Cell.VOB_ID == Run.VOB_ID && Cell.Cell_ID == Run.Cell_ID;
                                                   });
                    if (!Plays) continue;
                    for (std::size_t B = 0; B < Run.Commands.size(); ++B)
                        AddCommand(Table.IdOf(J + 1), Run.Commands[B], Table, J + 1,
                                   "button " + std::to_string(B + 1) + ": ");
                }
            }
        }
    }

    void Reach()
    {
        // Breadth-first search from all entry nodes, which count as reached. A node is marked
        // before it is queued, so each node enters the queue at most once.
        std::deque<std::size_t> Next;
        for (std::size_t I = 0; I < Graph.Nodes.size(); ++I)
            if (Graph.Nodes[I].Entry) {
                Graph.Nodes[I].Reached = true;
                Next.push_back(I);
            }
        std::multimap<std::string, std::string> Out;
        for (const NavigationEdge& Each : Graph.Edges) Out.emplace(Each.From, Each.To);
        while (!Next.empty()) {
            // Nodes is not resized during the search, so this reference into it stays valid after
            // pop_front.
            const std::string& From = Graph.Nodes[Next.front()].Id;
            Next.pop_front();
            const auto [First, Last] = Out.equal_range(From);
            for (auto It = First; It != Last; ++It) {
                NavigationNode& To = Graph.Nodes[Index.at(It->second)];
                if (To.Reached) continue;
                To.Reached = true;
                Next.push_back(Index.at(It->second));
            }
        }
    }

    // Manager stays null when no video manager loaded; Title_Sets is ordered by title set number.
    const VMG* Manager = nullptr;
    std::map<int, const VTS*> Title_Sets;
    std::vector<ChainTable> Tables;
    NavigationGraph Graph;
    std::map<std::string, std::size_t> Index;
};

// Escapes double quotes and backslashes for a DOT quoted string; every other character is copied
// as it is.
std::string Quoted(const std::string& Text)
{
    std::string Result = "\"";
    for (const char C : Text) {
        if (C == '"' || C == '\\') Result += '\\';
        Result += C;
    }
    return Result + "\"";
}

}  // namespace

NavigationGraph NavigationOf(const std::vector<SetModel>& Sets, const MenuButtons& Buttons)
{
    return Builder(Sets).Build(Buttons);
}

std::string GraphvizOf(const NavigationGraph& Graph)
{
    std::string Dot = "digraph disc {\n  rankdir=LR;\n  node [shape=box, fontname=\"Helvetica\", fontsize=10];\n"
                      "  edge [fontname=\"Helvetica\", fontsize=8];\n";
    // Titles are drawn as ellipses and entry nodes in bold. Unreached nodes are dashed and red,
    // with a note added to their label.
    for (const NavigationNode& Node : Graph.Nodes) {
        std::string Style;
        if (Node.Id.starts_with("title")) Style += ", shape=ellipse";
        if (Node.Entry) Style += ", style=bold";
        if (!Node.Reached) Style += ", style=dashed, color=red, fontcolor=red";
        Dot += "  " + Quoted(Node.Id) + " [label=" + Quoted(Node.Label + (Node.Reached ? "" : "\n(reached by nothing)")) +
               Style + "];\n";
    }
    for (const NavigationEdge& Edge : Graph.Edges)
        Dot += "  " + Quoted(Edge.From) + " -> " + Quoted(Edge.To) + " [label=" + Quoted(Edge.Label) + "];\n";
    return Dot + "}\n";
}

}  // namespace quoril_tool
