/*
 * Works out and checks the chain of sets on a disc from the video manager's title table.
 * ChainStarts finds the first sector of each set. ChainFaults reports titles that name an absent
 * set, titles that disagree on a set's start, and sets that overlap. LayOutFolder rewrites each
 * record's placement and every title's Start_Sector_of_VTS to match, and returns each field it
 * changed. All three read the video manager from Sets[0] and return an empty result when it is not
 * there or has no record. Each stops at the first set without a record.
 */
#include "FolderLayout.h"

#include <algorithm>

namespace quoril_tool {

namespace {

// Index counts from zero, as in the table. The same text is both a finding's path and a
// FieldChange's field name.
std::string TitleField(std::size_t Index)
{
    return "VMG_TT_SRPT.Titles[" + std::to_string(Index) + "].Start_Sector_of_VTS";
}

// Only a value that really changes is noted, so a layout that keeps every field returns no
// changes.
void NoteChange(std::vector<FieldChange>& Changes, int Title_Set, const std::string& Field, std::uint32_t Old,
                std::uint32_t New)
{
    if (Old != New) Changes.push_back({Title_Set, Field, Old, New});
}

// The video manager has no title VOBS and names its last sector Last_Sector_of_VMG. So for set 0
// only two fields are compared.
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

// A set whose information file did not load counts as missing here, even though it is in Sets.
bool HasSet(const std::vector<SetModel>& Sets, int Title_Set)
{
    for (const SetModel& Set : Sets)
        if (Set.Title_Set == Title_Set && Set.Record) return true;
    return false;
}

// Where the titles of a title set say it starts: the first title that names
// it; -1 when no title does.
std::int64_t StoredStart(const VMG& Manager, int Title_Set)
{
    // The first match wins. If titles 1 and 3 name set 2 at sectors 500 and 520, the set starts at
    // 500, and only title 3 disagrees.
    for (const TT_SRP& Title : Manager.VMG_TT_SRPT.Titles)
        if (Title.VTS_Number == Title_Set) return Title.Start_Sector_of_VTS;
    return -1;
}

}  // namespace

std::vector<std::int64_t> ChainStarts(const std::vector<SetModel>& Sets)
{
    // Sets from the first one without a record on keep -1.
    std::vector<std::int64_t> Starts(Sets.size(), -1);
    if (Sets.empty() || Sets[0].Title_Set != 0 || !Sets[0].Record) return Starts;
    const VMG& Manager = std::get<VMG>(*Sets[0].Record);
    std::int64_t Next = 0;
    for (std::size_t I = 0; I < Sets.size(); ++I) {
        if (!Sets[I].Record) break;
        // The video manager is always at sector 0. A title set starts where its titles store it,
        // and at Next when no title names it.
        const std::int64_t Stored = I == 0 ? 0 : StoredStart(Manager, Sets[I].Title_Set);
        Starts[I] = Stored >= 0 ? Stored : Next;
        // Next follows from this set's own start, so a stored gap carries into later sets. For
        // example, a video manager of 300 sectors puts an unnamed set 1 at 300.
        Next = Starts[I] + SetSectors(PlacementOf(*Sets[I].Record));
    }
    return Starts;
}

std::vector<LayoutFault> ChainFaults(const std::vector<SetModel>& Sets)
{
    std::vector<LayoutFault> Faults;
    if (Sets.empty() || Sets[0].Title_Set != 0 || !Sets[0].Record) return Faults;
    const VMG& Manager = std::get<VMG>(*Sets[0].Record);
    const auto& Titles = Manager.VMG_TT_SRPT.Titles;
    for (std::size_t T = 0; T < Titles.size(); ++T) {
        const int Wanted = Titles[T].VTS_Number;
        // A title that names a missing set gets no start check, because there is nothing to
        // compare it with.
        if (!HasSet(Sets, Wanted)) {
            Faults.push_back({&RuleNamed("title.vts-exists"), "VMG_TT_SRPT.Titles[" + std::to_string(T) + "].VTS_Number",
                              "VMG_TT_SRPT.Titles[" + std::to_string(T) + "] names title set " +
                                  std::to_string(Wanted) + ", which is not there"});
            continue;
        }
        const std::int64_t First = StoredStart(Manager, Wanted);
        // The first title naming a set always matches itself, so only a later title that disagrees
        // is reported. For example, titles 0 and 2 naming set 1 at 1000 and 1200 flag Titles[2].
        if (Titles[T].Start_Sector_of_VTS != First)
            Faults.push_back({&RuleNamed("title.set-start"), TitleField(T),
                              TitleField(T) + " is " + std::to_string(Titles[T].Start_Sector_of_VTS) +
                                  ", but an earlier title places title set " + std::to_string(Wanted) +
                                  " at sector " + std::to_string(First)});
    }

    // Each set starts where the one before it ends or later: a gap between
    // sets is reserved space, an overlap is a fault.
    const std::vector<std::int64_t> Starts = ChainStarts(Sets);
    // The loop stops at the first -1, so Sets[I - 1] always has a record here.
    for (std::size_t I = 1; I < Sets.size() && Starts[I] >= 0; ++I) {
        // End is the first sector after the set before. A set at 300 taking 200 sectors ends at
        // 500, so a next set stored at 450 overlaps, and the message says the earlier set lies up
        // to sector 499.
        const std::int64_t End = Starts[I - 1] + SetSectors(PlacementOf(*Sets[I - 1].Record));
        if (Starts[I] >= End) continue;
        const std::string Before = SetDescription(Sets[I - 1].Title_Set);
        // The fault is put on each title that stores the overlapping start. A set started at Next
        // never overlaps, since Next equals End.
        for (std::size_t T = 0; T < Titles.size(); ++T)
            if (Titles[T].VTS_Number == Sets[I].Title_Set && Titles[T].Start_Sector_of_VTS == Starts[I])
                Faults.push_back({&RuleNamed("disc.set-overlap"), TitleField(T),
                                  TitleField(T) + " is " + std::to_string(Starts[I]) + ", but " + Before +
                                      " lies up to sector " + std::to_string(End - 1)});
    }
    return Faults;
}

std::vector<FieldChange> LayOutFolder(std::vector<SetModel>& Sets, LayoutMode Mode)
{
    std::vector<FieldChange> Changes;
    if (Sets.empty() || Sets[0].Title_Set != 0 || !Sets[0].Record) return Changes;
    // This is a reference into Sets[0], so the title starts written below land in the record being
    // laid out in this same loop.
    VMG& Manager = std::get<VMG>(*Sets[0].Record);
    std::int64_t Next = 0;   // the first sector after the sets laid out so far
    for (SetModel& Set : Sets) {
        if (!Set.Record) break;
        const SetPlacement Old = PlacementOf(*Set.Record);
        const SetPlacement New = Set.Placed_As_Stored        ? Old
                                 : Mode == LayoutMode::Compact ? CompactPlacement(Set.Sizes, Old)
                                                               : FewestChangePlacement(Set.Sizes, Old);
        // The change is noted against the record's old placement before ApplyPlacement overwrites
        // it.
        NotePlacementChanges(Changes, Set.Title_Set, Old, New);
        ApplyPlacement(*Set.Record, New);
        // A set that still starts after the one before it keeps its sector
        // and the gap before it; one that would overlap moves just after it.
        std::int64_t Start = Next;
        if (Set.Title_Set != 0) {
            const std::int64_t Stored = StoredStart(Manager, Set.Title_Set);
            // Compact mode ignores stored starts, closing the gaps between sets, unless the set is
            // placed as stored. With Next at 500, a stored 600 keeps its 100-sector gap, while a
            // stored 450 (or -1, no title) moves to 500.
            if ((Mode == LayoutMode::Fewest_Changes || Set.Placed_As_Stored) && Stored > Next) Start = Stored;
            auto& Titles = Manager.VMG_TT_SRPT.Titles;
            // Every title of the set gets the same start, which also settles titles that
            // disagreed. The change belongs to set 0, because the field lives in the video
            // manager.
            for (std::size_t T = 0; T < Titles.size(); ++T) {
                if (Titles[T].VTS_Number != Set.Title_Set) continue;
                NoteChange(Changes, 0, TitleField(T), Titles[T].Start_Sector_of_VTS,
                           static_cast<std::uint32_t>(Start));
                Titles[T].Start_Sector_of_VTS = static_cast<std::uint32_t>(Start);
            }
        }
        // The next set starts after this one as newly placed, not as stored.
        Next = Start + SetSectors(New);
    }
    // The stable sort groups the changes by the file that holds them, video manager first. It
    // keeps their order within each set, so the title starts come with set 0's own fields.
    std::stable_sort(Changes.begin(), Changes.end(),
                     [](const FieldChange& A, const FieldChange& B) { return A.Title_Set < B.Title_Set; });
    return Changes;
}

}  // namespace quoril_tool
