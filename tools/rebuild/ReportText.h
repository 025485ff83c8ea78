// The rebuild's report as the command line prints it: one line per table
// that changed, "VTS_01_0.IFO: VTS_VOBU_ADMAP: 3 changed, 12 added, 0 removed",
// the set named by Name; no line when every address already agreed.
#pragma once

#include <string>
#include <vector>

#include "Rebuild.h"

namespace rebuild {

std::vector<std::string> ReportLines(const SetReport& Report, const std::string& Name);

}  // namespace rebuild
