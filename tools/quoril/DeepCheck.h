// check --deep: every address an information file keeps about its VOBs (the
// VOBU address maps, the cell address tables, the sectors of every cell)
// against where the VOBs' navigation packs lie, by the rebuild's scan. Nothing
// is written. Sets that use what the scan does not follow (interleaved cells)
// are named on standard error and not compared.
#pragma once

#include <ostream>
#include <vector>

#include "DiscModel.h"
#include "Findings.h"

namespace quoril_tool {

void CheckAgainstVobs(const Disc& Disc, const std::vector<SetModel>& Sets, std::ostream& Err,
                      std::vector<Finding>& Into);

}  // namespace quoril_tool
