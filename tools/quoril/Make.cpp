// quoril make: the information file that a JSON record describes.
#include <CLI/CLI.hpp>
#include <unistd.h>

#include <memory>

#include "Commands.h"
#include "FileArguments.h"
#include "RecordJson.h"

namespace quoril_tool {

namespace {

struct MakeOptions {
    std::string Json_File;
    std::string Output;
};

void MakeFile(Run& This, const MakeOptions& Options)
{
    // isatty is 1 only when standard output is a terminal. The check comes before any input is
    // read, so binary output never reaches the terminal.
    if (Options.Output == "-" && ::isatty(STDOUT_FILENO) == 1) {
        This.Refuse("standard output is a terminal; name a file, or send the output elsewhere");
        return;
    }
    // This read is outside the try, so anything it throws passes these handlers.
    const std::vector<std::uint8_t> Text = ReadArgumentFile(Options.Json_File);
    try {
        // A refused record throws before MakeFromDocument or WriteArgumentFile runs, so nothing is
        // written. JSON refusals are prefixed with the JSON file's name; other errors are reported
        // as they are.
        const IfoDocument Document = RecordFromJson(std::string(Text.begin(), Text.end()));
        const std::vector<std::uint8_t> Made = MakeFromDocument(Document);
        WriteArgumentFile(Options.Output, Made);
        // No summary line for "-", since standard output then carries the file itself. The count
        // is the byte size divided by Sector_Size.
        if (Options.Output != "-")
            This.Out << Options.Output << ": " << Made.size() / Sector_Size << " sectors written\n";
    } catch (const JsonRefused& Error) {
        This.Fail(ArgumentName(Options.Json_File) + ": " + Error.what());
    } catch (const std::exception& Error) {
        This.Fail(Error.what());
    }
}

// What make does, as its --help and the manual page say it.
constexpr const char* Description =
    "Writes the information file that a JSON record (from `quoril dump --json`) describes; nothing is "
    "written when the record is refused.";

void DeclareOptions(CLI::App& Make, MakeOptions& Options)
{
    // The JSON record comes from the file named here, or from standard input for "-".
    Make.add_option("JSON", Options.Json_File, "the JSON record; - for standard input")->required();
    Make.add_option("OUTPUT", Options.Output, "the file to write (replaced atomically); - for standard output")
        ->required();
}

}  // namespace

Command AddMakeCommand(CLI::App& App) { return MakeCommand(App, "make", Description, DeclareOptions, MakeFile); }

}  // namespace quoril_tool
