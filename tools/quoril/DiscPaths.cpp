#include "DiscPaths.h"

#include <system_error>

#include "Disc.h"

namespace quoril_tool {

namespace {

bool HoldsInformationFiles(const std::filesystem::path& Folder)
{
    std::error_code Error;
    for (const auto& Entry : std::filesystem::directory_iterator(Folder, Error))
        if (TitleSetOfName(Entry.path().filename().string())) return true;
    return false;
}

bool IsInformationFileName(const std::filesystem::path& File)
{
    const std::string Extension = UpperCase(File.extension().string());
    return Extension == ".IFO" || Extension == ".BUP";
}

}  // namespace

std::optional<std::filesystem::path> VideoTsFolderOf(const std::filesystem::path& Folder)
{
    if (HoldsInformationFiles(Folder)) return Folder;
    std::error_code Error;
    for (const auto& Entry : std::filesystem::directory_iterator(Folder, Error))
        if (Entry.is_directory(Error) && UpperCase(Entry.path().filename().string()) == "VIDEO_TS" &&
            HoldsInformationFiles(Entry.path()))
            return Entry.path();
    return std::nullopt;
}

Target ResolvePath(const std::string& Argument)
{
    const std::filesystem::path Path(Argument);
    std::error_code Error;
    const auto Status = std::filesystem::status(Path, Error);
    if (Error || !std::filesystem::exists(Status))
        throw PathError(Argument + ": no such file or folder");
    if (std::filesystem::is_directory(Status)) {
        if (const auto Folder = VideoTsFolderOf(Path)) return {Target::Kind::Folder, *Folder};
        throw PathError(Argument + ": neither a VIDEO_TS folder nor the folder above one");
    }
    if (!std::filesystem::is_regular_file(Status)) throw PathError(Argument + ": not a file or a folder");
    if (IsInformationFileName(Path)) return {Target::Kind::Information_File, Path};
    return {Target::Kind::Image, Path};
}

Disc OpenFolderToWrite(const std::string& Argument, const std::string& Command)
{
    const Target Where = ResolvePath(Argument);
    if (Where.What != Target::Kind::Folder)
        throw PathError(Argument + ": " + Command + " a VIDEO_TS folder (or the folder above one); an image or a "
                                                  "single file cannot be written in place");
    return Disc::OfFolder(Where.Path);
}

}  // namespace quoril_tool
