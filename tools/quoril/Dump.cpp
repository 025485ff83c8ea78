// quoril dump: the whole record of an information file, as text or as JSON.
#include <CLI/CLI.hpp>

#include <memory>

#include "Commands.h"
#include "DiscFiles.h"
#include "FileArguments.h"
#include "RecordJson.h"
#include "RecordText.h"

namespace quoril_tool {

namespace {

struct DumpOptions {
    std::string File;
    bool Json = false;
};

void DumpFile(Run& This, const DumpOptions& Options)
{
    // The file is known by its content, whatever its name.
    const std::vector<std::uint8_t> Bytes = ReadArgumentFile(Options.File);
    try {
        const IfoRecord Record = LoadIfo(Bytes);
        if (Options.Json)
            This.Out << RecordToJson(Record, discfiles::SectorsTaken(std::ssize(Bytes))).dump(1) << '\n';
        else
            WriteRecordText(This.Out, Record);
    } catch (const IfoRefused& Error) {
        This.Fail(ArgumentName(Options.File) + ": " + Error.what());
    }
}

}  // namespace

Command AddDumpCommand(CLI::App& App)
{
    auto Options = std::make_shared<DumpOptions>();
    CLI::App* Dump = App.add_subcommand(
        "dump", "Prints the whole record of an information file, every field of every table, as text (with the "
                "meaning of attributes, times and flags beside their values) or as JSON.");
    Dump->add_flag("--json", Options->Json, "print the record as JSON, which `quoril make` turns back into the file");
    Dump->add_option("FILE", Options->File, "an IFO or BUP file, whatever its name; - for standard input")->required();
    return {Dump, [Options](Run& This) { DumpFile(This, *Options); }};
}

}  // namespace quoril_tool
