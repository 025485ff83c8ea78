// A DVD-Video disc as the tool reads it: the files of a VIDEO_TS folder or of
// the VIDEO_TS folder inside an ISO image, by their upper-case names, with
// their sizes and, in an image, the sectors where they lie.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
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

struct DiscFile {
    std::string Name;                            // upper case: "VTS_01_1.VOB"
    std::filesystem::path Path;                  // in a folder: the file as it is named there
    std::int64_t Size = 0;                       // bytes
    std::optional<std::uint32_t> Image_Sector;   // in an image: its first sector
};

class ImageReader;

class Disc {
public:
    // The files of a VIDEO_TS folder, their names matched without regard to
    // case. Throws PathError when one cannot be opened for reading.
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

private:
    void AddFiles(const std::function<void(const std::string&)>& Add);

    std::filesystem::path Location;   // the VIDEO_TS folder or the image
    std::map<std::string, DiscFile> Files;
    std::shared_ptr<ImageReader> Image;
};

// The names of a set's files: 0 for the video manager, 1 to 99 for a title set.
std::string IfoName(int Title_Set);
std::string BupName(int Title_Set);
std::string MenuVobName(int Title_Set);
std::string TitleVobName(int Title_Set, int Part);   // Part 1 to 9
constexpr int Last_Title_Set = 99;
constexpr int Last_Title_Vob = 9;

// The set an information file's name gives (VIDEO_TS.* 0, VTS_nn_0.* nn),
// or nothing for another name.
std::optional<int> TitleSetOfName(const std::string& File_Name);

std::string UpperCase(std::string Text);

}  // namespace quoril_tool
