// The rebuild of a title set from its VOBs, and `quoril check --deep` of a
// whole disc holding that title set, against reading the same VOB with
// `cat FILE > /dev/null`, for title VOBs of 256 MiB, 512 MiB and 1 GiB: both
// should take about as long as the read (they are bound by reading), and the
// rebuild's peak memory should not grow with the VOB beyond the few bytes it
// keeps per VOBU.
//
// The VOBs are the title VOB of a generated disc (scripts/make-test-dvd,
// "single") repeated to the size, beside that disc's information files: real
// navigation packs, parsed by libdvdread, all of one cell.
//
// Usage: rebuild_bench [--fixture_dir=DIR] [Google Benchmark flags]
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "AllocationTracker.h"
#include "MemoryStream.h"
#include "Quoril.h"
#include "Rebuild.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t MiB = 1024 * 1024;
constexpr int Sizes_MiB[] = {256, 512, 1024};

std::vector<std::uint8_t> ReadAll(const fs::path& Path)
{
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

// A whole disc of about Size_MiB: the generated disc's information files and
// its title VOB repeated to the size, its addresses rebuilt by the tool once
// so that check --deep finds nothing.
fs::path LargeDisc(const fs::path& Dir, const fs::path& Generated, const std::vector<std::uint8_t>& Vob, int Size_MiB)
{
    const fs::path Folder = Dir / ("disc-" + std::to_string(Size_MiB) + "MiB");
    const fs::path File = Folder / "VTS_01_1.VOB";
    const std::uint64_t Copies = Size_MiB * MiB / Vob.size();
    if (fs::exists(File) && fs::file_size(File) == Copies * Vob.size()) return Folder;
    fs::create_directories(Folder);
    for (const char* Name : {"VIDEO_TS.IFO", "VIDEO_TS.BUP", "VTS_01_0.IFO", "VTS_01_0.BUP"})
        fs::copy_file(Generated / Name, Folder / Name, fs::copy_options::overwrite_existing);
    std::ofstream Out(File, std::ios::binary | std::ios::trunc);
    for (std::uint64_t I = 0; I < Copies; ++I)
        Out.write(reinterpret_cast<const char*>(Vob.data()), static_cast<std::streamsize>(Vob.size()));
    Out.close();
    const std::string Rebuild = "'" QUORIL_TOOL "' rebuild '" + Folder.string() + "' > /dev/null";
    if (!Out || std::system(Rebuild.c_str()) != 0) {
        std::fprintf(stderr, "cannot make %s\n", Folder.c_str());
        std::exit(1);
    }
    return Folder;
}

void RegisterSize(const fs::path& Folder, const VTS& Record, int Size_MiB)
{
    const fs::path Vob = Folder / "VTS_01_1.VOB";
    const std::int64_t Bytes = static_cast<std::int64_t>(fs::file_size(Vob));
    benchmark::RegisterBenchmark(("Rebuild/" + std::to_string(Size_MiB) + "MiB").c_str(),
                                 [Folder, Record, Bytes](benchmark::State& State) {
        std::int64_t Peak = 0;
        std::size_t Vobus = 0;
        for (auto _ : State) {
            VTS Copy = Record;
            quoril_bench::StartAllocationCount();
            rebuild::RebuildVTSInFolder(Folder, 1, Copy);
            Peak = std::max(Peak, quoril_bench::StopAllocationCount());
            Vobus = Copy.VTS_VOBU_ADMAP.VOBU_Start_Sectors.size();
        }
        State.SetBytesProcessed(State.iterations() * Bytes);
        State.counters["peak_heap_bytes"] = static_cast<double>(Peak);
        State.counters["vobus"] = static_cast<double>(Vobus);
        State.counters["vob_bytes"] = static_cast<double>(Bytes);
    })->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

    const std::string Command = "cat '" + Vob.string() + "' > /dev/null";
    const std::string Check = "'" QUORIL_TOOL "' check --deep '" + Folder.string() + "' > /dev/null";
    benchmark::RegisterBenchmark(("CheckDeep/" + std::to_string(Size_MiB) + "MiB").c_str(),
                                 [Check, Bytes](benchmark::State& State) {
        for (auto _ : State)
            if (std::system(Check.c_str()) != 0) State.SkipWithError("check --deep found faults or failed");
        State.SetBytesProcessed(State.iterations() * Bytes);
    })->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
    benchmark::RegisterBenchmark(("Cat/" + std::to_string(Size_MiB) + "MiB").c_str(),
                                 [Command, Bytes](benchmark::State& State) {
        for (auto _ : State)
            if (std::system(Command.c_str()) != 0) State.SkipWithError("cat failed");
        State.SetBytesProcessed(State.iterations() * Bytes);
    })->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}

// Takes --fixture_dir=DIR out of the arguments.
fs::path FixtureDir(int& argc, char** argv)
{
    fs::path Dir = "rebuild-bench";
    constexpr std::string_view Flag = "--fixture_dir=";
    int Kept = 1;
    for (int I = 1; I < argc; ++I) {
        if (std::string_view(argv[I]).starts_with(Flag))
            Dir = argv[I] + Flag.size();
        else
            argv[Kept++] = argv[I];
    }
    argc = Kept;
    return Dir;
}

}  // namespace

int main(int argc, char** argv)
{
    const fs::path Dir = fs::absolute(FixtureDir(argc, argv));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    const fs::path Disc = Dir / "discs" / "single" / "VIDEO_TS";
    if (!fs::exists(Disc / "VTS_01_0.IFO")) {
        const std::string Make = std::string("'") + QUORIL_MAKE_TEST_DVD + "' '" + (Dir / "discs").string() + "'";
        if (std::system(Make.c_str()) != 0) return 1;
    }
    MemoryStream Ifo;
    Ifo.LoadFromFile(Disc / "VTS_01_0.IFO");
    VTS Record;
    LoadIfoVTS(Ifo, Record);
    const std::vector<std::uint8_t> Vob = ReadAll(Disc / "VTS_01_1.VOB");

    for (int Size : Sizes_MiB) RegisterSize(LargeDisc(Dir, Disc, Vob, Size), Record, Size);
    benchmark::AddCustomContext("fixture_dir", Dir.string());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
