// The navigation-pack scan of a VOB set (VOBS): the menu VOBS of a video
// manager or title set (VIDEO_TS.VOB, VTS_nn_0.VOB) or the title VOBS of a
// title set (VTS_nn_1.VOB ... VTS_nn_9.VOB, one run of sectors). The files
// are read as a stream, one fixed buffer of packs at a time; what is kept is
// one small entry per VOBU.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "NavPack.h"

namespace rebuild {

// One VOBU as the rebuild needs it. Sectors count from the first sector of
// the VOBS.
struct Vobu {
    std::uint32_t Sector = 0;        // its navigation pack
    std::uint32_t Last_Sector = 0;   // the sector before the next navigation pack, or the last of the VOBS
    std::uint32_t Start_PTM = 0;     // presentation time of its start and end, 90 kHz
    std::uint32_t End_PTM = 0;
    std::uint16_t VOB_ID = 0;
    std::uint8_t Cell_ID = 0;
    bool Interleaved = false;        // the DSI marks it as part of an interleaved unit (ILVU)

    bool operator==(const Vobu&) const = default;
};

// The buttons a run of VOBUs of one cell shows: their commands, as the first
// navigation pack of the run carries them. A new run begins where the
// commands change.
struct ButtonSet {
    std::uint32_t Sector = 0;    // the first VOBU of the run, from the first sector of the VOBS
    std::uint16_t VOB_ID = 0;
    std::uint8_t Cell_ID = 0;
    std::vector<std::array<std::uint8_t, 8>> Commands;   // of button 1, 2, ...

    bool operator==(const ButtonSet&) const = default;
};

struct VobsScan {
    std::vector<Vobu> Vobus;      // in the order of the VOBS
    std::uint64_t Sectors = 0;    // the whole VOBS
    std::vector<ButtonSet> Buttons;   // the menus' (and any title's) buttons
};

// Bytes read so far and in all, called after each buffer.
using Progress = std::function<void(std::uint64_t Done, std::uint64_t Total)>;

// A VOBU's navigation pack must come within this many sectors of the start of
// each file: a VOBU lasts at most a second, at most some 600 sectors at the
// format's highest rate.
constexpr std::uint64_t Nav_Pack_Search_Sectors = 1024;

// Turns packs, fed in order, into VOBUs. Every pack must be an MPEG-2 pack
// and every navigation pack whole; each file must have a navigation pack in
// its first sectors. Problems raise RebuildError naming the file and sector.
class NavPackScanner {
public:
    // A new file of the VOBS begins; its packs follow.
    void BeginFile(const std::string& Name);
    void TakePack(std::span<const std::uint8_t, Pack_Size> Pack);
    // The current file has ended.
    void EndFile();
    // The whole VOBS has been fed; the last VOBU ends at its last sector.
    VobsScan Finish();

private:
    [[noreturn]] void Refuse(const std::string& Problem) const;
    void TakeButtons(const NavPackFacts& Facts, std::uint32_t Sector);

    VobsScan Scan;
    std::string File;
    std::uint64_t File_Sector = 0;
    bool File_Has_Nav_Pack = false;
};

// Scans the files of one VOBS, in order, as one run of sectors. A file whose
// size is not a whole number of packs, or that cannot be read, is refused.
VobsScan ScanVobs(const std::vector<std::filesystem::path>& Files, const Progress& Report = {});

// The bytes ScanVobs would read: the files' sizes added up.
std::uint64_t VobsBytes(const std::vector<std::filesystem::path>& Files);

}  // namespace rebuild
