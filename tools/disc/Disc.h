// A DVD-Video disc as the tool reads it: the files of a VIDEO_TS folder or of
// the VIDEO_TS folder inside an ISO image, by their upper-case names, with
// their sizes and, in an image, the sectors where they lie; and the files of
// each set: the video manager (set 0: VIDEO_TS.IFO, VIDEO_TS.VOB,
// VIDEO_TS.BUP) and title set nn (VTS_nn_0.IFO, VTS_nn_0.VOB for its menus,
// VTS_nn_1.VOB to VTS_nn_9.VOB for its titles, VTS_nn_0.BUP).
//
// This is the one place where the names of a disc's files are formed and
// where a set's files are found; a folder is listed once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quoril_tool {

// A path the tool cannot use: missing, unreadable, or of no kind it knows.
// The message names the path and the problem; the tool exits with status 2.
struct PathError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The names of a set's files: 0 for the video manager, 1 to 99 for a title set.
constexpr int Last_Title_Set = 99;
constexpr int Last_Title_Vob = 9;
std::string SetStem(int Title_Set);                  // "VIDEO_TS", "VTS_01"
std::string IfoName(int Title_Set);                  // "VIDEO_TS.IFO", "VTS_01_0.IFO"
std::string BupName(int Title_Set);
std::string MenuVobName(int Title_Set);              // "VIDEO_TS.VOB", "VTS_01_0.VOB"
std::string TitleVobName(int Title_Set, int Part);   // Part 1 to 9: "VTS_01_1.VOB"
// How messages name a set: "the video manager", "title set 1".
std::string SetDescription(int Title_Set);

// The set an information file's name gives (VIDEO_TS.* 0, VTS_nn_0.* nn),
// or nothing for another name.
std::optional<int> TitleSetOfName(const std::string& File_Name);
// The set any file of a disc belongs to by its name (its IFO, BUP and VOBs),
// or nothing for a name no disc gives its files.
std::optional<int> SetOfFileName(const std::string& File_Name);

std::string UpperCase(std::string Text);

struct DiscFile {
    std::string Name;                            // upper case: "VTS_01_1.VOB"
    std::filesystem::path Path;                  // in a folder: the file as it is named there
    std::int64_t Size = 0;                       // bytes
    std::optional<std::uint32_t> Image_Sector;   // in an image: its first sector
};

// The files of one set that are present.
struct SetFileList {
    int Title_Set = 0;
    const DiscFile* Ifo = nullptr;
    const DiscFile* Bup = nullptr;
    const DiscFile* Menu_Vob = nullptr;
    std::vector<const DiscFile*> Title_Vobs;     // VTS_nn_1.VOB, ... in order, as present
    // The title VOBs missing before the last one present: a gap in the
    // numbering, which leaves the title VOBS without the sectors between.
    std::vector<std::string> Missing_Title_Vobs;
};

class ImageReader;

class Disc {
public:
    // The files of a VIDEO_TS folder, their names matched without regard to
    // case (a file named exactly in upper case first, else the first in name
    // order). Throws PathError when one cannot be opened for reading.
    static Disc OfFolder(const std::filesystem::path& Folder);
    // The files of the VIDEO_TS folder of an ISO image, through libdvdread.
    static Disc OfImage(const std::filesystem::path& Image);

    // How messages name a file of this disc: "VIDEO_TS/VTS_01_0.IFO" in a
    // folder (as the folder names it), "disc.iso:VTS_01_0.IFO" in an image.
    std::string Describe(const std::string& Name) const;

    const DiscFile* Find(const std::string& Name) const;
    // The whole file. Throws PathError naming it when it cannot be read.
    std::vector<std::uint8_t> Read(const DiscFile& File) const;

    bool IsImage() const { return Image != nullptr; }
    const std::filesystem::path& Where() const { return Location; }
    // The title sets that have an IFO or a BUP, in order.
    std::vector<int> TitleSets() const;
    // The files of a set (0: the video manager).
    SetFileList FilesOf(int Title_Set) const;
    // The names, as the folder has them, of its entries that are no file of
    // any set: a copy left beside the disc, a temporary file, a folder. Empty
    // for an image.
    const std::vector<std::string>& Strays() const { return Others; }
    // Those of them that an interrupted rewrite of an information file left:
    // ".VTS_01_0.IFO.Ab3xY9" beside VTS_01_0.IFO, as MemoryStream::SaveToFile
    // names its temporary file before it renames it over the file.
    std::vector<std::string> Leftovers() const;

private:
    std::filesystem::path Location;   // the VIDEO_TS folder or the image
    std::map<std::string, DiscFile> Files;
    std::vector<std::string> Others;
    std::shared_ptr<ImageReader> Image;
};

}  // namespace quoril_tool
