#include "DiscPaths.h"

#include <algorithm>
#include <fstream>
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

// Up to Count bytes of File from Offset; fewer where the file ends.
std::string BytesOf(const std::filesystem::path& File, std::uint64_t Offset, std::size_t Count)
{
    std::ifstream In(File, std::ios::binary);
    In.seekg(static_cast<std::streamoff>(Offset));
    std::string Bytes(Count, '\0');
    In.read(Bytes.data(), static_cast<std::streamsize>(Count));
    Bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(In.gcount(), 0)));
    return Bytes;
}

// An information file begins with its identifier; an ISO 9660 or UDF image
// has its first volume descriptor at sector 16, "CD001" or "BEA01" after its
// type byte.
bool HoldsInformationFile(const std::filesystem::path& File)
{
    const std::string Head = BytesOf(File, 0, 12);
    return Head == "DVDVIDEO-VMG" || Head == "DVDVIDEO-VTS";
}

}  // namespace

bool HoldsVob(const std::string& Argument)
{
    return Argument != "-" && BytesOf(Argument, 0, 4) == std::string("\0\0\1\xBA", 4);
}

namespace {

bool HoldsDiscImage(const std::filesystem::path& File)
{
    const std::string Descriptor = BytesOf(File, 16 * 2048 + 1, 5);
    return Descriptor == "CD001" || Descriptor == "BEA01";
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
    // Standard input can only be one information file: a disc is many.
    if (Argument == "-") return {Target::Kind::Information_File, Argument};
    const std::filesystem::path Path(Argument);
    std::error_code Error;
    const auto Status = std::filesystem::status(Path, Error);
    if (Error || !std::filesystem::exists(Status))
        throw PathError(Argument + ": no such file or folder");
    if (std::filesystem::is_directory(Status)) {
        if (const auto Folder = VideoTsFolderOf(Path)) return {Target::Kind::Folder, *Folder};
        if (UpperCase(std::filesystem::absolute(Path).lexically_normal().filename().string()) == "VIDEO_TS")
            throw PathError(Argument + ": holds no VIDEO_TS.IFO or VIDEO_TS.BUP, nor any title set's IFO or BUP");
        for (const auto& Entry : std::filesystem::directory_iterator(Path, Error))
            if (Entry.is_directory(Error) && UpperCase(Entry.path().filename().string()) == "VIDEO_TS")
                throw PathError(Argument + ": its VIDEO_TS folder holds no VIDEO_TS.IFO or VIDEO_TS.BUP, nor any title "
                                           "set's IFO or BUP");
        throw PathError(Argument + ": neither a VIDEO_TS folder nor the folder above one");
    }
    if (!std::filesystem::is_regular_file(Status)) throw PathError(Argument + ": not a file or a folder");
    // A file is known by its content: an information file under any name, an
    // image under any name; a file named like an information file that is
    // not one is judged as one.
    if (HoldsInformationFile(Path)) return {Target::Kind::Information_File, Path};
    if (HoldsDiscImage(Path)) return {Target::Kind::Image, Path};
    if (IsInformationFileName(Path)) return {Target::Kind::Information_File, Path};
    throw PathError(Argument + ": not an information file or a disc image");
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
