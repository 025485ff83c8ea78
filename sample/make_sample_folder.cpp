// Turns a DVD-Video folder into a sample for trying Brelloc: the stored last
// sector of its video manager (Last_Sector_of_VMG) and of each of its title
// sets (Last_Sector_of_VTS) is set to 0, wrong on purpose, so that Brelloc
// has something to correct. Every IFO is loaded and written back, with its
// backup, through the Quoril library; nothing else changes. scripts/run gives
// it a disc made by scripts/make-test-dvd, which players and libdvdread
// accept before and after the correction.
//
// Usage: make_sample_folder FOLDER    (the VIDEO_TS folder)
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "DiscFiles.h"
#include "MemoryStream.h"
#include "library/Quoril.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t Wrong_Last_Sector = 0;

// The information files of Folder (*.IFO in any case), in name order.
std::vector<fs::path> InformationFiles(const fs::path& Folder)
{
    std::vector<fs::path> Files;
    for (const auto& Entry : fs::directory_iterator(Folder)) {
        std::string Extension = Entry.path().extension().string();
        std::transform(Extension.begin(), Extension.end(), Extension.begin(),
                       [](unsigned char C) { return static_cast<char>(std::toupper(C)); });
        if (Entry.is_regular_file() && Extension == ".IFO") Files.push_back(Entry.path());
    }
    std::sort(Files.begin(), Files.end());
    if (Files.empty()) throw std::runtime_error("no IFO file in " + Folder.string());
    return Files;
}

// Loads a record of either kind from In, sets its stored last sector Field to
// the wrong value and lays it out into Out; returns the value it had.
template <class Record>
std::uint32_t Spoil(MemoryStream& In, MemoryStream& Out, void (*Load)(IfoStream&, Record&),
                    void (*Make)(IfoStream&, const Record&), std::uint32_t Record::*Field)
{
    Record Loaded;
    Load(In, Loaded);
    const std::uint32_t Stored = Loaded.*Field;
    Loaded.*Field = Wrong_Last_Sector;
    Make(Out, Loaded);
    return Stored;
}

// Sets the stored last sector of Ifo's set to the wrong value and writes the
// IFO and its backup; prints what it changed.
void SpoilLastSector(const fs::path& Ifo)
{
    MemoryStream In;
    In.LoadFromFile(Ifo);
    MemoryStream Out;
    std::uint32_t Stored = 0;
    const char* Field = nullptr;
    switch (IdentifyType(In)) {
        case Ifo_Type_VMG:
            Stored = Spoil<VMG>(In, Out, LoadIfoVMG, MakeIfoVMG, &VMG::Last_Sector_of_VMG);
            Field = "Last_Sector_of_VMG";
            break;
        case Ifo_Type_VTS:
            Stored = Spoil<VTS>(In, Out, LoadIfoVTS, MakeIfoVTS, &VTS::Last_Sector_of_VTS);
            Field = "Last_Sector_of_VTS";
            break;
        default:
            throw std::runtime_error(Ifo.string() + " is neither a video manager nor a title set");
    }
    discfiles::PadToSectors(Out, discfiles::WholeSectors(In.Size()));
    discfiles::SaveIfoAndBackup(Out, Ifo);
    std::printf("  %s: %s %u, now %u\n", Ifo.filename().c_str(), Field, Stored, Wrong_Last_Sector);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    try {
        const fs::path Folder = argv[1];
        std::printf("Sample DVD-Video folder %s, stored last sectors set wrong on purpose:\n", Folder.c_str());
        for (const fs::path& Ifo : InformationFiles(Folder)) SpoilLastSector(Ifo);
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "make_sample_folder: %s\n", Error.what());
        return 1;
    }
    return 0;
}
