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
#include "Repair.h"
#include "SetWriter.h"

namespace quoril_tool {

namespace {

struct FixOptions : RepairOptions {
    std::string Prefer;   // "ifo" or "bup": the copy to keep of two that differ
};

void FixFolder(Run& This, const FixOptions& Options)
{
    const Disc Disc = OpenFolderToWrite(Options.Folder, "fix repairs");
    const std::vector<SetModel> Before = ReadSets(Disc);
    std::vector<SetModel> Sets = Before;
    const Preferred Prefer = Options.Prefer == "ifo" ? Preferred::Ifo
                             : Options.Prefer == "bup" ? Preferred::Bup
                                                       : Preferred::Neither;
    const std::vector<CopyChoice> Choices = ChooseCopies(Disc, Sets, Prefer);
    for (const CopyChoice& Choice : Choices) {
        if (!Choice.Note.empty()) This.Out << Choice.Note << '\n';
        if (!Choice.Problem.empty()) This.Fail(Choice.Problem);
    }

    const std::vector<FieldChange> Changes = LayOutSets(This, Disc, Sets, Options);
    PlannedFiles Planned(Sets.size());
    for (std::size_t I = 0; I < Sets.size(); ++I) {
        const CopyChoice& Choice = Choices[I];
        if (!Choice.Source) continue;
        const bool Laid_Out = ChangesSet(Changes, Sets[I].Title_Set) || Choice.Lay_Out;
        if (Laid_Out || Choice.Rewrite)
            Planned[I] = PlanFile(This, Disc, Sets[I], Laid_Out ? nullptr : &Choice.Source->Bytes);
    }
    WriteRepair(This, Disc, Before, Planned, Options.Dry_Run, "nothing to repair");
}

// What fix does, as its --help and the manual page say it.
constexpr const char* Description =
    "Repairs a VIDEO_TS folder: a damaged or missing IFO or BUP is replaced by the sound copy, and an "
    "invalid layout is made valid with the fewest changes. A copy with faults never replaces one "
    "without; two copies without faults that differ are left for --prefer to choose; of two with "
    "faults, only what the writer recomputes is mended. Nothing is written when the result would "
    "have a fault the folder does not have. Each change is printed, and every fault that remains; "
    "the IFO and then the BUP are replaced atomically. A sound folder is not written. Exit status 0 "
    "when the folder is left without faults.";

void DeclareOptions(CLI::App& Fix, FixOptions& Options)
{
    AddRepairOptions(Fix, Options);
    Fix.add_option("--prefer", Options.Prefer,
                   "ifo or bup: the copy to keep where the IFO and the BUP of a set differ and neither has a fault")
        ->check(CLI::IsMember({"ifo", "bup"}).description(""))
        ->type_name("ifo|bup");
}

}  // namespace

Command AddFixCommand(CLI::App& App) { return MakeCommand(App, "fix", Description, DeclareOptions, FixFolder); }

}  // namespace quoril_tool
