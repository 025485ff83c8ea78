/*
 * Builds the tool's whole command line, with its description, help and version flags, a footer
 * listing the exit statuses, and each command of All_Commands with its handler. It also gives a
 * Run its two ways of ending on an error message.
 */
#include "Commands.h"

#include <CLI/CLI.hpp>

namespace quoril_tool {

void Run::Fail(const std::string& What)
{
    Err << "quoril " << Name << ": " << What << '\n';
    Raise(Exit_Reported);
}

void Run::Refuse(const std::string& What)
{
    Err << "quoril " << Name << ": " << What << '\n';
    Raise(Exit_Usage);
}

CLI::App* AddSubcommand(CLI::App& App, const char* Name, const char* Description)
{
    return App.add_subcommand(Name, Description);
}

std::vector<Command> DescribeCommandLine(CLI::App& App, const std::string& Version)
{
    App.description("quoril: inspects, checks and repairs the information files (IFO and BUP) of DVD-Video folders "
                    "and images.");
    App.set_help_all_flag("--help-all", "Print the help of every command and exit");
    App.set_version_flag("--version", "quoril " + Version);
    App.require_subcommand(1);
    std::string Footer = "Exit status:";
    for (const ExitStatus& Each : Exit_Statuses)
        Footer += " " + std::to_string(Each.Status) + ", " + Each.Meaning + ";";
    // Each status adds a trailing ";", so the last one becomes the closing full stop.
    Footer.back() = '.';
    App.footer(Footer);
    std::vector<Command> Commands;
    // Called in All_Commands order, so the returned list follows the --help order.
    for (const auto Add : All_Commands) Commands.push_back(Add(App));
    return Commands;
}

}  // namespace quoril_tool
