// Writes seed documents for the JSON fuzzer: the records of the fuzz seeds
// built in code, and of every information file named on the command line,
// in the form `quoril dump --json` gives them.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "MemoryStream.h"
#include "RecordJson.h"
#include "VTSBuilders.h"
#include "VmgBuilders.h"

namespace {

void Save(const std::filesystem::path& Path, const quoril_tool::IfoRecord& Record)
{
    std::ofstream(Path) << quoril_tool::RecordToJson(Record, 0).dump(1);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: fuzz_json_seeds OUTDIR [IFO...]\n");
        return 2;
    }
    const std::filesystem::path Out = argv[1];
    std::filesystem::create_directories(Out);
    Save(Out / "full-vts.json", vts_fixture::MakeRichVTS());
    Save(Out / "bare-vts.json", vts_fixture::MakeHeaderOnlyVTS());
    Save(Out / "full-vmg.json", vmg_test::RichVMG());
    Save(Out / "titles-only-vmg.json", vmg_test::OnlyTitles(vmg_test::Titles(2)));
    for (int I = 2; I < argc; ++I) {
        MemoryStream File;
        File.LoadFromFile(argv[I]);
        try {
            Save(Out / ("file-" + std::to_string(I - 1) + ".json"), quoril_tool::LoadIfo(File.Bytes()));
        } catch (const quoril_tool::IfoRefused& Refusal) {
            std::fprintf(stderr, "%s: %s\n", argv[I], Refusal.what());
        }
    }
    return 0;
}
