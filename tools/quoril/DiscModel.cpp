/*
 * Reads the video manager and each title set of a disc into SetModels, each with its IFO and BUP
 * copies, and writes a set back. ReadSet takes the record from the IFO when it loads, else from
 * the BUP, together with the sector sizes of the set's files. A copy that cannot be read or
 * parsed, or is of the wrong kind, holds a refusal and its rule instead of a record. SaveSet
 * writes only the copies that are missing or whose bytes differ.
 */
#include "DiscModel.h"

#include "DiscFiles.h"
#include "MemoryStream.h"

namespace quoril_tool {

namespace {

InformationCopy ReadCopy(const Disc& Disc, const DiscFile* File, const std::string& Name, int Title_Set)
{
    InformationCopy Copy;
    Copy.Name = Name;
    Copy.File = File;
    // A missing file gives a copy with neither a record nor a refusal.
    if (!Copy.File) return Copy;
    try {
        Copy.Bytes = Disc.Read(*Copy.File);
    } catch (const PathError& Error) {
        Copy.Refusal_Rule = &RuleNamed("file.unreadable");
        Copy.Refusal = Error.what();
        return Copy;
    }
    try {
        IfoRecord Record = LoadIfo(Copy.Bytes);
        const bool Manager = std::holds_alternative<VMG>(Record);
        // A video manager read from a title set's name, or a title set read from VIDEO_TS's name,
        // is refused as the wrong kind.
        if (Manager != (Title_Set == 0)) {
            Copy.Refusal_Rule = &RuleNamed("file.kind");
            Copy.Refusal = std::string("a ") + (Manager ? "video manager" : "title set") + ", not a " +
                           (Title_Set == 0 ? "video manager" : "title set");
            return Copy;
        }
        Copy.Record = std::move(Record);
    } catch (const IfoRefused& Error) {
        Copy.Refusal_Rule = Error.Broken;
        Copy.Refusal = Error.what();
    }
    return Copy;
}

}  // namespace

SetSizes SizesOf(const SetFileList& Files, const IfoRecord& Record, std::int64_t Ifo_Bytes)
{
    SetSizes Sizes;
    Sizes.Title_Set = Files.Title_Set;
    Sizes.Ifo_Sectors = IfoSectorsOf(Record, Ifo_Bytes);
    if (Files.Bup) Sizes.Bup_Sectors = discfiles::SectorsTaken(Files.Bup->Size);
    // An empty menu VOB counts as none.
    if (Files.Menu_Vob && Files.Menu_Vob->Size > 0) {
        Sizes.Has_Menu_Vob = true;
        Sizes.Menu_Vob_Sectors = discfiles::SectorsTaken(Files.Menu_Vob->Size);
    }
    for (const DiscFile* Vob : Files.Title_Vobs) Sizes.Title_Vob_Sectors.push_back(discfiles::SectorsTaken(Vob->Size));
    return Sizes;
}

void UseCopy(SetModel& Set, const InformationCopy& Source)
{
    Set.Record = Source.Record;
    // Source must hold a record; the IFO's sector count comes from the record and the copy's byte
    // count.
    Set.Sizes = SizesOf(Set.Files, *Source.Record, std::ssize(Source.Bytes));
}

const InformationCopy& OtherCopy(const SetModel& Set, const InformationCopy& Copy)
{
    // Compared by address, so Copy must be one of Set's own two members.
    return &Copy == &Set.Ifo ? Set.Bup : Set.Ifo;
}

SetModel ReadSet(const Disc& Disc, int Title_Set)
{
    SetModel Set;
    Set.Title_Set = Title_Set;
    Set.Files = Disc.FilesOf(Title_Set);
    Set.Ifo = ReadCopy(Disc, Set.Files.Ifo, IfoName(Title_Set), Title_Set);
    Set.Bup = ReadCopy(Disc, Set.Files.Bup, BupName(Title_Set), Title_Set);
    if (Set.Ifo.Record)
        UseCopy(Set, Set.Ifo);
    else if (Set.Bup.Record)
        UseCopy(Set, Set.Bup);
    return Set;
}

std::filesystem::path IfoPathOf(const Disc& Disc, const SetModel& Set)
{
    if (Set.Ifo.File) return Set.Ifo.File->Path;
    if (Set.Bup.File) {
        std::filesystem::path Path = Set.Bup.File->Path;
        const std::string Extension = Path.extension().string();
        // A set with only a BUP gets its IFO beside it, with the extension in the BUP's case:
        // "vts_01_0.bup" gives "vts_01_0.ifo".
        return Path.replace_extension(Extension == UpperCase(Extension) ? ".IFO" : ".ifo");
    }
    return Disc.Where() / Set.Ifo.Name;
}

std::vector<std::filesystem::path> FilesToWrite(const Disc& Disc, const SetModel& Set,
                                                const std::vector<std::uint8_t>& Bytes)
{
    const std::filesystem::path Ifo = IfoPathOf(Disc, Set);
    std::vector<std::filesystem::path> Paths;
    // A copy that is missing or whose bytes differ from Bytes is written, so an unchanged set
    // writes nothing.
    if (!Set.Ifo.File || Set.Ifo.Bytes != Bytes) Paths.push_back(Ifo);
    if (!Set.Bup.File || Set.Bup.Bytes != Bytes) Paths.push_back(discfiles::BackupFileName(Ifo));
    return Paths;
}

std::vector<std::filesystem::path> SaveSet(const Disc& Disc, const SetModel& Set,
                                           const std::vector<std::uint8_t>& Bytes)
{
    const std::vector<std::filesystem::path> Paths = FilesToWrite(Disc, Set, Bytes);
    const MemoryStream Stream(Bytes);
    for (const std::filesystem::path& Path : Paths) Stream.SaveToFile(Path);
    // Syncs the folder of the first written path, or the working folder when that path has no
    // folder part.
    if (!Paths.empty()) discfiles::SyncFolder(Paths.front().has_parent_path() ? Paths.front().parent_path() : ".");
    return Paths;
}

std::vector<std::uint8_t> LaidOutFile(const SetModel& Set)
{
    return MakeIfo(*Set.Record, static_cast<std::uint32_t>(Set.Sizes.Ifo_Sectors));
}

std::vector<SetModel> ReadSets(const Disc& Disc)
{
    std::vector<SetModel> Sets;
    Sets.push_back(ReadSet(Disc, 0));
    for (int Title_Set : Disc.TitleSets()) Sets.push_back(ReadSet(Disc, Title_Set));
    return Sets;
}

}  // namespace quoril_tool
