// quoril check: everything that is wrong with a disc, one line each, or as
// one JSON document; and the catalogue of rules it checks.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <iomanip>
#include <memory>

#include "Commands.h"
#include "CommandRules.h"
#include "DeepCheck.h"
#include "DiscPaths.h"
#include "Findings.h"
#include "FileArguments.h"

namespace quoril_tool {

namespace {

// Filled by CLI11 through DeclareOptions and read by CheckPaths.
struct CheckOptions {
    std::vector<std::string> Paths;
    bool Json = false;     // one JSON document instead of lines
    bool Strict = false;   // warnings count as faults for the exit status
    bool Rules = false;    // list the catalogue of rules instead
    bool Deep = false;     // compare the addresses with the VOBs' navigation packs too
};

// A file by itself, whose name is none of a disc's, or standard input.
std::vector<Finding> LoneFileFindings(const std::filesystem::path& File)
{
    // The file is checked without any disc around it, so only what lies in it can be checked.
    return FileFindings(ReadArgumentFile(File.string()), ArgumentName(File.string()));
}

// One information file of a disc: the file, its other copy and its set.
std::vector<Finding> InformationFileFindings(const std::filesystem::path& File)
{
    // A name that gives a title set number makes the whole folder's sets be read, so that the
    // context lets targets in other files be checked. When the set is not among those read, it is
    // read alone but still checked with that context.
    const std::optional<int> Title_Set = TitleSetOfName(File.filename().string());
    if (!Title_Set) return LoneFileFindings(File);
    const Disc Folder = Disc::OfFolder(File.has_parent_path() ? File.parent_path() : ".");
    const std::vector<SetModel> Sets = ReadSets(Folder);
    const DiscContext Context = ContextOf(Sets);
    for (const SetModel& Set : Sets)
        if (Set.Title_Set == *Title_Set) return SetFindings(Folder, Set, &Context);
    return SetFindings(Folder, ReadSet(Folder, *Title_Set), &Context);
}

// --deep only acts on a folder; an image is checked from its information files alone.
std::vector<Finding> FindingsOfPath(const std::string& Path, const CheckOptions& Options, std::ostream& Err)
{
    const Target Where = ResolvePath(Path);
    switch (Where.What) {
    case Target::Kind::Information_File: return InformationFileFindings(Where.Path);
    case Target::Kind::Folder: {
        const Disc Folder = Disc::OfFolder(Where.Path);
        const std::vector<SetModel> Sets = ReadSets(Folder);
        std::vector<Finding> Found = DiscFindings(Folder, Sets);
        if (Options.Deep) CheckAgainstVobs(Folder, Sets, Err, Found);
        return Found;
    }
    case Target::Kind::Image: {
        const Disc Image = Disc::OfImage(Where.Path);
        return DiscFindings(Image, ReadSets(Image));
    }
    }
    return {};
}

void ListRules(std::ostream& Out, bool Json)
{
    if (Json) {
        nlohmann::ordered_json Rules = nlohmann::ordered_json::array();
        for (const Rule& Each : AllRules())
            Rules.push_back({{"rule", Each.Name}, {"severity", SeverityName(Each.Level)}, {"explanation", Each.Explanation}});
        Out << nlohmann::ordered_json{{"rules", Rules}}.dump(1) << '\n';
        return;
    }
    std::size_t Width = 0;
    for (const Rule& Each : AllRules()) Width = std::max(Width, Each.Name.size());
    for (const Rule& Each : AllRules())
        Out << std::left << std::setw(static_cast<int>(Width) + 2) << Each.Name << std::setw(9)
            << SeverityName(Each.Level) << Each.Explanation << '\n';
}

void PrintJson(std::ostream& Out, const std::vector<Finding>& Findings)
{
    // Every finding that is not a fault is counted as a warning, so the two counts add up to the
    // number of findings.
    nlohmann::ordered_json List = nlohmann::ordered_json::array();
    std::size_t Faults = 0;
    for (const Finding& Each : Findings) {
        List.push_back({{"file", Each.File},
                        {"rule", Each.Broken->Name},
                        {"severity", SeverityName(Each.Broken->Level)},
                        {"path", Each.Path},
                        {"message", Each.Message}});
        if (IsFault(Each)) ++Faults;
    }
    Out << nlohmann::ordered_json{{"findings", List}, {"faults", Faults}, {"warnings", Findings.size() - Faults}}.dump(1)
        << '\n';
}

// Lines are printed as each path is checked, while JSON is written once after all paths. A
// PathError from one path is handed to Refuse. Afterwards Reported is called for each fault, and
// with --strict for each finding.
void CheckPaths(Run& This, const CheckOptions& Options)
{
    if (Options.Rules) {
        ListRules(This.Out, Options.Json);
        return;
    }
    std::vector<Finding> Findings;
    for (const std::string& Path : Options.Paths) {
        try {
            const std::vector<Finding> Found = FindingsOfPath(Path, Options, This.Err);
            Findings.insert(Findings.end(), Found.begin(), Found.end());
            if (!Options.Json)
                for (const Finding& Each : Found) This.Out << FindingLine(Each) << '\n';
        } catch (const PathError& Error) {
            This.Refuse(Error.what());
        }
    }
    if (Options.Json) PrintJson(This.Out, Findings);
    for (const Finding& Each : Findings)
        if (IsFault(Each) || Options.Strict) This.Reported();
}

// What check does, as its --help and the manual page say it.
constexpr const char* Description =
    "Reports everything that is wrong, one line each, naming the file, the rule (`check --rules` lists "
    "them) and the values that disagree: damaged tables, files the loader refuses, a missing, different "
    "or damaged BUP, an invalid sector layout, and in an image files that do not lie where the "
    "information files place them. Exit status 0 when no fault is found (warnings alone do not count), "
    "1 when one is.";

// PATH is optional to CLI11 so that --rules works alone; the callback requires it otherwise.
void DeclareOptions(CLI::App& Check, CheckOptions& Options)
{
    Check.add_option("PATH", Options.Paths, Path_Help);
    Check.add_flag("--json", Options.Json,
                   "print the findings as one JSON document: file, rule, severity, path and message of each");
    Check.add_flag("--strict", Options.Strict, "warnings count as faults for the exit status");
    Check.add_flag("--rules", Options.Rules, "list the rules that check applies, with their severity, and exit");
    Check.add_flag("--deep", Options.Deep,
                   "also read the VOBs of a folder and compare every VOBU address, cell address and cell sector "
                   "with where the navigation packs lie (a progress line on a terminal)");
    Check.callback([&Options] {
        if (!Options.Rules && Options.Paths.empty()) throw CLI::RequiredError("PATH");
    });
}

}  // namespace

Command AddCheckCommand(CLI::App& App) { return MakeCommand(App, "check", Description, DeclareOptions, CheckPaths); }

}  // namespace quoril_tool
