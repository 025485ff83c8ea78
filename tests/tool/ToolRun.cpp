/*
 * Runs outside programs through the shell and captures both of their outputs by redirecting them
 * to files in a scratch folder, which are read back afterwards. It also copies generated test
 * discs and reads or patches big-endian 32-bit numbers inside files.
 */
#include "ToolRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "TestDiscs.h"

namespace fs = std::filesystem;

namespace {

std::string Quoted(const std::string& Argument)
{
    std::string Result = "'";
    // Each single quote closes the quoting, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s', so the shell sees every argument as one literal word.
    for (char C : Argument) Result += C == '\'' ? std::string("'\\''") : std::string(1, C);
    return Result + "'";
}

std::string Contents(const fs::path& File)
{
    std::ifstream In(File, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

}  // namespace

RunResult Run(const std::string& Program, const std::vector<std::string>& Arguments)
{
    ScratchFolder Outputs("run");
    std::string Command = Quoted(Program);
    for (const std::string& Argument : Arguments) Command += " " + Quoted(Argument);
    // Input comes from /dev/null so that no program can wait on the terminal.
    Command += " </dev/null >" + Quoted((Outputs.Path() / "out").string()) + " 2>" +
               Quoted((Outputs.Path() / "err").string());
    const int Raw = std::system(Command.c_str());
    RunResult Result;
    // Status stays -1 when system fails or the child ends on a signal.
    if (Raw != -1 && WIFEXITED(Raw)) Result.Status = WEXITSTATUS(Raw);
    Result.Out = Contents(Outputs.Path() / "out");
    Result.Err = Contents(Outputs.Path() / "err");
    return Result;
}

fs::path InstalledTool()
{
    const char* Tool = std::getenv("QUORIL_TOOL");
    // Both an unset and an empty variable fall back to QUORIL_TOOL_DEFAULT.
    if (Tool == nullptr || *Tool == '\0') return QUORIL_TOOL_DEFAULT;
    return Tool;
}

RunResult Quoril(const std::vector<std::string>& Arguments) { return Run(InstalledTool().string(), Arguments); }

fs::path CopyDisc(const std::string& Name, const fs::path& Into)
{
    const fs::path Copy = Into / Name;
    fs::create_directories(Copy);
    // Only the VIDEO_TS folder is copied.
    fs::copy(TestDiscsFolder() / Name / "VIDEO_TS", Copy / "VIDEO_TS", fs::copy_options::recursive);
    return Copy / "VIDEO_TS";
}

std::uint32_t ReadNumber32(const fs::path& File, std::uint64_t Offset)
{
    std::ifstream In(File, std::ios::binary);
    In.seekg(static_cast<std::streamoff>(Offset));
    unsigned char Bytes[4] = {};
    In.read(reinterpret_cast<char*>(Bytes), 4);
    if (!In) throw std::runtime_error("cannot read 4 bytes at " + std::to_string(Offset) + " of " + File.string());
    // The most significant byte comes first: bytes 12 34 56 78 give 0x12345678.
    return std::uint32_t{Bytes[0]} << 24 | std::uint32_t{Bytes[1]} << 16 | std::uint32_t{Bytes[2]} << 8 | Bytes[3];
}

void WriteNumber32(const fs::path& File, std::uint64_t Offset, std::uint32_t Value)
{
    // Opening with in|out keeps the rest of the file unchanged; a missing file makes the write
    // fail and throw.
    std::fstream Io(File, std::ios::binary | std::ios::in | std::ios::out);
    Io.seekp(static_cast<std::streamoff>(Offset));
    const char Bytes[4] = {static_cast<char>(Value >> 24), static_cast<char>(Value >> 16),
                           static_cast<char>(Value >> 8), static_cast<char>(Value)};
    Io.write(Bytes, 4);
    if (!Io) throw std::runtime_error("cannot write 4 bytes at " + std::to_string(Offset) + " of " + File.string());
}

std::vector<std::string> LinesOf(const std::string& Text)
{
    std::vector<std::string> Lines;
    std::istringstream In(Text);
    // getline drops each newline, so a final newline adds no empty line.
    for (std::string Line; std::getline(In, Line);) Lines.push_back(Line);
    return Lines;
}
