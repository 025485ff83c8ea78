// The rules that look beyond one information file: a set's record against
// its VOB files, and the video manager against the title sets.
#pragma once

#include <vector>

#include "DiscModel.h"
#include "Findings.h"

namespace quoril_tool {

// Record (one copy of Set's information file) against the set's VOB files:
// every VOB the cells need is there and no larger than 1 GiB, and every cell,
// cell address, VOBU address and time map entry lies inside its VOBS.
void CheckVobs(const SetModel& Set, const IfoRecord& Record, FindingList& Report);

// The video manager (Sets[0]) against the title sets: every title names a
// title set, a title of it and its chapters as they are; the counts of title
// sets agree; the attributes the video manager keeps of each title set are
// that set's own; and the disc fits a DVD. Report names the video manager.
void CheckTitleSets(const std::vector<SetModel>& Sets, FindingList& Report);

}  // namespace quoril_tool
