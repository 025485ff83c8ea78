// The time map of one title program chain, from the presentation times of the
// VOBUs its cells cover:
//
// - the chain lasts the sum of its cells' times (a cell from the start time
//   of its first VOBU to the end time of its last); in whole seconds, that
//   sum less one tick;
// - the time unit is the smallest number of seconds that keeps the map at
//   2040 entries or fewer (1 for a chain shorter than a second);
// - entry j (from 0) is the first sector of the VOBU playing at (j + 1) time
//   units into the chain, found within the cell that plays then; there are
//   as many entries as whole time units the chain lasts;
// - an entry has its top bit set (discontinuity) when the VOBU of the next
//   entry lies in another cell, or there is no next entry.
//
// A second is 90000 ticks for 625/50 video and 90090 for 525/60, as the
// nominal frame rates count them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Cells.h"

struct PGC;
struct TMAP;

namespace rebuild {

constexpr std::uint32_t Ticks_per_Second_625 = 90000;
constexpr std::uint32_t Ticks_per_Second_525 = 90090;

// The map of Chain (its C_POSI naming cells of Cells); Chain_Name names it in
// refusals. Every cell must be in Cells.
TMAP TimeMapOf(const PGC& Chain, const CellMap& Cells, std::uint32_t Ticks_per_Second, const std::string& Chain_Name);

}  // namespace rebuild
