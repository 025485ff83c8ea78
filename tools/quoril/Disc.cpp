#include "Disc.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <system_error>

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
    if (Name == "VIDEO_TS.IFO" || Name == "VIDEO_TS.BUP") return 0;
    for (int Set = 1; Set <= Last_Title_Set; ++Set)
        if (Name == IfoName(Set) || Name == BupName(Set)) return Set;
    return std::nullopt;
}

Disc Disc::OfFolder(const std::filesystem::path& Folder)
{
    Disc Result;
    Result.Location = Folder;
    std::error_code Error;
    std::filesystem::directory_iterator Entries(Folder, Error);
    if (Error) throw PathError(Folder.string() + ": cannot list the folder: " + Error.message());
    for (const auto& Entry : Entries) {
        if (!Entry.is_regular_file(Error)) continue;
        DiscFile File;
        File.Name = UpperCase(Entry.path().filename().string());
        File.Path = Entry.path();
        const auto Size = Entry.file_size(Error);
        if (Error) throw PathError(Entry.path().string() + ": cannot read its size: " + Error.message());
        File.Size = static_cast<std::int64_t>(Size);
        // Two names that differ only in case: the first in name order counts.
        auto [Place, Added] = Result.Files.try_emplace(File.Name, File);
        if (!Added && File.Path.filename() < Place->second.Path.filename()) Place->second = File;
    }
    return Result;
}

Disc Disc::OfImage(const std::filesystem::path& Image)
{
    Disc Result;
    Result.Location = Image;
    Result.Image = std::make_shared<ImageReader>(Image);
    auto Add = [&](const std::string& Name) {
        if (const auto Placed = Result.Image->Locate(Name))
            Result.Files[Name] = DiscFile{Name, {}, Placed->Size, Placed->Sector};
    };
    for (int Set = 0; Set <= Last_Title_Set; ++Set) {
        Add(IfoName(Set));
        Add(BupName(Set));
        if (Set != 0 && !Result.Find(IfoName(Set)) && !Result.Find(BupName(Set))) continue;
        Add(MenuVobName(Set));
        if (Set != 0)
            for (int Part = 1; Part <= Last_Title_Vob; ++Part) Add(TitleVobName(Set, Part));
    }
    if (!Result.Find(IfoName(0)) && !Result.Find(BupName(0)))
        throw PathError(Image.string() + ": the image has no /VIDEO_TS/VIDEO_TS.IFO or .BUP");
    return Result;
}

std::string Disc::Describe(const std::string& Name) const
{
    if (IsImage()) return Location.string() + ":" + Name;
    if (const DiscFile* File = Find(Name)) return File->Path.string();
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
