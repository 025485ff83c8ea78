// quoril: inspects, checks and repairs the information files of DVD-Video
// folders and images.
#include <CLI/CLI.hpp>

#include <iostream>
#include <string>
#include <vector>

#include "Commands.h"
#include "Disc.h"

int main(int argc, char** argv)
{
    using namespace quoril_tool;
    CLI::App App{"", "quoril"};
    // The subcommands must be described before parsing; after parsing, each one's flag tells
    // whether it was given.
    const std::vector<Command> Commands = DescribeCommandLine(App, QUORIL_VERSION);

    try {
        App.parse(argc, argv);
    } catch (const CLI::ParseError& Error) {
        // Help and version requests arrive as a ParseError with exit code 0, and App.exit prints
        // them.
        if (Error.get_exit_code() == 0) return App.exit(Error);   // --help, --help-all, --version
        std::cerr << "quoril: " << Error.what() << " (quoril --help shows the usage)\n";
        return Exit_Usage;
    }

    for (const Command& Each : Commands) {
        // Only the first subcommand that was given runs, and its status becomes the exit code.
        if (!*Each.Subcommand) continue;
        Run This(Each.Subcommand->get_name(), std::cout, std::cerr);
        try {
            Each.Handler(This);
        } catch (const PathError& Error) {
            // A PathError becomes a refusal on This; any other exception leaves main.
            This.Refuse(Error.what());
        }
        return This.Status();
    }
    std::cerr << "quoril: no command was given (quoril --help shows the usage)\n";
    return Exit_Usage;
}
