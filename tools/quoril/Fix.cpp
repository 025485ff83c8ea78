// quoril fix: repairs a VIDEO_TS folder. A damaged or missing copy of an
// information file is replaced by the sound one; an invalid layout is made
// valid with the fewest changes (or, with --compact, laid out with no gaps);
// every set whose information file changes is written IFO first, then BUP.
#include <algorithm>

#include "Commands.h"
#include "DiscModel.h"
#include "DiscPaths.h"
#include "FolderLayout.h"
#include "SetWriter.h"

namespace quoril_tool {

namespace {

// What fix does to one set besides its layout.
struct SetRepair {
    const InformationCopy* Source = nullptr;   // the copy the set keeps; nullptr: none is sound
    bool Rewrite = false;                      // the other copy (or both) must be written
    std::string Reason;                        // why, for the report
    bool Lay_Out = false;                      // the source's own bytes are wrong: write it as laid out
};

bool LayoutAgrees(const Disc& Disc, const SetModel& Set, const InformationCopy& Copy)
{
    const SetFiles Files = FilesOfSet(Disc, Set.Title_Set, *Copy.Record, std::ssize(Copy.Bytes));
    return PlacementFaults(Files, PlacementOf(*Copy.Record)).empty();
}

std::string WhyDamaged(const InformationCopy& Copy)
{
    if (!Copy.File) return "it is missing";
    if (!Copy.Record) return "it is " + Copy.Refusal;
    if (const std::string Fault = InformationSizeFault(*Copy.Record, std::ssize(Copy.Bytes)); !Fault.empty())
        return "its " + Fault;
    return "it has a damaged table";
}

SetRepair ChooseSource(const Disc& Disc, const SetModel& Set)
{
    const bool Ifo_Sound = Set.Ifo.Sound(), Bup_Sound = Set.Bup.Sound();
    if (Ifo_Sound && Bup_Sound) {
        if (Set.Ifo.Bytes == Set.Bup.Bytes) return {&Set.Ifo, false, ""};
        if (LayoutAgrees(Disc, Set, Set.Bup) && !LayoutAgrees(Disc, Set, Set.Ifo))
            return {&Set.Bup, true, "it differs from " + Set.Bup.Name + ", whose layout alone agrees with the files"};
        return {&Set.Ifo, true, "it differs from " + Set.Ifo.Name};
    }
    if (Ifo_Sound) return {&Set.Ifo, true, WhyDamaged(Set.Bup)};
    if (Bup_Sound) return {&Set.Bup, true, WhyDamaged(Set.Ifo)};
    // Every table read whole but the header's own last sector wrong: the
    // writer lays the file out anew and recomputes it.
    for (const InformationCopy* Copy : {&Set.Ifo, &Set.Bup})
        if (Copy->Record && AllTablesSound(*Copy->Record))
            return {Copy, true,
                    InformationSizeFault(*Copy->Record, std::ssize(Copy->Bytes)) +
                        ", as in its other copy: both are written as the writer lays the file out",
                    true};
    return {nullptr, false, "neither " + Set.Ifo.Name + " nor " + Set.Bup.Name + " is sound"};
}

bool ChangesSet(const std::vector<FieldChange>& Changes, int Title_Set)
{
    return std::any_of(Changes.begin(), Changes.end(),
                       [&](const FieldChange& Change) { return Change.Title_Set == Title_Set; });
}

}  // namespace

int FixCommand(const std::string& Folder, const FixOptions& Options, std::ostream& Out, std::ostream& Err)
{
    std::optional<Disc> Disc;
    try {
        const Target Where = ResolvePath(Folder);
        if (Where.What != Target::Kind::Folder)
            throw PathError(Folder + ": fix repairs a VIDEO_TS folder (or the folder above one); an image or a "
                                     "single file cannot be repaired in place");
        Disc = Disc::OfFolder(Where.Path);
    } catch (const std::exception& Error) {
        Err << "quoril fix: " << Error.what() << '\n';
        return Exit_Usage;
    }

    std::vector<SetModel> Sets = ReadSets(*Disc);
    std::vector<SetRepair> Repairs;
    int Status = Exit_Clean;
    for (SetModel& Set : Sets) {
        SetRepair Repair = ChooseSource(*Disc, Set);
        if (Repair.Source) {
            UseCopy(*Disc, Set, *Repair.Source);
            const InformationCopy& Other = Repair.Source == &Set.Ifo ? Set.Bup : Set.Ifo;
            if (Repair.Lay_Out)
                Out << Disc->Describe(Repair.Source->Name) << ": " << Repair.Reason << '\n';
            else if (Repair.Rewrite)
                Out << Disc->Describe(Other.Name) << ": " << (Other.File ? "replaced by " : "written from ")
                    << Repair.Source->Name << " (" << Repair.Reason << ")\n";
        } else {
            Err << "quoril fix: " << Disc->Describe(Set.Ifo.Name) << ": cannot repair: " << Repair.Reason << '\n';
            Status = Exit_Reported;
        }
        Repairs.push_back(Repair);
    }

    const std::vector<FieldChange> Changes =
        LayOutFolder(Sets, Options.Compact ? LayoutMode::Compact : LayoutMode::Fewest_Changes);
    PrintChanges(Out, *Disc, Changes);

    int Written = 0;
    for (std::size_t I = 0; I < Sets.size(); ++I) {
        const SetModel& Set = Sets[I];
        const SetRepair& Repair = Repairs[I];
        const bool Laid_Out = ChangesSet(Changes, Set.Title_Set);
        if (!Repair.Source) {
            if (Laid_Out) {
                Err << "quoril fix: " << Disc->Describe(Set.Ifo.Name) << ": not written: neither copy is sound\n";
                Status = Exit_Reported;
            }
            continue;
        }
        if (!Laid_Out && !Repair.Rewrite) continue;
        const auto Bytes = [&] { return Laid_Out || Repair.Lay_Out ? LaidOutFile(Set) : Repair.Source->Bytes; };
        if (WriteSet(*Disc, Set, Bytes, Options.Dry_Run, "fix", Out, Err, Status)) ++Written;
    }
    PrintOutcome(Out, *Disc, Written, Status, Options.Dry_Run, "nothing to repair");
    return Status;
}

}  // namespace quoril_tool
