// The cells of a scanned VOBS: each (VOB_ID, Cell_ID) that the DSIs name, with
// the run of VOBUs that carry it. A cell must be one unbroken run of VOBUs;
// a cell found in two places, or a VOBU marked as part of an interleaved unit,
// is interleaving, which this rebuild does not do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "VobsScan.h"

struct C_ADT;

namespace rebuild {

struct CellRun {
    std::uint16_t VOB_ID = 0;
    std::uint8_t Cell_ID = 0;
    std::size_t First_VOBU = 0;      // indexes into the scan's VOBUs
    std::size_t Last_VOBU = 0;
    std::size_t Last_VOBU_of_VOB = 0;  // the last VOBU of the run of its VOB_ID that holds the cell
};

class CellMap {
public:
    // Throws RebuildError, prefixed with Vobs_Name, for interleaved cells.
    CellMap(const VobsScan& Scan, const std::string& Vobs_Name);

    // The cell, or nothing when no VOBU names it.
    std::optional<CellRun> Find(std::uint16_t VOB_ID, std::uint8_t Cell_ID) const;

    // The cells in the order the format keeps them: by VOB_ID, then Cell_ID.
    const std::vector<CellRun>& Runs() const { return Sorted; }

    // The number of different VOB_IDs.
    std::uint16_t Number_of_VOBs() const { return VOBs; }

    const VobsScan& Scan() const { return Source; }

private:
    const VobsScan& Source;
    std::vector<CellRun> Sorted;
    std::uint16_t VOBs = 0;
};

// The cell address table of the VOBS: one entry per cell with its first and
// last sector, and Number_of_VOBs to match (the writer lays out Last_Byte).
C_ADT CellAddressTable(const CellMap& Cells);

}  // namespace rebuild
