// The commands of the tool. Each writes its report to Out and its errors to
// Err (one line each, naming the file and the problem) and returns the exit
// status: Exit_Clean, Exit_Reported when it reported a fault or failed on a
// file, Exit_Usage for a usage error or a path it cannot read.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quoril_tool {

constexpr int Exit_Clean = 0;
constexpr int Exit_Reported = 1;
constexpr int Exit_Usage = 2;

int InfoCommand(const std::vector<std::string>& Paths, std::ostream& Out, std::ostream& Err);
int DumpCommand(const std::string& File, bool Json, std::ostream& Out, std::ostream& Err);
int MakeCommand(const std::string& Json_File, const std::string& Output, std::ostream& Out, std::ostream& Err);
int CheckCommand(const std::vector<std::string>& Paths, std::ostream& Out, std::ostream& Err);

struct FixOptions {
    bool Dry_Run = false;   // print the changes, write nothing
    bool Compact = false;   // lay every set out with no gaps
};
int FixCommand(const std::string& Folder, const FixOptions& Options, std::ostream& Out, std::ostream& Err);

struct RebuildOptions {
    std::vector<int> Sets;  // 0 for the video manager, n for title set n; empty: every set
    bool Dry_Run = false;   // print the changes, write nothing
    bool Compact = false;   // lay every set out with no gaps, as fix --compact
};
int RebuildCommand(const std::string& Folder, const RebuildOptions& Options, std::ostream& Out, std::ostream& Err);

}  // namespace quoril_tool
