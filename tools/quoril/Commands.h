// The commands of the tool. Each command's file adds its subcommand, with its
// options, to the command line and gives the handler that runs it; main() is
// the list of those files' Add functions.
//
// A handler reports through its Run: what it finds on standard output, its
// errors as one line each on standard error, "quoril NAME: FILE: problem",
// and it ends with the exit status: Exit_Clean, Exit_Reported when it reported
// a fault or failed on a file, Exit_Usage for a usage error or a path it
// cannot use.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace quoril_tool {

constexpr int Exit_Clean = 0;
constexpr int Exit_Reported = 1;
constexpr int Exit_Usage = 2;

// What each exit status means, as --help and the manual page say it.
struct ExitStatus {
    int Status;
    const char* Meaning;
};
inline constexpr ExitStatus Exit_Statuses[] = {
    {Exit_Clean, "nothing was reported"},
    {Exit_Reported, "something was reported (a fault, or a warning with check --strict), or a file could not be "
                    "handled"},
    {Exit_Usage, "a usage error, or a path that cannot be read or used"},
};

// One run of one command: its name, its output streams and its exit status.
class Run {
public:
    Run(std::string Name, std::ostream& Out, std::ostream& Err) : Name(std::move(Name)), Out(Out), Err(Err) {}

    const std::string Name;
    std::ostream& Out;
    std::ostream& Err;

    // "quoril NAME: What" on standard error; the run ends with at least Exit_Reported.
    void Fail(const std::string& What);
    // The same for a usage error or a path that cannot be used: Exit_Usage.
    void Refuse(const std::string& What);
    // Something was reported on standard output: at least Exit_Reported.
    void Reported() { Raise(Exit_Reported); }

    int Status() const { return Exit_Status; }

private:
    void Raise(int Status) { Exit_Status = std::max(Exit_Status, Status); }
    int Exit_Status = Exit_Clean;
};

// A command as main() dispatches it: the subcommand CLI11 parsed into, and
// the handler that runs it once the command line is parsed.
struct Command {
    CLI::App* Subcommand = nullptr;
    std::function<void(Run&)> Handler;
};

// The subcommand Name of App, with its Description; the non-template part of
// MakeCommand.
CLI::App* AddSubcommand(CLI::App& App, const char* Name, const char* Description);

// The one way a command is made: the subcommand Name of App, whose arguments
// and options Declare adds into an Options that Handle reads when the command
// runs.
template <class Options>
Command MakeCommand(CLI::App& App, const char* Name, const char* Description, void (*Declare)(CLI::App&, Options&),
                    void (*Handle)(Run&, const Options&))
{
    auto Kept = std::make_shared<Options>();
    CLI::App* Subcommand = AddSubcommand(App, Name, Description);
    Declare(*Subcommand, *Kept);
    return {Subcommand, [Kept, Handle](Run& This) { Handle(This, *Kept); }};
}

// Each adds its subcommand to App and returns it with its handler.
Command AddInfoCommand(CLI::App& App);
Command AddDumpCommand(CLI::App& App);
Command AddMakeCommand(CLI::App& App);
Command AddCheckCommand(CLI::App& App);
Command AddFixCommand(CLI::App& App);
Command AddRebuildCommand(CLI::App& App);
Command AddGraphCommand(CLI::App& App);

// The tool's whole command line, as main() parses it and the manual page
// shows it: its description, --version, --help-all, its exit statuses and
// every command of All_Commands.
std::vector<Command> DescribeCommandLine(CLI::App& App, const std::string& Version);

// The commands of the tool, in the order --help lists them.
inline const std::vector<Command (*)(CLI::App&)> All_Commands{AddInfoCommand,  AddDumpCommand,    AddMakeCommand,
                                                              AddCheckCommand, AddFixCommand,     AddRebuildCommand,
                                                              AddGraphCommand};

// What a PATH argument may be, for the help of the commands that take one.
inline const char* const Path_Help =
    "an IFO or BUP file (whatever its name; - for standard input), a VIDEO_TS folder, the folder above one, or an "
    "ISO image";

}  // namespace quoril_tool
