/*
 * Decides, for each title set, which of its two information-file copies (IFO or BUP) to keep, then
 * plans and writes the repair. ChooseCopies resolves every set in place: it makes the chosen copy
 * the set's record, or clears the record when no copy may be used. It also marks a set whose VOB
 * files cannot give its size as placed as stored. PlanFile gives the bytes each set is to be
 * written with, either bytes supplied by the caller or a fresh layout. WriteRepair takes the sets
 * as read together with a PlannedFiles vector indexed the same way. It loads every planned file
 * again and compares the disc's faults before and after, and only then writes anything through
 * SetWriter and removes leftover temporary files.
 */
#include "Repair.h"

#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <system_error>

#include "CommandRules.h"
#include "DiscRules.h"
#include "RecordDiff.h"
#include "SetWriter.h"

namespace quoril_tool {

namespace {

// The list is taken by value, so the caller's findings keep their warnings; only findings IsFault
// accepts remain.
std::vector<Finding> Faults(std::vector<Finding> Findings)
{
    std::erase_if(Findings, [](const Finding& Each) { return !IsFault(Each); });
    return Findings;
}

// Whether a copy with these faults may be written again: none of them is one
// the writer would hide by recomputing it from a reading that may be wrong.
bool Writable(const InformationCopy& Copy, const std::vector<Finding>& Found)
{
    // A copy without a loaded record is never writable. So is one with a fault whose rule is
    // mended Unsafe, such as table.end or offset.elsewhere, because rewriting it would replace the
    // damaged values with recomputed ones.
    return Copy.Record && std::none_of(Found.begin(), Found.end(), [](const Finding& Each) {
               return IsFault(Each) && Each.Broken->Mended_By == Repair::Unsafe;
           });
}

// Whether the writer mends one of the faults as it lays the file out.
bool WriterMends(const std::vector<Finding>& Found)
{
    // True when at least one fault is of a Layout rule, such as offset.outside or
    // file.partial-sector, which the writer recomputes as it lays the file out.
    return std::any_of(Found.begin(), Found.end(),
                       [](const Finding& Each) { return IsFault(Each) && Each.Broken->Mended_By == Repair::Layout; });
}

// The rules about a set's VOB files: they are the same for either copy, and
// a set that breaks them cannot be laid out from its files' sizes.
bool AboutVobFiles(const Finding& Each)
{
    // Any finding of a rule not named here returns false.
    for (std::string_view Name : {"vob.missing", "vob.title-gap", "vob.size", "cell.vobs", "vobs.address"})
        if (Each.Broken->Name == Name) return true;
    return false;
}

// Gives, for example, "MESSAGE [table.end]" for the first fault in Found. It gives "no fault" only
// when Found holds no fault at all.
std::string FirstFault(const std::vector<Finding>& Found)
{
    for (const Finding& Each : Found)
        if (IsFault(Each)) return Each.Message + " [" + std::string(Each.Broken->Name) + "]";
    return "no fault";
}

// Both records are dereferenced, so callers must only use this when both copies loaded.
std::string WhereTheyDiffer(const SetModel& Set)
{
    if (const std::optional<FieldDifference> First = FirstDifference(*Set.Ifo.Record, *Set.Bup.Record))
        return First->Path + " is " + First->Old + " in " + Set.Ifo.Name + " and " + First->New + " in " + Set.Bup.Name;
    return "they differ in bytes outside their tables";
}

// The choice is returned as {Source, Rewrite, Lay_Out, Note, Problem}. A null Source with a
// Problem means the set is left as it is.
CopyChoice ChooseCopy(const Disc& Disc, const SetModel& Set, Preferred Prefer, const DiscContext& Context)
{
    const std::vector<Finding> Ifo_Faults = Faults(CopyFindings(Disc, Set, Set.Ifo, &Context));
    const std::vector<Finding> Bup_Faults = Faults(CopyFindings(Disc, Set, Set.Bup, &Context));
    const std::string Ifo_Name = Disc.Describe(Set.Ifo.Name), Bup_Name = Disc.Describe(Set.Bup.Name);
    const bool Ifo_Sound = Set.Ifo.Record && Ifo_Faults.empty();
    const bool Bup_Sound = Set.Bup.Record && Bup_Faults.empty();
    // Keeps Source and rewrites the other copy without layout. The note says "replaced by" when
    // the other file exists and "written from" when it is missing.
    const auto From = [&](const InformationCopy& Source, const std::string& Why) {
        const InformationCopy& Other = OtherCopy(Set, Source);
        return CopyChoice{&Source, true, false,
                          Disc.Describe(Other.Name) + ": " + (Other.File ? "replaced by " : "written from ") +
                              Source.Name + " (" + Why + ")",
                          ""};
    };

    if (!Set.Ifo.File && !Set.Bup.File)
        return {nullptr, false, false, "", Ifo_Name + ": cannot repair: " + Set.Ifo.Name + " and " + Set.Bup.Name +
                                               " are both missing"};
    if (Ifo_Sound && Bup_Sound) {
        // The two copies are byte for byte the same, so there is nothing to write and no note.
        if (Set.Ifo.Bytes == Set.Bup.Bytes) return {&Set.Ifo, false, false, "", ""};
        // Equal records in unequal bytes: rewriting the BUP from the IFO makes the two files match
        // again.
        if (*Set.Ifo.Record == *Set.Bup.Record) return From(Set.Ifo, "the same record, in bytes that differ outside it");
        if (Prefer == Preferred::Ifo) return From(Set.Ifo, "--prefer ifo; " + WhereTheyDiffer(Set));
        if (Prefer == Preferred::Bup) return From(Set.Bup, "--prefer bup; " + WhereTheyDiffer(Set));
        // Two sound but different copies, with no preference, stop the set rather than guess; the
        // Problem names the BUP.
        return {nullptr, false, false, "",
                Bup_Name + ": cannot choose: neither " + Set.Ifo.Name + " nor " + Set.Bup.Name +
                    " has a fault, but they differ (" + WhereTheyDiffer(Set) +
                    "); fix --prefer ifo or --prefer bup chooses"};
    }
    // A single sound copy wins whatever --prefer says; the reason is the other copy's first fault,
    // or that it is missing.
    if (Ifo_Sound) return From(Set.Ifo, Set.Bup.File ? "it has a fault: " + FirstFault(Bup_Faults) : "it is missing");
    if (Bup_Sound) return From(Set.Bup, Set.Ifo.File ? "it has a fault: " + FirstFault(Ifo_Faults) : "it is missing");

    // Both have faults. Only a copy none of whose faults a rewrite would hide
    // is written again, laid out when the writer mends one of them; of two
    // that differ, the user's choice, or the only one that may be written.
    const bool Ifo_Writable = Writable(Set.Ifo, Ifo_Faults), Bup_Writable = Writable(Set.Bup, Bup_Faults);
    // Same holds only when both copies loaded and have identical bytes. In that case only the
    // IFO's writability decides, and it is the source.
    const bool Same = Set.Ifo.Record && Set.Bup.Record && Set.Ifo.Bytes == Set.Bup.Bytes;
    const InformationCopy* Source = nullptr;
    // For example, if the IFO is writable and the BUP is not, the IFO is chosen. If both are
    // writable, differ and Prefer is Neither, no source is chosen and the code below refuses.
    if (Same)
        Source = Ifo_Writable ? &Set.Ifo : nullptr;
    else if (Ifo_Writable && (!Bup_Writable || Prefer == Preferred::Ifo))
        Source = &Set.Ifo;
    else if (Bup_Writable && (!Ifo_Writable || Prefer == Preferred::Bup))
        Source = &Set.Bup;
    if (Source) {
        const std::vector<Finding>& Own = Source == &Set.Ifo ? Ifo_Faults : Bup_Faults;
        const bool Mends = WriterMends(Own);
        const InformationCopy& Other = OtherCopy(Set, *Source);
        // Rewrite is false only for identical copies that the writer does not mend; such a set
        // keeps its record and is not rewritten. Lay_Out follows whether any of the source's own
        // faults is a Layout fault.
        return {Source, !Same || Mends, Mends,
                Mends ? Disc.Describe(Source->Name) + ": " + FirstFault(Own) + (Same ? ", as in its other copy" : "") +
                            ": written again as the writer lays it out"
                      : Same ? ""
                             : Disc.Describe(Other.Name) + ": " + (Other.File ? "replaced by " : "written from ") +
                                   Source->Name + " (both have faults; " + Other.Name + " " +
                                   (Other.Record ? FirstFault(Source == &Set.Ifo ? Bup_Faults : Ifo_Faults)
                                                 : std::string(Other.File ? Other.Refusal : "is missing")) +
                                   ")",
                ""};
    }
    // Both copies writable here means they differ and no preference was given. Otherwise each copy
    // is described by its first fault, by its loader refusal, or as missing.
    std::string Why;
    if (Ifo_Writable && Bup_Writable)
        Why = "both have faults, and they differ (" + WhereTheyDiffer(Set) +
              "); fix --prefer ifo or --prefer bup chooses";
    else
        Why = (Set.Ifo.Record ? Set.Ifo.Name + " " + FirstFault(Ifo_Faults)
                              : Set.Ifo.Name + " " + (Set.Ifo.File ? Set.Ifo.Refusal : "is missing")) +
              "; " +
              (Set.Bup.Record ? Set.Bup.Name + " " + FirstFault(Bup_Faults)
                              : Set.Bup.Name + " " + (Set.Bup.File ? Set.Bup.Refusal : "is missing"));
    return {nullptr, false, false, "", Ifo_Name + ": cannot repair: " + Why};
}

}  // namespace

// As_Read is copied before the loop because UseCopy and reset change Sets. Every set is therefore
// judged against the same context of the disc as read, not against sets already resolved.
std::vector<CopyChoice> ChooseCopies(const Disc& Disc, std::vector<SetModel>& Sets, Preferred Prefer)
{
    std::vector<CopyChoice> Choices;
    const std::vector<SetModel> As_Read = Sets;
    const DiscContext Context = ContextOf(As_Read);
    for (SetModel& Set : Sets) {
        CopyChoice Choice = ChooseCopy(Disc, Set, Prefer, Context);
        if (Choice.Source) {
            // The VOB check runs against the chosen record, with its findings collected into Own
            // only.
            UseCopy(Set, *Choice.Source);
            // A set whose VOB files cannot tell its size keeps its place.
            std::vector<Finding> Own;
            FindingList Report(Own, Disc.Describe(Set.Ifo.Name));
            CheckVobs(Set, *Set.Record, Report);
            // The set keeps its chosen copy but will not be laid out. Problem then reports a gap
            // in the title VOBs first, and otherwise the first VOB fault.
            if (!Set.Files.Missing_Title_Vobs.empty() || std::any_of(Own.begin(), Own.end(), AboutVobFiles)) {
                Set.Placed_As_Stored = true;
                Choice.Problem = Disc.Describe(Set.Ifo.Name) + ": not laid out: " +
                                 (Set.Files.Missing_Title_Vobs.empty()
                                      ? FirstFault(Own)
                                      : Set.Files.Missing_Title_Vobs.front() +
                                            " is missing, but the title VOBS continues after it");
            }
        } else {
            // With no copy chosen, the set is left with no record.
            Set.Record.reset();
        }
        Choices.push_back(std::move(Choice));
    }
    return Choices;
}

namespace {

// A finding of one set as the comparison of before and after knows it: the
// rule, the field, and the set whose file it names.
std::string KeyOf(const Finding& Each)
{
    // Keyed by rule, field path and title set number (or bare file name when the name yields no
    // set), so the folder part of File never matters.
    const std::string File = std::filesystem::path(Each.File).filename().string();
    const std::optional<int> Set = TitleSetOfName(File);
    return std::string(Each.Broken->Name) + "|" + Each.Path + "|" + (Set ? std::to_string(*Set) : File);
}

// The sets as the repair would leave them: each planned one with both copies
// holding its planned bytes.
std::vector<SetModel> SetsAfter(const std::vector<SetModel>& Before, const PlannedFiles& Planned)
{
    // Both copies of each planned set get its planned bytes and are loaded again; a LoadIfo
    // refusal propagates to WriteRepair. Sets with no plan stay as they were.
    std::vector<SetModel> After = Before;
    for (std::size_t I = 0; I < After.size(); ++I) {
        if (!Planned[I]) continue;
        SetModel& Set = After[I];
        for (InformationCopy* Copy : {&Set.Ifo, &Set.Bup}) {
            Copy->Bytes = *Planned[I];
            Copy->Record = LoadIfo(Copy->Bytes);
            Copy->Refusal.clear();
        }
        UseCopy(Set, Set.Ifo);
    }
    return After;
}

void RemoveLeftovers(Run& This, const Disc& Disc, bool Dry_Run, SetWriter& Writer)
{
    // A dry run removes nothing but still reports each file. A file that remove reports as absent
    // without an error is still reported as removed.
    for (const std::string& Name : Disc.Leftovers()) {
        const std::filesystem::path Path = Disc.Where() / Name;
        std::error_code Error;
        if (!Dry_Run && !std::filesystem::remove(Path, Error) && Error) {
            This.Fail(Path.string() + ": cannot remove it: " + Error.message());
            continue;
        }
        This.Out << (Dry_Run ? "would remove " : "removed ") << Path.string()
                 << " (a temporary file an interrupted repair left)\n";
        Writer.Changed();
    }
}

}  // namespace

void WriteRepair(Run& This, const Disc& Disc, const std::vector<SetModel>& Before, const PlannedFiles& Planned,
                 bool Dry_Run, const std::string& Nothing_Done)
{
    std::vector<SetModel> After;
    try {
        // Every planned file must load again before anything is written, so a single bad plan
        // stops the whole repair.
        After = SetsAfter(Before, Planned);
    } catch (const IfoRefused& Error) {
        This.Fail("nothing written: a file the repair made does not load again: " + std::string(Error.what()));
        return;
    }
    std::set<std::string> Had;
    // For example, a table.end fault in set 1 both before and after is not added. An
    // offset.outside fault that appears only after is added, and then nothing is written.
    for (const Finding& Each : Faults(DiscVerdict(Disc, Before))) Had.insert(KeyOf(Each));
    const std::vector<Finding> Remaining = Faults(DiscVerdict(Disc, After));
    std::vector<Finding> Added;
    std::copy_if(Remaining.begin(), Remaining.end(), std::back_inserter(Added),
                 [&](const Finding& Each) { return !Had.contains(KeyOf(Each)); });
    if (!Added.empty()) {
        for (const Finding& Each : Added) This.Err << "quoril " << This.Name << ": would add: " << FindingLine(Each) << '\n';
        This.Fail(Disc.Where().string() + ": nothing written: the repair would add " + std::to_string(Added.size()) +
                  (Added.size() == 1 ? " fault" : " faults") + " the disc does not have");
        return;
    }

    // The writer exists only once the check has passed. Planned must have an entry for every index
    // of Before.
    SetWriter Writer(This, Disc, Dry_Run);
    for (std::size_t I = 0; I < Before.size(); ++I)
        if (Planned[I]) Writer.Write(Before[I], [&] { return *Planned[I]; });
    RemoveLeftovers(This, Disc, Dry_Run, Writer);
    // Every fault that remains after the repair is printed and counted, whether or not its set was
    // written.
    for (const Finding& Each : Remaining) {
        This.Out << Each.File << ": not repaired: " << Each.Message << " [" << Each.Broken->Name << "]\n";
        This.Reported();
    }
    // Finish prints the closing line, using Nothing_Done for a disc that had no fault and got no
    // writes.
    Writer.Finish(Nothing_Done);
}

void AddRepairOptions(CLI::App& Command, RepairOptions& Options)
{
    // FOLDER is required, so a command without it fails option parsing.
    Command.add_option("FOLDER", Options.Folder, "a VIDEO_TS folder or the folder above one")->required();
    Command.add_flag("--dry-run", Options.Dry_Run, "print the changes, write nothing");
    Command.add_flag("--compact", Options.Compact,
                     "lay every set out with no gaps, the sets following each other with none");
}

std::vector<FieldChange> LayOutSets(Run& This, const Disc& Disc, std::vector<SetModel>& Sets,
                                    const RepairOptions& Options)
{
    // Compact closes every gap; otherwise the layout makes the fewest changes.
    const std::vector<FieldChange> Changes =
        LayOutFolder(Sets, Options.Compact ? LayoutMode::Compact : LayoutMode::Fewest_Changes);
    PrintChanges(This, Disc, Changes);
    return Changes;
}

bool ChangesSet(const std::vector<FieldChange>& Changes, int Title_Set)
{
    // Title set 0 is the video manager, so ChangesSet(Changes, 0) asks about the VMG.
    return std::any_of(Changes.begin(), Changes.end(),
                       [&](const FieldChange& Change) { return Change.Title_Set == Title_Set; });
}

PlannedFile PlanFile(Run& This, const Disc& Disc, const SetModel& Set, const std::vector<std::uint8_t>* Bytes)
{
    try {
        // Bytes given by the caller are copied into the plan. Any std::exception from laying the
        // set out is reported with its IFO path, and nullopt marks the set as not written.
        return Bytes ? *Bytes : LaidOutFile(Set);
    } catch (const std::exception& Error) {
        This.Fail(IfoPathOf(Disc, Set).string() + ": " + Error.what());
        return std::nullopt;
    }
}

}  // namespace quoril_tool
