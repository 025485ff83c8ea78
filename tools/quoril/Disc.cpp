/*
 * Finds the files of a DVD-Video disc, in a folder or an ISO image, under upper-case names, and
 * reads them. OfFolder and OfImage both walk the same fixed list of candidate names through
 * AddFiles, each with its own lookup, and record what exists in Files. Find, Describe, Read and
 * TitleSets then answer from that map.
 */
#include "Disc.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <system_error>

#include "DiscFiles.h"
#include "DiscImage.h"
#include "MemoryStream.h"

namespace quoril_tool {

std::string UpperCase(std::string Text)
{
    std::transform(Text.begin(), Text.end(), Text.begin(),
                   [](unsigned char C) { return static_cast<char>(std::toupper(C)); });
    return Text;
}

namespace {
std::string SetPrefix(int Title_Set)
{
    char Prefix[16];
    // Set 1 gives "VTS_01_", so IfoName(1) is "VTS_01_0.IFO".
    std::snprintf(Prefix, sizeof Prefix, "VTS_%02d_", Title_Set);
    return Prefix;
}
}  // namespace

std::string IfoName(int Title_Set) { return Title_Set == 0 ? "VIDEO_TS.IFO" : SetPrefix(Title_Set) + "0.IFO"; }
std::string BupName(int Title_Set) { return Title_Set == 0 ? "VIDEO_TS.BUP" : SetPrefix(Title_Set) + "0.BUP"; }
std::string MenuVobName(int Title_Set) { return Title_Set == 0 ? "VIDEO_TS.VOB" : SetPrefix(Title_Set) + "0.VOB"; }
std::string TitleVobName(int Title_Set, int Part) { return SetPrefix(Title_Set) + std::to_string(Part) + ".VOB"; }

std::optional<int> TitleSetOfName(const std::string& File_Name)
{
    const std::string Name = UpperCase(File_Name);
    // The name is upper-cased first, so "vts_03_0.bup" gives 3.
    if (Name == "VIDEO_TS.IFO" || Name == "VIDEO_TS.BUP") return 0;
    for (int Set = 1; Set <= Last_Title_Set; ++Set)
        if (Name == IfoName(Set) || Name == BupName(Set)) return Set;
    return std::nullopt;
}

// Adds the files of a disc that Add finds: the video manager's, then those of
// each title set that has an IFO or a BUP.
void Disc::AddFiles(const std::function<void(const std::string&)>& Add)
{
    for (int Set = 0; Set <= Last_Title_Set; ++Set) {
        Add(IfoName(Set));
        Add(BupName(Set));
        // Find sees the names Add has just recorded, so a title set with neither IFO nor BUP gets
        // no VOBs looked for. The video manager's menu VOB is tried in every case.
        if (Set != 0 && !Find(IfoName(Set)) && !Find(BupName(Set))) continue;
        Add(MenuVobName(Set));
        if (Set != 0)
            for (int Part = 1; Part <= Last_Title_Vob; ++Part) Add(TitleVobName(Set, Part));
    }
}

Disc Disc::OfFolder(const std::filesystem::path& Folder)
{
    Disc Result;
    Result.Location = Folder;
    std::error_code Error;
    // An error while checking counts as not a folder.
    if (!std::filesystem::is_directory(Folder, Error)) throw PathError(Folder.string() + ": not a folder");
    Result.AddFiles([&](const std::string& Name) {
        const std::filesystem::path Found = discfiles::FindFileIgnoringCase(Folder / Name);
        if (Found.empty()) return;
        std::int64_t Size = -1;
        try {
            Size = discfiles::FileSize(Found);
        } catch (const std::system_error& Failure) {
            throw PathError(Failure.what());
        }
        // A size below zero is taken as a file that cannot be opened.
        if (Size < 0) throw PathError(Found.string() + ": cannot open it for reading");
        Result.Files[Name] = DiscFile{Name, Found, Size, std::nullopt};
    });
    return Result;
}

Disc Disc::OfImage(const std::filesystem::path& Image)
{
    Disc Result;
    Result.Location = Image;
    Result.Image = std::make_shared<ImageReader>(Image);
    Result.AddFiles([&](const std::string& Name) {
        if (const auto Placed = Result.Image->Locate(Name))
            Result.Files[Name] = DiscFile{Name, {}, Placed->Size, Placed->Sector};
    });
    // An image counts as a disc only when it holds the video manager's IFO or BUP.
    if (!Result.Find(IfoName(0)) && !Result.Find(BupName(0)))
        throw PathError(Image.string() + ": the image has no /VIDEO_TS/VIDEO_TS.IFO or .BUP");
    return Result;
}

std::string Disc::Describe(const std::string& Name) const
{
    if (IsImage()) return Location.string() + ":" + Name;
    if (const DiscFile* File = Find(Name)) return File->Path.string();
    // A name not found still gets a path under the folder.
    return (Location / Name).string();
}

const DiscFile* Disc::Find(const std::string& Name) const
{
    const auto Found = Files.find(Name);
    return Found == Files.end() ? nullptr : &Found->second;
}

std::vector<std::uint8_t> Disc::Read(const DiscFile& File) const
{
    if (IsImage()) {
        const std::optional<int> Set = TitleSetOfName(File.Name);
        if (!Set) throw PathError(Describe(File.Name) + ": not an information file");
        // The set, and whether the file is the BUP, come from the name, because the image reader
        // reads information files by set.
        return Image->ReadInformationFile(*Set, File.Name == BupName(*Set), File.Size);
    }
    MemoryStream Stream;
    try {
        Stream.LoadFromFile(File.Path);
    } catch (const std::exception& Error) {
        throw PathError(Error.what());
    }
    return Stream.Bytes();
}

std::vector<int> Disc::TitleSets() const
{
    std::vector<int> Sets;
    for (int Set = 1; Set <= Last_Title_Set; ++Set)
        if (Find(IfoName(Set)) || Find(BupName(Set))) Sets.push_back(Set);
    return Sets;
}

}  // namespace quoril_tool
