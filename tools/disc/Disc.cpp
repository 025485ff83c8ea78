/*
 * Forms the file names of the video manager and of title sets 1 to 99, and builds a Disc either
 * from one folder listing or from an ISO image through ImageReader. OfFolder and OfImage fill the
 * map from upper-case disc name to DiscFile that Find, FilesOf and TitleSets then read, while
 * Others keeps the folder entries that belong to no set. Folder names are matched without regard
 * to case through UpperCase. Read loads a folder file through MemoryStream, but from an image it
 * can read only IFO and BUP files.
 */
#include "Disc.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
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

std::string SetStem(int Title_Set)
{
    if (Title_Set == 0) return "VIDEO_TS";
    char Stem[16];
    // %02d pads to two digits, so set 1 gives "VTS_01".
    std::snprintf(Stem, sizeof Stem, "VTS_%02d", Title_Set);
    return Stem;
}

std::string IfoName(int Title_Set) { return Title_Set == 0 ? "VIDEO_TS.IFO" : SetStem(Title_Set) + "_0.IFO"; }
std::string BupName(int Title_Set) { return Title_Set == 0 ? "VIDEO_TS.BUP" : SetStem(Title_Set) + "_0.BUP"; }
std::string MenuVobName(int Title_Set) { return Title_Set == 0 ? "VIDEO_TS.VOB" : SetStem(Title_Set) + "_0.VOB"; }
std::string TitleVobName(int Title_Set, int Part) { return SetStem(Title_Set) + "_" + std::to_string(Part) + ".VOB"; }

std::string SetDescription(int Title_Set)
{
    return Title_Set == 0 ? "the video manager" : "title set " + std::to_string(Title_Set);
}

namespace {

// Every name a disc gives its files, with the set each belongs to.
const std::map<std::string, int>& NamesOfSets()
{
    // Built once, on first use: three names for set 0 and twelve for each of sets 1 to 99, all
    // upper case.
    static const std::map<std::string, int> Names = [] {
        std::map<std::string, int> All;
        for (int Set = 0; Set <= Last_Title_Set; ++Set) {
            for (const std::string& Name : {IfoName(Set), BupName(Set), MenuVobName(Set)}) All[Name] = Set;
            if (Set != 0)
                for (int Part = 1; Part <= Last_Title_Vob; ++Part) All[TitleVobName(Set, Part)] = Set;
        }
        return All;
    }();
    return Names;
}

// The names of a set's files, in the order a disc lays them out.
std::vector<std::string> FileNamesOf(int Title_Set)
{
    // The IFO comes first and the BUP last, with a title set's nine title VOBs between the menu
    // VOB and the BUP.
    std::vector<std::string> Names{IfoName(Title_Set), MenuVobName(Title_Set)};
    if (Title_Set != 0)
        for (int Part = 1; Part <= Last_Title_Vob; ++Part) Names.push_back(TitleVobName(Title_Set, Part));
    Names.push_back(BupName(Title_Set));
    return Names;
}

}  // namespace

std::optional<int> SetOfFileName(const std::string& File_Name)
{
    // The lookup is on the upper-cased name, so "vts_01_1.vob" gives set 1.
    const auto Found = NamesOfSets().find(UpperCase(File_Name));
    if (Found == NamesOfSets().end()) return std::nullopt;
    return Found->second;
}

std::optional<int> TitleSetOfName(const std::string& File_Name)
{
    const std::string Name = UpperCase(File_Name);
    const std::optional<int> Set = SetOfFileName(Name);
    // Only the IFO and BUP names qualify; the name of a VOB that belongs to a set still gives
    // nothing.
    if (Set && (Name == IfoName(*Set) || Name == BupName(*Set))) return Set;
    return std::nullopt;
}

Disc Disc::OfFolder(const std::filesystem::path& Folder)
{
    Disc Result;
    Result.Location = Folder;
    std::error_code Error;
    // With an error_code, is_directory returns false instead of throwing for a missing or
    // unreadable path, so both cases end up in this one message.
    if (!std::filesystem::is_directory(Folder, Error)) throw PathError(Folder.string() + ": not a folder");

    // One listing: for each upper-case name of a disc's file, the file named
    // exactly so, else the first in name order.
    std::map<std::string, std::vector<std::string>> Candidates;
    std::vector<std::string> Entries;
    for (std::filesystem::directory_iterator Entry(Folder, Error), End; !Error && Entry != End; Entry.increment(Error))
        Entries.push_back(Entry->path().filename().string());
    if (Error) throw PathError(Folder.string() + ": cannot list it: " + Error.message());
    // Sorting first keeps each list in Candidates in name order, which is what lets Take fall back
    // to Names.front() as the first variant by name.
    std::sort(Entries.begin(), Entries.end());
    for (const std::string& Entry : Entries) {
        std::error_code Ignored;
        // A disc name that is a folder or another non-regular entry goes to Others, like any name
        // no disc uses.
        if (SetOfFileName(Entry) && std::filesystem::is_regular_file(Folder / Entry, Ignored))
            Candidates[UpperCase(Entry)].push_back(Entry);
        else
            Result.Others.push_back(Entry);
    }

    // The files of the sets that have an information file; the video manager's always.
    std::set<std::string> Taken;
    auto Take = [&](const std::string& Name) {
        const auto Found = Candidates.find(Name);
        if (Found == Candidates.end()) return;
        const std::vector<std::string>& Names = Found->second;
        // The entry spelt exactly in upper case is preferred; otherwise the first of its case
        // variants in name order is used.
        const std::string Chosen = std::find(Names.begin(), Names.end(), Name) != Names.end() ? Name : Names.front();
        const std::filesystem::path Path = Folder / Chosen;
        std::int64_t Size = -1;
        try {
            Size = discfiles::FileSize(Path);
        } catch (const std::system_error& Failure) {
            throw PathError(Failure.what());
        }
        // A negative size is taken to mean that the file could not be opened; a system_error from
        // FileSize becomes a PathError as well.
        if (Size < 0) throw PathError(Path.string() + ": cannot open it for reading");
        Result.Files[Name] = DiscFile{Name, Path, Size, std::nullopt};
        Taken.insert(Chosen);
    };
    for (int Set = 0; Set <= Last_Title_Set; ++Set) {
        // A title set is taken only when its IFO or BUP exists in some spelling; its VOBs alone do
        // not create it. Set 0 is always taken.
        if (Set != 0 && !Candidates.contains(IfoName(Set)) && !Candidates.contains(BupName(Set))) continue;
        for (const std::string& Name : FileNamesOf(Set)) Take(Name);
    }
    // Case variants that were not chosen, and the files of skipped sets, end up in Others, which
    // is then sorted by name.
    for (const auto& [Name, Names] : Candidates)
        for (const std::string& Entry : Names)
            if (!Taken.contains(Entry)) Result.Others.push_back(Entry);
    std::sort(Result.Others.begin(), Result.Others.end());
    return Result;
}

Disc Disc::OfImage(const std::filesystem::path& Image)
{
    Disc Result;
    Result.Location = Image;
    Result.Image = std::make_shared<ImageReader>(Image);
    auto Take = [&](const std::string& Name) {
        if (const auto Placed = Result.Image->Locate(Name))
            Result.Files[Name] = DiscFile{Name, {}, Placed->Size, Placed->Sector};
    };
    for (int Set = 0; Set <= Last_Title_Set; ++Set) {
        // The information files are located before the check below so that it can see them; a
        // title set with neither has its VOBs skipped.
        Take(IfoName(Set));
        Take(BupName(Set));
        if (Set != 0 && !Result.Find(IfoName(Set)) && !Result.Find(BupName(Set))) continue;
        for (const std::string& Name : FileNamesOf(Set)) Take(Name);
    }
    // Unlike a folder, an image must contain the video manager's IFO or its BUP.
    if (!Result.Find(IfoName(0)) && !Result.Find(BupName(0)))
        throw PathError(Image.string() + ": the image has no /VIDEO_TS/VIDEO_TS.IFO or .BUP");
    return Result;
}

std::string Disc::Describe(const std::string& Name) const
{
    // In an image the name follows the image path after ':'. In a folder, the spelling the file
    // actually has is used when it was found.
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
        // From an image only information files can be read. The name gives the set and the choice
        // of IFO or BUP, and Size is the byte count asked of libdvdread.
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

std::vector<std::string> Disc::Leftovers() const
{
    // "." + the file's name + "." + six letters or digits.
    std::vector<std::string> Found;
    for (const std::string& Name : Others) {
        if (Name.size() < 9 || Name[0] != '.') continue;
        // The suffix is a dot and six characters, so Dot is the index of that dot: in
        // ".VTS_01_0.IFO.Ab3xY9" (20 characters) Dot is 13, and the 12 characters from index 1 are
        // "VTS_01_0.IFO".
        const std::size_t Dot = Name.size() - 7;
        // TitleSetOfName upper-cases the middle part, so a lower-case copy also counts, but only
        // IFO and BUP names do.
        if (Name[Dot] != '.' || !TitleSetOfName(Name.substr(1, Dot - 1))) continue;
        if (std::all_of(Name.begin() + Dot + 1, Name.end(), [](unsigned char C) { return std::isalnum(C); }))
            Found.push_back(Name);
    }
    return Found;
}

SetFileList Disc::FilesOf(int Title_Set) const
{
    SetFileList List;
    List.Title_Set = Title_Set;
    List.Ifo = Find(IfoName(Title_Set));
    List.Bup = Find(BupName(Title_Set));
    List.Menu_Vob = Find(MenuVobName(Title_Set));
    // The video manager has no title VOBs.
    if (Title_Set == 0) return List;
    std::vector<std::string> Absent;
    // Absent names wait in Absent and move into Missing_Title_Vobs only when a later VOB is found,
    // so names after the last present VOB are never listed: with parts 1 and 3 present, only
    // VTS_nn_2.VOB is missing.
    for (int Part = 1; Part <= Last_Title_Vob; ++Part) {
        const std::string Name = TitleVobName(Title_Set, Part);
        if (const DiscFile* Vob = Find(Name)) {
            List.Missing_Title_Vobs.insert(List.Missing_Title_Vobs.end(), Absent.begin(), Absent.end());
            Absent.clear();
            List.Title_Vobs.push_back(Vob);
        } else {
            Absent.push_back(Name);
        }
    }
    return List;
}

}  // namespace quoril_tool
