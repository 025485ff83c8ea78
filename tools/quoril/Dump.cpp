// quoril dump: the whole record of an information file, as text or as JSON.
#include <CLI/CLI.hpp>

#include <memory>

#include "Commands.h"
#include "DiscFiles.h"
#include "DiscPaths.h"
#include "FileArguments.h"
#include "Navigation.h"
#include "ProgressLine.h"
#include "RebuildError.h"
#include "RecordJson.h"
#include "RecordText.h"
#include "VobsScan.h"

namespace quoril_tool {

namespace {

// File is the FILE argument, which may be "-". Json selects JSON output for both records and
// buttons.
struct DumpOptions {
    std::string File;
    bool Json = false;
};

// The buttons of a VOB's navigation packs: each run of VOBUs that shows the
// same buttons, with the command of each button.
void DumpButtons(Run& This, const DumpOptions& Options)
{
    rebuild::VobsScan Scan;
    try {
        // The progress line reports the scan on This.Err under the file's name and exists only
        // within the try block.
        ProgressLine Progress(This.Err, Options.File);
        Scan = rebuild::ScanVobs({Options.File}, Progress.Callback());
    } catch (const rebuild::RebuildError& Error) {
        This.Fail(Error.what());
        return;
    }
    if (Options.Json) {
        // One object per run of VOBUs, with each button's command as text. dump(1) indents by one
        // space.
        nlohmann::ordered_json Runs = nlohmann::ordered_json::array();
        for (const rebuild::ButtonSet& Set : Scan.Buttons) {
            nlohmann::ordered_json Commands = nlohmann::ordered_json::array();
            for (const VM_Command& Command : Set.Commands) Commands.push_back(navigation::CommandText(Command));
            Runs.push_back({{"Sector", Set.Sector}, {"VOB_ID", Set.VOB_ID}, {"Cell_ID", Set.Cell_ID},
                            {"Button_Commands", Commands}});
        }
        This.Out << Runs.dump(1) << '\n';
        return;
    }
    // An empty result still says how many VOBUs were scanned, so a scan that found none can be
    // told apart from no output.
    if (Scan.Buttons.empty()) This.Out << "no buttons in " << Scan.Vobus.size() << " VOBUs\n";
    for (const rebuild::ButtonSet& Set : Scan.Buttons) {
        // Cell_ID goes through int so that it prints as a number.
        This.Out << "VOB " << Set.VOB_ID << " cell " << int(Set.Cell_ID) << ", from sector " << Set.Sector << ": "
                 << Set.Commands.size() << (Set.Commands.size() == 1 ? " button\n" : " buttons\n");
        for (std::size_t I = 0; I < Set.Commands.size(); ++I)
            This.Out << "  button " << I + 1 << " = " << navigation::CommandText(Set.Commands[I]) << '\n';
    }
}

void DumpFile(Run& This, const DumpOptions& Options)
{
    // Files are told apart by content. One that begins with an MPEG-2 pack goes to the button
    // dump, and any other is loaded as an information file.
    if (HoldsVob(Options.File)) return DumpButtons(This, Options);
    // The file is known by its content, whatever its name.
    const std::vector<std::uint8_t> Bytes = ReadArgumentFile(Options.File);
    try {
        const IfoRecord Record = LoadIfo(Bytes);
        if (Options.Json)
            This.Out << RecordToJson(Record, discfiles::SectorsTaken(std::ssize(Bytes))).dump(1) << '\n';
        else
            WriteRecordText(This.Out, Record);
    } catch (const IfoRefused& Error) {
        // "-" is named as standard input in the message.
        This.Fail(ArgumentName(Options.File) + ": " + Error.what());
    }
}

// What dump does, as its --help and the manual page say it.
constexpr const char* Description =
    "Prints the whole record of an information file, every field of every table, as text (with the "
    "meaning of attributes, times and flags beside their values) or as JSON. Given a VOB, prints the "
    "commands of the buttons its navigation packs carry.";

void DeclareOptions(CLI::App& Dump, DumpOptions& Options)
{
    // The help text says `quoril make` turns this JSON back into the file.
    Dump.add_flag("--json", Options.Json, "print the record as JSON, which `quoril make` turns back into the file");
    Dump.add_option("FILE", Options.File, "an IFO or BUP file, whatever its name; - for standard input; or a VOB")
        ->required();
}

}  // namespace

Command AddDumpCommand(CLI::App& App) { return MakeCommand(App, "dump", Description, DeclareOptions, DumpFile); }

}  // namespace quoril_tool
