/*
 * Builds the file names of a set (the video manager when Title_Set is 0, otherwise VTS_nn) and
 * finds its menu and title VOBs in a folder without regard to case, keeping title parts absent
 * before the last one found.
 */
#include "SetFiles.h"

#include <cstdio>

#include "DiscFiles.h"

namespace rebuild {

namespace fs = std::filesystem;

namespace {

// Title VOBs are parts 1 to this; part 0 is the set's IFO or its menu VOBS.
constexpr int Last_Title_VOB = 9;

std::string TitleSetFileName(const SetName& Set, int Part, const char* Extension)
{
    char Name[32];
    std::snprintf(Name, sizeof Name, "VTS_%02d_%d.%s", Set.Title_Set, Part, Extension);
    return Name;
}

}  // namespace

std::string SetName::Stem() const
{
    if (Title_Set == 0) return "VIDEO_TS";
    char Name[16];
    std::snprintf(Name, sizeof Name, "VTS_%02d", Title_Set);
    return Name;
}

std::string IfoName(const SetName& Set)
{
    return Set.Title_Set == 0 ? "VIDEO_TS.IFO" : TitleSetFileName(Set, 0, "IFO");
}

VobsFiles MenuVobsFiles(const fs::path& Folder, const SetName& Set)
{
    const std::string Name = Set.Title_Set == 0 ? "VIDEO_TS.VOB" : TitleSetFileName(Set, 0, "VOB");
    VobsFiles Vobs;
    if (const fs::path Found = discfiles::FindFileIgnoringCase(Folder / Name); !Found.empty())
        Vobs.Files.push_back(Found);
    return Vobs;
}

VobsFiles TitleVobsFiles(const fs::path& Folder, const SetName& Set)
{
    VobsFiles Vobs;
    if (Set.Title_Set == 0) return Vobs;
    std::vector<std::string> Absent;
    for (int Part = 1; Part <= Last_Title_VOB; ++Part) {
        const std::string Name = TitleSetFileName(Set, Part, "VOB");
        if (const fs::path Found = discfiles::FindFileIgnoringCase(Folder / Name); !Found.empty()) {
            // Absent names become Missing only once a later part turns up, so with parts 1 and 2
            // present, 3 to 9 are not counted as gaps.
            Vobs.Missing.insert(Vobs.Missing.end(), Absent.begin(), Absent.end());
            Absent.clear();
            Vobs.Files.push_back(Found);
        } else {
            Absent.push_back(Name);
        }
    }
    return Vobs;
}

}  // namespace rebuild
