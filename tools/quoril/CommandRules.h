// The rules of the navigation commands of an information file's program
// chains: every command is one the players know, allowed where it stands, and
// every title, chain, program, cell, menu, button, command line and register
// it names exists.
#pragma once

#include <map>
#include <vector>

#include "DiscModel.h"
#include "Findings.h"
#include "VobsScan.h"

namespace quoril_tool {

// The other information files of a disc, for commands that name what lies in
// another one (a title of the video manager, a title set's menus). Without
// one, only what the file itself holds is checked.
struct DiscContext {
    const VMG* Manager = nullptr;
    std::map<int, const VTS*> Title_Sets;   // by number
};

// The records that place each set.
DiscContext ContextOf(const std::vector<SetModel>& Sets);

void CheckCommands(const IfoRecord& Record, const DiscContext* Context, FindingList& Report);

// The commands of the buttons of Record's menus, as the runs of its menu VOBS
// (Vob_Name) carry them: each run's buttons belong to every menu chain that
// plays its cell.
void CheckButtonCommands(const IfoRecord& Record, const std::vector<rebuild::ButtonSet>& Runs,
                         const std::string& Vob_Name, const DiscContext* Context, FindingList& Report);

}  // namespace quoril_tool
