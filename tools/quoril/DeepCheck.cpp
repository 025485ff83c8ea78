/*
 * Compares each set's information file with a copy rebuilt from a scan of its VOBs, and reports
 * the first differing address of each table. It then checks the menu buttons that the scans found,
 * and names every node of the disc's navigation graph that nothing reaches. CompareSet fills the
 * MenuButtons map by title set number, and both CheckButtonCommands and NavigationOf read that map
 * afterwards. For that reason every set is compared before either of them runs.
 */
#include "DeepCheck.h"

#include <map>

#include "CommandRules.h"
#include "NavigationGraph.h"
#include "ProgressLine.h"
#include "Rebuild.h"
#include "RebuildError.h"
#include "RecordDiff.h"

namespace quoril_tool {

namespace {

// The table or chain an address belongs to: its path up to the entry.
std::string TableOf(const std::string& Path)
{
    // Cuts the path before the first of these arrays it contains, so
    // "P.Cell_Playback[4].First_Sector" groups under "P". A path with none of them is its own
    // table.
    for (const char* Array : {".VOBU_Start_Sectors", ".Cell_Addresses", ".Cell_Playback"})
        if (const std::size_t At = Path.find(Array); At != std::string::npos) return Path.substr(0, At);
    return Path;
}

// The set's VOBS scanned, and the record rebuilt from them; the buttons of
// its menus go to Buttons.
void CompareSet(const Disc& Disc, const SetModel& Set, std::ostream& Err, std::vector<Finding>& Into,
                MenuButtons& Buttons)
{
    const std::string Name = Disc.Describe(Set.Ifo.Record ? Set.Ifo.Name : Set.Bup.Name);
    // The rebuild works on a copy, so Set.Record stays as read and Differences can set the two
    // side by side.
    IfoRecord Scanned = *Set.Record;
    FindingList Report(Into, Name);
    try {
        ProgressLine Progress(Err, Name);
        if (VMG* Manager = std::get_if<VMG>(&Scanned)) {
            const rebuild::VobsScan Menu = rebuild::ScanSet(Set.Files, *Manager, Progress.Callback());
            // Stored before the rebuild, so the buttons stay known even when the rebuild then
            // throws.
            Buttons[Set.Title_Set] = Menu.Buttons;
            rebuild::RebuildVMG(*Manager, Menu);
        } else {
            VTS& Title_Set = std::get<VTS>(Scanned);
            const rebuild::SetScans Scans = rebuild::ScanSet(Set.Files, Title_Set, Progress.Callback());
            Buttons[Set.Title_Set] = Scans.Menu.Buttons;
            rebuild::RebuildVTS(Title_Set, Set.Title_Set, Scans);
        }
    } catch (const rebuild::RebuildUnsupported& Error) {
        Err << "quoril check: " << Name << ": not compared with its VOBs: " << Error.what() << '\n';
        return;
    } catch (const rebuild::RebuildError& Error) {
        Report.Add(RuleNamed("vobs.deep"), "", std::string("its VOBs cannot give its addresses: ") + Error.what());
        return;
    }
    // The first difference of each table, and how many more it has.
    std::map<std::string, std::pair<FieldDifference, std::size_t>> Tables;
    std::vector<std::string> Order;
    for (const FieldDifference& Change : Differences(*Set.Record, Scanned)) {
        const VobsAddress Kind = VobsAddressOf(Change.Path);
        // Only addresses about the VOBs count, and time maps and the first ILVU end sector are
        // left out.
        if (Kind == VobsAddress::None || Kind == VobsAddress::Time_Map || Change.Path.ends_with(".First_ILVU_End_Sector"))
            continue;
        const std::string Table = TableOf(Change.Path);
        // try_emplace keeps a table's first difference; Order keeps tables in first-seen order,
        // since the map sorts them by name.
        auto [Found, New] = Tables.try_emplace(Table, Change, 0);
        if (New) Order.push_back(Table);
        ++Found->second.second;
    }
    for (const std::string& Table : Order) {
        const auto& [First, Count] = Tables[Table];
        // Count includes the first difference. With 3 the message adds " (2 more addresses of it
        // differ)", with 2 it adds " (one more address of it differs)", and with 1 it adds
        // nothing.
        Report.At(RuleNamed("vobs.deep"), First.Path,
                  First.Old + ", but the navigation packs give " + First.New +
                      (Count == 2 ? " (one more address of it differs)"
                       : Count > 2 ? " (" + std::to_string(Count - 1) + " more addresses of it differ)"
                                   : ""));
    }
}

}  // namespace

void CheckAgainstVobs(const Disc& Disc, const std::vector<SetModel>& Sets, std::ostream& Err,
                      std::vector<Finding>& Into)
{
    MenuButtons Buttons;
    for (const SetModel& Set : Sets)
        if (Set.Record) CompareSet(Disc, Set, Err, Into, Buttons);

    // The menus' buttons, and what nothing reaches once they are known.
    const DiscContext Context = ContextOf(Sets);
    for (const SetModel& Set : Sets) {
        const auto Runs = Buttons.find(Set.Title_Set);
        if (!Set.Record || Runs == Buttons.end()) continue;
        FindingList Report(Into, Disc.Describe(MenuVobName(Set.Title_Set)));
        CheckButtonCommands(*Set.Record, Runs->second, MenuVobName(Set.Title_Set), &Context, Report);
    }
    // The graph needs the video manager's record, which ReadSets always puts first.
    if (Sets.empty() || !Sets[0].Record) return;
    const NavigationGraph Graph = NavigationOf(Sets, Buttons);
    for (const NavigationNode& Node : Graph.Nodes) {
        if (Node.Reached) continue;
        const bool Title = Node.Path.empty();
        FindingList Report(Into, Disc.Describe(IfoName(Title ? 0 : Node.Title_Set)));
        // A node without a path is a title, and its Id from the sixth character on holds the
        // 1-based title number. It is reported as the 0-based index of the titles table.
        const std::string Path =
            Title ? "VMG.VMG_TT_SRPT.Titles[" + std::to_string(std::stoi(Node.Id.substr(5)) - 1) + "]" : Node.Path;
        Report.At(RuleNamed("pgc.unreachable"), Path,
                  Node.Label + ": no command, button, link or menu key of the disc leads to it");
    }
}

}  // namespace quoril_tool
