// Writes the manual page of quoril from its template, filling in what the
// tool itself knows: the synopsis and one subsection per command with its
// arguments and options (from the command line main() parses), the rules of
// check (from the catalogue) and the exit statuses. Run at build time:
//   quoril_manual_page TEMPLATE OUTPUT VERSION
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "Commands.h"
#include "Rules.h"

namespace {

using namespace quoril_tool;

// Text as roff prints it: backslashes and hyphens escaped, `code` in bold,
// and no line of it taken for a request.
std::string Roff(const std::string& Text)
{
    std::string Out;
    bool Bold = false;
    for (char C : Text) {
        if (C == '\\') Out += "\\e";
        else if (C == '-') Out += "\\-";
        else if (C == '`') Out += (Bold = !Bold) ? "\\fB" : "\\fR";
        else Out += C;
    }
    if (!Out.empty() && (Out[0] == '.' || Out[0] == '\'')) Out.insert(0, "\\&");
    return Out;
}

// "--prefer ifo|bup", "FOLDER", "[SET...]" as a synopsis writes them.
std::string OptionUsage(const CLI::Option& Option, bool In_Synopsis)
{
    std::string Usage = Option.get_positional() ? Option.get_name(true) : Option.get_name();
    if (!Option.get_positional() && Option.get_type_size() != 0 && !Option.get_type_name().empty())
        Usage += " " + Option.get_type_name();
    if (Option.get_items_expected_max() > 1) Usage += "...";
    if (In_Synopsis && !Option.get_required()) Usage = "[" + Usage + "]";
    return Usage;
}

std::vector<const CLI::Option*> OptionsOf(const CLI::App& Command)
{
    // The help flags are the tool's, shown once in the synopsis.
    return Command.get_options([](const CLI::Option* Option) {
        return Option->get_name() != "--help" && Option->get_name() != "--help-all";
    });
}

std::string SynopsisOf(const CLI::App& Command)
{
    std::string Line = ".B quoril " + Command.get_name() + "\n";
    std::vector<std::string> Parts;
    for (const CLI::Option* Option : OptionsOf(Command))
        if (!Option->get_positional()) Parts.push_back(OptionUsage(*Option, true));
    for (const CLI::Option* Option : OptionsOf(Command))
        if (Option->get_positional()) Parts.push_back(OptionUsage(*Option, true));
    for (const std::string& Part : Parts) Line += Roff(Part) + "\n";
    return Line;
}

std::string Synopsis(const CLI::App& App)
{
    std::string Text;
    for (const CLI::App* Command : App.get_subcommands([](const CLI::App*) { return true; }))
        Text += SynopsisOf(*Command) + ".br\n";
    Text += ".B quoril\n\\-\\-help | \\-\\-help\\-all | \\-\\-version";
    return Text;
}

std::string CommandSections(const CLI::App& App)
{
    std::string Text;
    for (const CLI::App* Command : App.get_subcommands([](const CLI::App*) { return true; })) {
        Text += ".SS quoril " + Command->get_name() + "\n" + Roff(Command->get_description()) + "\n";
        // Arguments first, as the synopsis ends with them, then options.
        for (const bool Positional : {true, false})
            for (const CLI::Option* Option : OptionsOf(*Command)) {
                if (Option->get_positional() != Positional) continue;
                Text += ".TP\n" + std::string(Positional ? ".I " : ".B ") + Roff(OptionUsage(*Option, false)) + "\n" +
                        Roff(Option->get_description()) + "\n";
            }
    }
    Text.pop_back();
    return Text;
}

std::string RuleList()
{
    std::string Text;
    for (const Rule& Each : AllRules())
        Text += ".TP\n.BR " + Roff(std::string(Each.Name)) + " \" (" +
                std::string(SeverityName(Each.Level)) + ")\"\n" +
                Roff(std::string(Each.Explanation)) + "\n";
    Text.pop_back();
    return Text;
}

std::string ExitStatusList()
{
    std::string Text;
    for (const ExitStatus& Each : Exit_Statuses)
        Text += ".TP\n.B " + std::to_string(Each.Status) + "\n" + Roff(Each.Meaning) + "\n";
    Text.pop_back();
    return Text;
}

void Replace(std::string& Page, const std::string& Mark, const std::string& Text)
{
    const std::size_t At = Page.find(Mark);
    if (At == std::string::npos) throw std::runtime_error("the template has no " + Mark);
    Page.replace(At, Mark.size(), Text);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: quoril_manual_page TEMPLATE OUTPUT VERSION\n";
        return 2;
    }
    try {
        std::ifstream In(argv[1]);
        if (!In) throw std::runtime_error(std::string(argv[1]) + ": cannot open it for reading");
        std::stringstream Template;
        Template << In.rdbuf();
        std::string Page = Template.str();

        CLI::App App{"", "quoril"};
        DescribeCommandLine(App, argv[3]);
        Replace(Page, "@VERSION@", argv[3]);
        Replace(Page, "@SYNOPSIS@", Synopsis(App));
        Replace(Page, "@COMMANDS@", CommandSections(App));
        Replace(Page, "@RULES@", RuleList());
        Replace(Page, "@EXIT_STATUS@", ExitStatusList());

        std::ofstream Out(argv[2], std::ios::binary | std::ios::trunc);
        Out << Page;
        if (!Out.flush()) throw std::runtime_error(std::string(argv[2]) + ": cannot write it");
    } catch (const std::exception& Error) {
        std::cerr << "quoril_manual_page: " << Error.what() << '\n';
        return 1;
    }
    return 0;
}
