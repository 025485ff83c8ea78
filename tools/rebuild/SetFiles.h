// The VOB files of one set in a VIDEO_TS folder, found without regard to
// case: the video manager's menu VOBS (VIDEO_TS.VOB), a title set's menu VOBS
// (VTS_nn_0.VOB) and its title VOBS (VTS_nn_1.VOB ... VTS_nn_9.VOB, which must
// follow each other with none missing between).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace rebuild {

// Title_Set 0 is the video manager.
struct SetName {
    int Title_Set = 0;
    // "VIDEO_TS" or "VTS_nn", as the set's files begin.
    std::string Stem() const;
};

struct VobsFiles {
    std::vector<std::filesystem::path> Files;   // in order; empty when the VOBS has no file
    std::vector<std::string> Missing;           // names of files missing before the last one present
};

VobsFiles MenuVobsFiles(const std::filesystem::path& Folder, const SetName& Set);
VobsFiles TitleVobsFiles(const std::filesystem::path& Folder, const SetName& Set);

// The set's information file as discs name it: VIDEO_TS.IFO or VTS_nn_0.IFO.
std::string IfoName(const SetName& Set);

}  // namespace rebuild
