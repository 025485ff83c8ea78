#include "TimeMap.h"

#include <optional>

#include "RebuildError.h"
#include "structures/Structure_Common.h"

namespace rebuild {

namespace {

constexpr std::int64_t Most_Entries = 2040;
constexpr std::uint32_t Discontinuity = 0x80000000u;
constexpr std::int64_t Largest_Time_Unit = 255;

struct ChainCell {
    CellRun Run;
    std::int64_t Ticks = 0;   // how long the cell plays
};

std::vector<ChainCell> CellsOf(const PGC& Chain, const CellMap& Cells, const std::string& Chain_Name)
{
    const std::vector<Vobu>& Units = Cells.Scan().Vobus;
    std::vector<ChainCell> Result;
    for (std::size_t I = 0; I < Chain.Cell_Position.size(); ++I) {
        const C_POSI& Position = Chain.Cell_Position[I];
        const std::optional<CellRun> Run = Cells.Find(Position.VOB_ID, Position.Cell_ID);
        if (!Run)
            throw RebuildError(Chain_Name + ", cell " + std::to_string(I + 1) + ": VOB " +
                               std::to_string(Position.VOB_ID) + " cell " + std::to_string(Position.Cell_ID) +
                               " is in no VOB");
        const std::int64_t Ticks =
            std::int64_t{Units[Run->Last_VOBU].End_PTM} - std::int64_t{Units[Run->First_VOBU].Start_PTM};
        Result.push_back({*Run, Ticks});
    }
    return Result;
}

// The VOBU in First .. Last whose time span holds Time: the last one that
// starts at or before it. Nothing when Time is past the end of Last.
std::optional<std::size_t> VobuAt(const std::vector<Vobu>& Units, std::int64_t Time, std::size_t First,
                                  std::size_t Last)
{
    if (Time < Units[First].Start_PTM) return First;   // before the cell's start: its first VOBU
    if (Time >= Units[Last].End_PTM) return std::nullopt;
    std::size_t Low = First, High = Last;
    while (Low < High) {
        const std::size_t Middle = Low + (High - Low + 1) / 2;
        if (Time < Units[Middle].Start_PTM)
            High = Middle - 1;
        else
            Low = Middle;
    }
    return Low;
}

// The VOBU that plays Time ticks into the chain; nothing past its end.
std::optional<std::size_t> VobuOfChainAt(const std::vector<ChainCell>& Chain, const std::vector<Vobu>& Units,
                                         std::int64_t Time)
{
    for (const ChainCell& Cell : Chain) {
        if (Time < Cell.Ticks) {
            const std::size_t First = Cell.Run.First_VOBU;
            return VobuAt(Units, Time + Units[First].Start_PTM, First, Cell.Run.Last_VOBU_of_VOB);
        }
        Time -= Cell.Ticks;
    }
    return std::nullopt;
}

}  // namespace

TMAP TimeMapOf(const PGC& Chain, const CellMap& Cells, std::uint32_t Ticks_per_Second, const std::string& Chain_Name)
{
    const std::vector<Vobu>& Units = Cells.Scan().Vobus;
    const std::vector<ChainCell> Parts = CellsOf(Chain, Cells, Chain_Name);
    std::int64_t Length = 0;
    for (const ChainCell& Cell : Parts) Length += Cell.Ticks;

    // Whole seconds of the chain, less one tick so that the last entry still
    // falls inside it; a chain of no time has none.
    const std::int64_t Seconds = Length > 0 ? (Length - 1) / Ticks_per_Second : 0;
    const std::int64_t Unit = Seconds == 0 ? 1 : (Seconds + Most_Entries - 1) / Most_Entries;
    if (Unit > Largest_Time_Unit)
        throw RebuildError(Chain_Name + ": lasts " + std::to_string(Seconds) +
                           " s by its VOBUs' presentation times, longer than a time map can cover");

    TMAP Map;
    Map.Time_Unit = static_cast<std::uint8_t>(Unit);
    const std::int64_t Entries = Seconds / Unit;
    Map.Number_of_Entries = static_cast<std::uint16_t>(Entries);
    const std::int64_t Step = Unit * Ticks_per_Second;
    std::optional<std::size_t> This = VobuOfChainAt(Parts, Units, Step);
    for (std::int64_t J = 0; J < Entries; ++J) {
        const std::optional<std::size_t> Next = VobuOfChainAt(Parts, Units, (J + 2) * Step);
        if (!This)
            throw RebuildError(Chain_Name + ": no VOBU plays at " + std::to_string((J + 1) * Unit) +
                               " s, within the chain's length by its cells' presentation times");
        std::uint32_t Entry = Units[*This].Sector;
        if (!Next || !(Units[*Next].VOB_ID == Units[*This].VOB_ID && Units[*Next].Cell_ID == Units[*This].Cell_ID))
            Entry |= Discontinuity;
        Map.Entries.push_back(Entry);
        This = Next;
    }
    return Map;
}

}  // namespace rebuild
