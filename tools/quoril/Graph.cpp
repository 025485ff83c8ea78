// quoril graph: the disc's navigation as a Graphviz graph on standard output.
#include <CLI/CLI.hpp>

#include <memory>

#include "Commands.h"
#include "DiscPaths.h"
#include "NavigationGraph.h"
#include "ProgressLine.h"
#include "RebuildError.h"

namespace quoril_tool {

namespace {

// The buttons of every set's menu VOB, where it can be read.
MenuButtons ButtonsOf(Run& This, const Disc& Disc, const std::vector<SetModel>& Sets)
{
    // This map is keyed by title-set number. A set left out simply has no button edges.
    MenuButtons Buttons;
    for (const SetModel& Set : Sets) {
        // Sets without a menu VOB are skipped, and so is every set of an image, whose VOBs are not
        // read.
        if (!Set.Files.Menu_Vob || Disc.IsImage()) continue;
        const std::string Name = Disc.Describe(Set.Files.Menu_Vob->Name);
        try {
            // Progress goes to standard error, so standard output holds only the graph.
            ProgressLine Progress(This.Err, Name);
            Buttons[Set.Title_Set] = rebuild::ScanVobs({Set.Files.Menu_Vob->Path}, Progress.Callback()).Buttons;
        } catch (const rebuild::RebuildError& Error) {
            This.Fail(Name + ": its buttons are not drawn: " + Error.what());
        }
    }
    return Buttons;
}

struct GraphOptions {
    std::string Path;
};

void DrawGraph(Run& This, const GraphOptions& Options)
{
    const std::string& Path = Options.Path;
    // A single information file is turned down. Only a folder, its parent, or an image can be
    // drawn.
    const Target Where = ResolvePath(Path);
    if (Where.What == Target::Kind::Information_File)
        throw PathError(Path + ": graph draws a disc: a VIDEO_TS folder, the folder above one, or an image");
    const Disc Disc = Where.What == Target::Kind::Image ? Disc::OfImage(Where.Path) : Disc::OfFolder(Where.Path);
    const std::vector<SetModel> Sets = ReadSets(Disc);
    // The graph starts from the video manager's record. Without it, the run fails and nothing is
    // printed.
    if (Sets.empty() || !Sets[0].Record) {
        This.Fail(Disc.Describe(IfoName(0)) + ": neither VIDEO_TS.IFO nor VIDEO_TS.BUP loads: nothing to draw");
        return;
    }
    This.Out << GraphvizOf(NavigationOf(Sets, ButtonsOf(This, Disc, Sets)));
}

// What graph does, as its --help and the manual page say it.
constexpr const char* Description =
    "Prints the disc's navigation as a Graphviz graph (dot -Tsvg makes a picture of it): the first-play "
    "chain, the menus' chains, the titles and the titles' chains as nodes; jumps, links and calls, "
    "next, previous and go-up chains, chapters and the buttons of the menu VOBs as edges, each with "
    "its command. Entry chains are bold; what nothing reaches is dashed and red. The buttons of title "
    "VOBs, and of an image's VOBs, are not read.";

void DeclareOptions(CLI::App& Graph, GraphOptions& Options)
{
    // PATH is positional and required, so CLI11 rejects a run without it before DrawGraph is
    // called.
    Graph.add_option("PATH", Options.Path, "a VIDEO_TS folder, the folder above one, or an ISO image")->required();
}

}  // namespace

Command AddGraphCommand(CLI::App& App) { return MakeCommand(App, "graph", Description, DeclareOptions, DrawGraph); }

}  // namespace quoril_tool
