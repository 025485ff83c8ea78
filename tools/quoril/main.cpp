// quoril: inspects, checks and repairs the information files of DVD-Video
// folders and images.
#include <CLI/CLI.hpp>

#include <cctype>
#include <iostream>
#include <string>
#include <vector>

#include "Commands.h"
#include "Disc.h"

namespace {

const char* const Path_Help =
    "an IFO or BUP file, a VIDEO_TS folder, the folder above one, or an ISO image";

// A SET argument of rebuild: "vmg" (any case) or a title set number.
int SetNumberOf(const std::string& Name)
{
    std::string Lower;
    for (unsigned char C : Name) Lower += static_cast<char>(std::tolower(C));
    if (Lower == "vmg") return 0;
    std::size_t Used = 0;
    int Number = 0;
    try {
        Number = std::stoi(Name, &Used);
    } catch (const std::exception&) {
        Used = 0;
    }
    if (Used != Name.size() || Used == 0 || Number < 1 || Number > quoril_tool::Last_Title_Set)
        throw CLI::ValidationError("SET", Name + " is neither vmg nor a title set number from 1 to " +
                                              std::to_string(quoril_tool::Last_Title_Set));
    return Number;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace quoril_tool;
    CLI::App App{"quoril: inspects, checks and repairs the information files (IFO and BUP) of DVD-Video folders "
                 "and images.",
                 "quoril"};
    App.set_help_all_flag("--help-all", "Print the help of every command and exit");
    App.set_version_flag("--version", std::string("quoril ") + QUORIL_VERSION);
    App.require_subcommand(1);
    App.footer("Exit status: 0 when nothing is reported, 1 when something is (or a file could not be handled), "
               "2 for a usage error or a path that cannot be read.");

    std::vector<std::string> Paths;
    std::string File, Json_File, Output, Folder;
    bool Json = false;
    FixOptions Fix;

    CLI::App* Info = App.add_subcommand(
        "info", "Shows each information file (kind, identifier, provider, version, region mask, counts, and every "
                "table's start sector, size and verdict) and, for a whole disc, the sector layout of each set.");
    Info->add_option("PATH", Paths, Path_Help)->required();

    CLI::App* Dump = App.add_subcommand(
        "dump", "Prints the whole record of an information file, every field of every table, as text or JSON.");
    Dump->add_flag("--json", Json, "print the record as JSON, which `quoril make` turns back into the file");
    Dump->add_option("FILE", File, "an IFO or BUP file")->required();

    CLI::App* Make = App.add_subcommand(
        "make", "Writes the information file that a JSON record (from `quoril dump --json`) describes.");
    Make->add_option("JSON", Json_File, "the JSON record")->required();
    Make->add_option("OUTPUT", Output, "the file to write (replaced atomically)")->required();

    CLI::App* Check = App.add_subcommand(
        "check", "Reports everything that is wrong, one line each, naming the file: damaged tables, files the "
                 "loader refuses, a missing, different or damaged BUP, an invalid sector layout, and in an image "
                 "files that do not lie where the information files place them.");
    Check->add_option("PATH", Paths, Path_Help)->required();

    CLI::App* Fix_Command = App.add_subcommand(
        "fix", "Repairs a VIDEO_TS folder: a damaged or missing IFO or BUP is replaced by the sound copy, and an "
               "invalid layout is made valid with the fewest changes. Each change is printed; the IFO and then "
               "the BUP are replaced atomically. A sound folder is not written.");
    Fix_Command->add_option("FOLDER", Folder, "a VIDEO_TS folder or the folder above one")->required();
    Fix_Command->add_flag("--dry-run", Fix.Dry_Run, "print the changes, write nothing");
    Fix_Command->add_flag("--compact", Fix.Compact,
                          "lay every set out with no gaps, the sets following each other with none");

    RebuildOptions Rebuild;
    std::vector<std::string> Set_Names;
    CLI::App* Rebuild_Command = App.add_subcommand(
        "rebuild", "Recomputes every address the information files hold about their VOBs (the VOBU address maps, "
                   "the cell address tables, the sectors of every cell of every program chain, the time maps) "
                   "from the VOBs' navigation packs, after VOBs were re-muxed, re-encoded, shrunk or cut; then "
                   "lays the folder out as fix does. What changed is printed per table; the IFO and then the BUP "
                   "are replaced atomically. A set whose VOBs cannot give its addresses (a VOB missing or "
                   "damaged, a cell in no VOB, interleaved cells) is refused and not written.");
    Rebuild_Command->add_option("FOLDER", Folder, "a VIDEO_TS folder or the folder above one")->required();
    Rebuild_Command->add_option("SET", Set_Names, "vmg or a title set number (1 to 99); default: every set");
    Rebuild_Command->add_flag("--dry-run", Rebuild.Dry_Run, "print the changes, write nothing");
    Rebuild_Command->add_flag("--compact", Rebuild.Compact,
                              "lay every set out with no gaps, the sets following each other with none");

    try {
        App.parse(argc, argv);
        for (const std::string& Name : Set_Names) Rebuild.Sets.push_back(SetNumberOf(Name));
    } catch (const CLI::ParseError& Error) {
        if (Error.get_exit_code() == 0) return App.exit(Error);   // --help, --help-all, --version
        std::cerr << "quoril: " << Error.what() << " (quoril --help shows the usage)\n";
        return Exit_Usage;
    }

    if (*Info) return InfoCommand(Paths, std::cout, std::cerr);
    if (*Dump) return DumpCommand(File, Json, std::cout, std::cerr);
    if (*Make) return MakeCommand(Json_File, Output, std::cout, std::cerr);
    if (*Check) return CheckCommand(Paths, std::cout, std::cerr);
    if (*Rebuild_Command) return RebuildCommand(Folder, Rebuild, std::cout, std::cerr);
    return FixCommand(Folder, Fix, std::cout, std::cerr);
}
