// libFuzzer target over the verdict on a whole folder: the input is written
// as both copies of an information file, the video manager's or title set 1's
// by its identifier, into a copy of a generated disc ($QUORIL_FUZZ_DISC, the
// folder above VIDEO_TS; without it, a folder of the input alone), and every
// rule of check runs on the folder.
//
// A finding must name its rule and say in one line what is wrong; anything
// else (an exception, a crash, a sanitizer report) is a finding of the fuzzer.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Findings.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Report(const char* What, const std::string& Detail)
{
    std::fprintf(stderr, "%s: %s\n", What, Detail.c_str());
    std::abort();
}

// The folder the inputs are written into, made once.
const fs::path& Folder()
{
    static const fs::path Made = [] {
        const fs::path Root = fs::temp_directory_path() / ("quoril-fuzz-check-" + std::to_string(::getpid()));
        fs::remove_all(Root);
        fs::create_directories(Root);
        if (const char* Disc = std::getenv("QUORIL_FUZZ_DISC"); Disc && fs::is_directory(fs::path(Disc) / "VIDEO_TS"))
            fs::copy(fs::path(Disc) / "VIDEO_TS", Root, fs::copy_options::recursive);
        return Root;
    }();
    return Made;
}

void WriteFile(const fs::path& Path, const std::uint8_t* Data, std::size_t Size)
{
    std::ofstream(Path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(Data),
                                                                   static_cast<std::streamsize>(Size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    using namespace quoril_tool;
    const bool Manager = Size >= 12 && std::string(reinterpret_cast<const char*>(Data), 12) == "DVDVIDEO-VMG";
    const int Set = Manager ? 0 : 1;
    const fs::path Ifo = Folder() / IfoName(Set), Bup = Folder() / BupName(Set);
    // The generated disc's own copies, put back after the input.
    static std::string Kept_Ifo[2], Kept_Bup[2];
    static bool Kept[2] = {false, false};
    if (!Kept[Set] && fs::exists(Ifo)) {
        Kept_Ifo[Set] = std::string(std::istreambuf_iterator<char>(std::ifstream(Ifo, std::ios::binary).rdbuf()), {});
        Kept_Bup[Set] = std::string(std::istreambuf_iterator<char>(std::ifstream(Bup, std::ios::binary).rdbuf()), {});
    }
    Kept[Set] = true;
    WriteFile(Ifo, Data, Size);
    WriteFile(Bup, Data, Size);

    const Disc Copy = Disc::OfFolder(Folder());
    for (const quoril_tool::Finding& Each : DiscFindings(Copy, ReadSets(Copy))) {
        if (Each.Broken == nullptr || Each.Message.empty()) Report("a finding without rule or message", Each.File);
        const std::string Line = FindingLine(Each);
        if (Line.find('\n') != std::string::npos) Report("a finding of more than one line", Line);
    }

    if (!Kept_Ifo[Set].empty()) {
        WriteFile(Ifo, reinterpret_cast<const std::uint8_t*>(Kept_Ifo[Set].data()), Kept_Ifo[Set].size());
        WriteFile(Bup, reinterpret_cast<const std::uint8_t*>(Kept_Bup[Set].data()), Kept_Bup[Set].size());
    }
    return 0;
}
