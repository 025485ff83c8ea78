// Running the installed quoril, and the other programs the tests use, as a
// user would from a shell: arguments in, exit status and both outputs back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct RunResult {
    int Status = -1;   // the exit status; -1 when the program did not exit normally
    std::string Out, Err;
};

// Runs Program with Arguments; its standard input is empty.
RunResult Run(const std::string& Program, const std::vector<std::string>& Arguments);

// The quoril that the fixture installed, or $QUORIL_TOOL when it is set.
std::filesystem::path InstalledTool();
RunResult Quoril(const std::vector<std::string>& Arguments);

// Copies the generated disc Name (its folder, holding VIDEO_TS) into Into and
// returns the copy's VIDEO_TS folder.
std::filesystem::path CopyDisc(const std::string& Name, const std::filesystem::path& Into);

// A big-endian 32-bit number of a file at Offset, and writing one there.
std::uint32_t ReadNumber32(const std::filesystem::path& File, std::uint64_t Offset);
void WriteNumber32(const std::filesystem::path& File, std::uint64_t Offset, std::uint32_t Value);

// Every line of Text.
std::vector<std::string> LinesOf(const std::string& Text);
