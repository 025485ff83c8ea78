#include "DiscModel.h"

#include "DiscFiles.h"
#include "MemoryStream.h"

namespace quoril_tool {

bool InformationCopy::Sound() const
{
    return Record && AllTablesSound(*Record) && InformationSizeFault(*Record, std::ssize(Bytes)).empty();
}

namespace {

InformationCopy ReadCopy(const Disc& Disc, const std::string& Name, int Title_Set)
{
    InformationCopy Copy;
    Copy.Name = Name;
    Copy.File = Disc.Find(Name);
    if (!Copy.File) return Copy;
    try {
        Copy.Bytes = Disc.Read(*Copy.File);
        IfoRecord Record = LoadIfo(Copy.Bytes);
        const bool Manager = std::holds_alternative<VMG>(Record);
        if (Manager != (Title_Set == 0))
            throw IfoRefused(std::string("a ") + (Manager ? "video manager" : "title set") +
                             ", not a " + (Title_Set == 0 ? "video manager" : "title set"));
        Copy.Record = std::move(Record);
    } catch (const std::runtime_error& Error) {
        Copy.Refusal = Error.what();
    }
    return Copy;
}

}  // namespace

SetFiles FilesOfSet(const Disc& Disc, int Title_Set, const IfoRecord& Record, std::int64_t Ifo_Bytes)
{
    SetFiles Files;
    Files.Title_Set = Title_Set;
    Files.Ifo_Sectors = IfoSectorsOf(Record, Ifo_Bytes);
    if (const DiscFile* Bup = Disc.Find(BupName(Title_Set))) Files.Bup_Sectors = discfiles::SectorsTaken(Bup->Size);
    if (const DiscFile* Menu = Disc.Find(MenuVobName(Title_Set)); Menu && Menu->Size > 0) {
        Files.Has_Menu_Vob = true;
        Files.Menu_Vob_Sectors = discfiles::SectorsTaken(Menu->Size);
    }
    if (Title_Set != 0)
        for (int Part = 1; Part <= Last_Title_Vob; ++Part) {
            const DiscFile* Vob = Disc.Find(TitleVobName(Title_Set, Part));
            if (!Vob) break;
            Files.Title_Vob_Sectors.push_back(discfiles::SectorsTaken(Vob->Size));
        }
    return Files;
}

void UseCopy(const Disc& Disc, SetModel& Set, const InformationCopy& Source)
{
    Set.Record = Source.Record;
    Set.Files = FilesOfSet(Disc, Set.Title_Set, *Source.Record, std::ssize(Source.Bytes));
}

SetModel ReadSet(const Disc& Disc, int Title_Set)
{
    SetModel Set;
    Set.Title_Set = Title_Set;
    Set.Ifo = ReadCopy(Disc, IfoName(Title_Set), Title_Set);
    Set.Bup = ReadCopy(Disc, BupName(Title_Set), Title_Set);
    if (Set.Ifo.Record)
        UseCopy(Disc, Set, Set.Ifo);
    else if (Set.Bup.Record)
        UseCopy(Disc, Set, Set.Bup);
    return Set;
}

std::filesystem::path IfoPathOf(const Disc& Disc, const SetModel& Set)
{
    if (Set.Ifo.File) return Set.Ifo.File->Path;
    if (Set.Bup.File) {
        std::filesystem::path Path = Set.Bup.File->Path;
        const std::string Extension = Path.extension().string();
        return Path.replace_extension(Extension == UpperCase(Extension) ? ".IFO" : ".ifo");
    }
    return Disc.Where() / Set.Ifo.Name;
}

std::vector<std::filesystem::path> FilesToWrite(const Disc& Disc, const SetModel& Set,
                                                const std::vector<std::uint8_t>& Bytes)
{
    const std::filesystem::path Ifo = IfoPathOf(Disc, Set);
    std::vector<std::filesystem::path> Paths;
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
    return Paths;
}

std::vector<std::uint8_t> LaidOutFile(const SetModel& Set)
{
    return MakeIfo(*Set.Record, static_cast<std::uint32_t>(Set.Files.Ifo_Sectors));
}

std::vector<SetModel> ReadSets(const Disc& Disc)
{
    std::vector<SetModel> Sets;
    Sets.push_back(ReadSet(Disc, 0));
    for (int Title_Set : Disc.TitleSets()) Sets.push_back(ReadSet(Disc, Title_Set));
    return Sets;
}

}  // namespace quoril_tool
