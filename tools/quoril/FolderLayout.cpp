#include "FolderLayout.h"

#include <algorithm>

namespace quoril_tool {

namespace {

std::string TitleField(std::size_t Index)
{
    return "VMG_TT_SRPT.Titles[" + std::to_string(Index) + "].Start_Sector_of_VTS";
}

void NoteChange(std::vector<FieldChange>& Changes, int Title_Set, const std::string& Field, std::uint32_t Old,
                std::uint32_t New)
{
    if (Old != New) Changes.push_back({Title_Set, Field, Old, New});
}

void NotePlacementChanges(std::vector<FieldChange>& Changes, int Title_Set, const SetPlacement& Old,
                          const SetPlacement& New)
{
    NoteChange(Changes, Title_Set, "Start_Sector_of_Menu_VOBS", Old.Start_Sector_of_Menu_VOBS,
               New.Start_Sector_of_Menu_VOBS);
    if (Title_Set != 0)
        NoteChange(Changes, Title_Set, "Start_Sector_of_Title_VOBS", Old.Start_Sector_of_Title_VOBS,
                   New.Start_Sector_of_Title_VOBS);
    NoteChange(Changes, Title_Set, Title_Set == 0 ? "Last_Sector_of_VMG" : "Last_Sector_of_VTS", Old.Last_Sector,
               New.Last_Sector);
}

bool HasSet(const std::vector<SetModel>& Sets, int Title_Set)
{
    for (const SetModel& Set : Sets)
        if (Set.Title_Set == Title_Set && Set.Record) return true;
    return false;
}

}  // namespace

std::vector<std::int64_t> ChainStarts(const std::vector<SetModel>& Sets)
{
    std::vector<std::int64_t> Starts(Sets.size(), -1);
    std::int64_t Next = 0;
    for (std::size_t I = 0; I < Sets.size(); ++I) {
        if (!Sets[I].Record) break;
        Starts[I] = Next;
        Next += SetSectors(PlacementOf(*Sets[I].Record));
    }
    return Starts;
}

std::vector<std::string> ChainFaults(const std::vector<SetModel>& Sets)
{
    std::vector<std::string> Faults;
    if (Sets.empty() || Sets[0].Title_Set != 0 || !Sets[0].Record) return Faults;
    const VMG& Manager = std::get<VMG>(*Sets[0].Record);
    const std::vector<std::int64_t> Starts = ChainStarts(Sets);
    const auto& Titles = Manager.VMG_TT_SRPT.Titles;
    for (std::size_t T = 0; T < Titles.size(); ++T) {
        const int Wanted = Titles[T].VTS_Number;
        if (!HasSet(Sets, Wanted)) {
            Faults.push_back("VMG_TT_SRPT.Titles[" + std::to_string(T) + "] names title set " +
                             std::to_string(Wanted) + ", which is not there");
            continue;
        }
        for (std::size_t I = 1; I < Sets.size(); ++I)
            if (Sets[I].Title_Set == Wanted && Starts[I] >= 0 && Titles[T].Start_Sector_of_VTS != Starts[I])
                Faults.push_back(TitleField(T) + " is " + std::to_string(Titles[T].Start_Sector_of_VTS) +
                                 ", but title set " + std::to_string(Wanted) + " lies from sector " +
                                 std::to_string(Starts[I]) + " (after the sets before it)");
    }
    return Faults;
}

std::vector<FieldChange> LayOutFolder(std::vector<SetModel>& Sets, LayoutMode Mode)
{
    std::vector<FieldChange> Changes;
    if (Sets.empty() || Sets[0].Title_Set != 0 || !Sets[0].Record) return Changes;
    VMG& Manager = std::get<VMG>(*Sets[0].Record);
    std::int64_t Next = 0;   // the first sector of the next set
    for (SetModel& Set : Sets) {
        if (!Set.Record) break;
        const SetPlacement Old = PlacementOf(*Set.Record);
        const SetPlacement New = Mode == LayoutMode::Compact ? CompactPlacement(Set.Files, Old)
                                                             : FewestChangePlacement(Set.Files, Old);
        NotePlacementChanges(Changes, Set.Title_Set, Old, New);
        ApplyPlacement(*Set.Record, New);
        if (Set.Title_Set != 0) {
            auto& Titles = Manager.VMG_TT_SRPT.Titles;
            for (std::size_t T = 0; T < Titles.size(); ++T) {
                if (Titles[T].VTS_Number != Set.Title_Set) continue;
                const auto Start = static_cast<std::uint32_t>(Next);
                NoteChange(Changes, 0, TitleField(T), Titles[T].Start_Sector_of_VTS, Start);
                Titles[T].Start_Sector_of_VTS = Start;
            }
        }
        Next += SetSectors(New);
    }
    std::stable_sort(Changes.begin(), Changes.end(),
                     [](const FieldChange& A, const FieldChange& B) { return A.Title_Set < B.Title_Set; });
    return Changes;
}

}  // namespace quoril_tool
