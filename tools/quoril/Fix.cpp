// quoril fix: repairs a VIDEO_TS folder. A damaged or missing copy of an
// information file is replaced by the sound one; an invalid layout is made
// valid with the fewest changes (or, with --compact, laid out with no gaps);
// every set whose information file changes is written IFO first, then BUP.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <memory>

#include "Commands.h"
#include "DiscPaths.h"
#include "Findings.h"
#include "FolderLayout.h"
#include "SetWriter.h"

namespace quoril_tool {

namespace {

struct FixOptions {
    std::string Folder;
    bool Dry_Run = false;   // print the changes, write nothing
    bool Compact = false;   // lay every set out with no gaps
};

// What fix does to one set besides its layout.
struct SetRepair {
    const InformationCopy* Source = nullptr;   // the copy the set keeps; nullptr: none is sound
    bool Rewrite = false;                      // the other copy (or both) must be written
    std::string Reason;                        // why, for the report
    bool Lay_Out = false;                      // the source's own bytes are wrong: write it as laid out
};

std::vector<Finding> OwnFaults(const Disc& Disc, const InformationCopy& Copy)
{
    if (!Copy.Record) return {};
    return RecordFindings(*Copy.Record, std::ssize(Copy.Bytes), Disc.Describe(Copy.Name));
}

bool Sound(const Disc& Disc, const InformationCopy& Copy) { return Copy.Record && !AnyFault(OwnFaults(Disc, Copy)); }

bool LayoutAgrees(const SetModel& Set, const InformationCopy& Copy)
{
    const SetSizes Sizes = SizesOf(Set.Files, *Copy.Record, std::ssize(Copy.Bytes));
    return PlacementFaults(Sizes, PlacementOf(*Copy.Record)).empty();
}

std::string WhyDamaged(const Disc& Disc, const InformationCopy& Copy)
{
    if (!Copy.File) return "it is missing";
    if (!Copy.Record) return "it is " + Copy.Refusal;
    const std::vector<Finding> Faults = OwnFaults(Disc, Copy);
    return Faults.empty() ? "it is damaged" : "its " + Faults.front().Message;
}

SetRepair ChooseSource(const Disc& Disc, const SetModel& Set)
{
    const bool Ifo_Sound = Sound(Disc, Set.Ifo), Bup_Sound = Sound(Disc, Set.Bup);
    if (Ifo_Sound && Bup_Sound) {
        if (Set.Ifo.Bytes == Set.Bup.Bytes) return {&Set.Ifo, false, ""};
        if (LayoutAgrees(Set, Set.Bup) && !LayoutAgrees(Set, Set.Ifo))
            return {&Set.Bup, true, "it differs from " + Set.Bup.Name + ", whose layout alone agrees with the files"};
        return {&Set.Ifo, true, "it differs from " + Set.Ifo.Name};
    }
    if (Ifo_Sound) return {&Set.Ifo, true, WhyDamaged(Disc, Set.Bup)};
    if (Bup_Sound) return {&Set.Bup, true, WhyDamaged(Disc, Set.Ifo)};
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

void FixFolder(Run& This, const FixOptions& Options)
{
    const Disc Disc = OpenFolderToWrite(Options.Folder, "fix repairs");
    std::vector<SetModel> Sets = ReadSets(Disc);
    std::vector<SetRepair> Repairs;
    for (SetModel& Set : Sets) {
        SetRepair Repair = ChooseSource(Disc, Set);
        if (!Set.Files.Missing_Title_Vobs.empty()) {
            This.Fail(Disc.Describe(Set.Ifo.Name) + ": not laid out: " + Set.Files.Missing_Title_Vobs.front() +
                      " is missing, but the title VOBS continues after it");
            Set.Record.reset();
            Repairs.push_back({});
            continue;
        }
        if (Repair.Source) {
            UseCopy(Set, *Repair.Source);
            const InformationCopy& Other = OtherCopy(Set, *Repair.Source);
            if (Repair.Lay_Out)
                This.Out << Disc.Describe(Repair.Source->Name) << ": " << Repair.Reason << '\n';
            else if (Repair.Rewrite)
                This.Out << Disc.Describe(Other.Name) << ": " << (Other.File ? "replaced by " : "written from ")
                         << Repair.Source->Name << " (" << Repair.Reason << ")\n";
        } else {
            This.Fail(Disc.Describe(Set.Ifo.Name) + ": cannot repair: " + Repair.Reason);
        }
        Repairs.push_back(Repair);
    }

    const std::vector<FieldChange> Changes =
        LayOutFolder(Sets, Options.Compact ? LayoutMode::Compact : LayoutMode::Fewest_Changes);
    SetWriter Writer(This, Disc, Options.Dry_Run);
    Writer.PrintChanges(Changes);

    for (std::size_t I = 0; I < Sets.size(); ++I) {
        const SetModel& Set = Sets[I];
        const SetRepair& Repair = Repairs[I];
        const bool Laid_Out = ChangesSet(Changes, Set.Title_Set);
        if (!Repair.Source) {
            if (Laid_Out) This.Fail(Disc.Describe(Set.Ifo.Name) + ": not written: neither copy is sound");
            continue;
        }
        if (!Laid_Out && !Repair.Rewrite) continue;
        Writer.Write(Set, [&] { return Laid_Out || Repair.Lay_Out ? LaidOutFile(Set) : Repair.Source->Bytes; });
    }
    Writer.Finish("nothing to repair");
}

}  // namespace

Command AddFixCommand(CLI::App& App)
{
    auto Options = std::make_shared<FixOptions>();
    CLI::App* Fix = App.add_subcommand(
        "fix", "Repairs a VIDEO_TS folder: a damaged or missing IFO or BUP is replaced by the sound copy, and an "
               "invalid layout is made valid with the fewest changes. Each change is printed; the IFO and then "
               "the BUP are replaced atomically. A sound folder is not written.");
    Fix->add_option("FOLDER", Options->Folder, "a VIDEO_TS folder or the folder above one")->required();
    Fix->add_flag("--dry-run", Options->Dry_Run, "print the changes, write nothing");
    Fix->add_flag("--compact", Options->Compact, "lay every set out with no gaps, the sets following each other with none");
    return {Fix, [Options](Run& This) { FixFolder(This, *Options); }};
}

}  // namespace quoril_tool
