// libFuzzer target over the navigation-pack scan and the rebuild that follows
// it, on arbitrary bytes taken as a title VOBS.
//
// Every input must end in a rebuilt record or a rebuild::RebuildError:
// anything else (another exception, a crash, a sanitizer report) is a
// finding, and so is a scan that keeps more VOBUs than the input has packs.
// The record is a small title set whose chains name cells of VOB 1, as the
// generated discs' VOBs carry them, so that seeds made from those VOBs reach
// the cell table and the time maps.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <span>

#include "Rebuild.h"
#include "RebuildError.h"
#include "VobsScan.h"
#include "structures/Structure_IFO.h"

namespace {

[[noreturn]] void Finding(const char* What)
{
    std::fprintf(stderr, "FINDING: %s\n", What);
    std::abort();
}

PGC ChainOfCells(std::initializer_list<std::uint8_t> Cells)
{
    PGC Chain;
    for (std::uint8_t Cell_ID : Cells) {
        Chain.Cell_Playback.push_back(C_PBI{});
        Chain.Cell_Position.push_back(C_POSI{1, 0, Cell_ID});
    }
    Chain.Number_of_Cells = static_cast<std::uint8_t>(Cells.size());
    return Chain;
}

VTS TitleSet()
{
    VTS Record;
    Record.Title_Set_Attributes.Video_Attributes[0] = 0x50;   // MPEG-2, 625/50
    Record.Start_Sector_of_PGCIT = 1;
    Record.Start_Sector_of_TMAPT = 1;
    Record.Start_Sector_of_VTS_C_ADT = 1;
    Record.Start_Sector_of_VTS_VOBU_ADMAP = 1;
    Record.PGCIT.PGCs = {ChainOfCells({1}), ChainOfCells({1, 2}), ChainOfCells({2, 1, 3})};
    Record.PGCIT.Number_of_PGCs = static_cast<std::uint16_t>(Record.PGCIT.PGCs.size());
    Record.PGCIT.PGC_Search_Pointers.resize(Record.PGCIT.PGCs.size());
    return Record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    if (Size % rebuild::Pack_Size != 0) return 0;   // ScanVobs refuses these before reading
    const std::size_t Packs = Size / rebuild::Pack_Size;
    rebuild::SetScans Scans;
    try {
        rebuild::NavPackScanner Scanner;
        Scanner.BeginFile("VTS_01_1.VOB");
        for (std::size_t I = 0; I < Packs; ++I)
            Scanner.TakePack(std::span<const std::uint8_t, rebuild::Pack_Size>(Data + I * rebuild::Pack_Size,
                                                                             rebuild::Pack_Size));
        Scanner.EndFile();
        Scans.Title = Scanner.Finish();
    } catch (const rebuild::RebuildError&) {
        return 0;
    } catch (...) {
        Finding("the scan raised something other than RebuildError");
    }
    if (Scans.Title.Vobus.size() > Packs || Scans.Title.Sectors != Packs)
        Finding("the scan kept more VOBUs than the input has packs");

    VTS Record = TitleSet();
    try {
        rebuild::RebuildVTS(Record, 1, Scans);
    } catch (const rebuild::RebuildError&) {
        return 0;
    } catch (...) {
        Finding("the rebuild raised something other than RebuildError");
    }
    if (Record.VTS_VOBU_ADMAP.VOBU_Start_Sectors.size() != Scans.Title.Vobus.size())
        Finding("the address map does not have one entry per VOBU");
    for (const TMAP& Map : Record.TMAPT.TMAPs)
        if (Map.Entries.size() != Map.Number_of_Entries || Map.Number_of_Entries > 2040)
            Finding("a time map's count disagrees with its entries or passes 2040");
    return 0;
}
