// A disc's navigation as a graph: the first-play chain, the menus' chains,
// the titles and the titles' chains as nodes; every jump, link and call of
// their commands, every next, previous and go-up chain, the first chain of
// each title and, with the menus' VOBs, every button's command as edges.
// What the player can start from (first play, the entry chains of the menus,
// which the remote's menu keys open, and every title whose type does not
// forbid title play) reaches some nodes; the others are reached by nothing.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "DiscModel.h"
#include "VobsScan.h"

namespace quoril_tool {

struct NavigationNode {
    std::string Id;       // "fp", "title3", "vts1_pgc2", "vts1m_en_pgc1", "vmgm_en_pgc1"
    std::string Label;    // "First play", "Title 3", "VTS 1 chain 2", "VTS 1 menu en chain 1 (root menu)"
    std::string Path;     // the chain's JSON path in its file; empty for a title
    int Title_Set = 0;
    bool Entry = false;   // where the player starts or a menu key leads
    bool Reached = false;
};

struct NavigationEdge {
    std::string From, To;
    std::string Label;    // the command, "next", "previous", "go up", "chapter 1", "button 2: LinkPGCN 3"
};

struct NavigationGraph {
    std::vector<NavigationNode> Nodes;
    std::vector<NavigationEdge> Edges;
};

// The buttons of each set's menu VOBS, by set number (as its scan found them).
using MenuButtons = std::map<int, std::vector<rebuild::ButtonSet>>;

// The graph of the sets' records (each set's placing copy), with the buttons
// in Buttons; what is reached is marked.
NavigationGraph NavigationOf(const std::vector<SetModel>& Sets, const MenuButtons& Buttons);

// The graph as a Graphviz digraph: entry nodes bold, nodes nothing reaches
// dashed and red.
std::string GraphvizOf(const NavigationGraph& Graph);

}  // namespace quoril_tool
