// The rebuild's report as the command line prints it: one line per table
// that changed, "VTS_01: VTS_VOBU_ADMAP: 3 changed, 12 added, 0 removed",
// or one line saying that the set's addresses already agree with its VOBs.
#pragma once

#include <string>
#include <vector>

#include "Rebuild.h"

namespace rebuild {

std::vector<std::string> ReportLines(const SetReport& Report);

}  // namespace rebuild
