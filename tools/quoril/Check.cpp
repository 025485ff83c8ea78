// quoril check: everything that is wrong with a disc, one line each.
#include <algorithm>

#include "Commands.h"
#include "DiscModel.h"
#include "DiscPaths.h"
#include "FolderLayout.h"
#include "MemoryStream.h"

namespace quoril_tool {

namespace {

struct Report {
    std::ostream& Out;
    int Faults = 0;
    void Fault(const std::string& Line)
    {
        Out << Line << '\n';
        ++Faults;
    }
};

void ReportDamagedTables(Report& Report, const std::string& Name, const IfoRecord& Record)
{
    const std::vector<TableFacts> Tables = std::visit([](const auto& R) { return TablesOf(R); }, Record);
    for (const TableFacts& Table : Tables)
        if (Table.Start_Sector != 0 && !Table.OK)
            Report.Fault(Name + ": " + Table.Name + " at sector " + std::to_string(Table.Start_Sector) +
                         " is damaged: it does not end where its Last_Byte says");
}

void CheckCopy(Report& Report, const Disc& Disc, const InformationCopy& Copy)
{
    const std::string Name = Disc.Describe(Copy.Name);
    if (!Copy.File) {
        Report.Fault(Name + ": missing");
        return;
    }
    if (!Copy.Record) {
        Report.Fault(Name + ": " + Copy.Refusal);
        return;
    }
    ReportDamagedTables(Report, Name, *Copy.Record);
    if (const std::string Fault = InformationSizeFault(*Copy.Record, std::ssize(Copy.Bytes)); !Fault.empty())
        Report.Fault(Name + ": " + Fault);
}

void CheckBackupMatches(Report& Report, const Disc& Disc, const SetModel& Set)
{
    if (!Set.Ifo.File || !Set.Bup.File || Set.Ifo.Bytes.empty() || Set.Ifo.Bytes == Set.Bup.Bytes) return;
    const auto Mismatch = std::mismatch(Set.Ifo.Bytes.begin(), Set.Ifo.Bytes.end(), Set.Bup.Bytes.begin(),
                                        Set.Bup.Bytes.end());
    const auto At = Mismatch.first - Set.Ifo.Bytes.begin();
    std::string Where = Set.Ifo.Bytes.size() != Set.Bup.Bytes.size()
                            ? std::to_string(Set.Bup.Bytes.size()) + " bytes against the IFO's " +
                                  std::to_string(Set.Ifo.Bytes.size())
                            : "first at byte " + std::to_string(At);
    Report.Fault(Disc.Describe(Set.Bup.Name) + ": differs from " + Set.Ifo.Name + " (" + Where + ")");
}

void CheckSetLayout(Report& Report, const Disc& Disc, const SetModel& Set)
{
    if (!Set.Record) return;
    const std::string Source = Set.Ifo.Record ? Set.Ifo.Name : Set.Bup.Name;
    for (const std::string& Fault : PlacementFaults(Set.Files, PlacementOf(*Set.Record)))
        Report.Fault(Disc.Describe(Source) + ": invalid layout: " + Fault);
}

void CheckChain(Report& Report, const Disc& Disc, const std::vector<SetModel>& Sets)
{
    if (Sets.empty() || !Sets[0].Record) return;
    const std::string Source = Sets[0].Ifo.Record ? Sets[0].Ifo.Name : Sets[0].Bup.Name;
    for (const std::string& Fault : ChainFaults(Sets)) Report.Fault(Disc.Describe(Source) + ": " + Fault);
}

// In an image, every file must lie where the headers place it.
void CheckImagePlacement(Report& Report, const Disc& Disc, const std::vector<SetModel>& Sets)
{
    const DiscFile* Manager = Disc.Find(IfoName(0));
    if (!Manager || !Manager->Image_Sector) return;
    const std::int64_t Origin = *Manager->Image_Sector;
    const std::vector<std::int64_t> Starts = ChainStarts(Sets);
    auto Expect = [&](const std::string& Name, std::int64_t Sector, const std::string& Why) {
        const DiscFile* File = Disc.Find(Name);
        if (!File || !File->Image_Sector || *File->Image_Sector == Sector) return;
        Report.Fault(Disc.Describe(Name) + ": lies at sector " + std::to_string(*File->Image_Sector) +
                     " of the image, but " + Why + " places it at sector " + std::to_string(Sector));
    };
    for (std::size_t I = 0; I < Sets.size(); ++I) {
        const SetModel& Set = Sets[I];
        if (!Set.Record || Starts[I] < 0) continue;
        const std::int64_t Base = Origin + Starts[I];
        const SetPlacement Placement = PlacementOf(*Set.Record);
        Expect(IfoName(Set.Title_Set), Base, Set.Title_Set == 0 ? "the image" : "the chain of sets");
        if (Set.Files.Has_Menu_Vob)
            Expect(MenuVobName(Set.Title_Set), Base + Placement.Start_Sector_of_Menu_VOBS,
                   "Start_Sector_of_Menu_VOBS " + std::to_string(Placement.Start_Sector_of_Menu_VOBS));
        std::int64_t Vob = Base + Placement.Start_Sector_of_Title_VOBS;
        for (std::size_t Part = 0; Set.Title_Set != 0 && Part < Set.Files.Title_Vob_Sectors.size(); ++Part) {
            Expect(TitleVobName(Set.Title_Set, static_cast<int>(Part) + 1), Vob,
                   "Start_Sector_of_Title_VOBS " + std::to_string(Placement.Start_Sector_of_Title_VOBS));
            Vob += Set.Files.Title_Vob_Sectors[Part];
        }
        Expect(BupName(Set.Title_Set), Base + Placement.Last_Sector + 1 - Set.Files.Ifo_Sectors,
               (Set.Title_Set == 0 ? "Last_Sector_of_VMG " : "Last_Sector_of_VTS ") +
                   std::to_string(Placement.Last_Sector));
    }
}

void CheckSet(Report& Report, const Disc& Disc, const SetModel& Set)
{
    CheckCopy(Report, Disc, Set.Ifo);
    CheckCopy(Report, Disc, Set.Bup);
    CheckBackupMatches(Report, Disc, Set);
    CheckSetLayout(Report, Disc, Set);
}

void CheckDisc(Report& Report, const Disc& Disc)
{
    const std::vector<SetModel> Sets = ReadSets(Disc);
    for (const SetModel& Set : Sets) CheckSet(Report, Disc, Set);
    CheckChain(Report, Disc, Sets);
    if (Disc.IsImage()) CheckImagePlacement(Report, Disc, Sets);
}

// A file whose name is none of a disc's: the file by itself.
void CheckLoneFile(Report& Report, const std::filesystem::path& File)
{
    MemoryStream Stream;
    try {
        Stream.LoadFromFile(File);
    } catch (const std::exception& Error) {
        throw PathError(Error.what());
    }
    try {
        const IfoRecord Record = LoadIfo(Stream.Bytes());
        ReportDamagedTables(Report, File.string(), Record);
        if (const std::string Fault = InformationSizeFault(Record, Stream.Size()); !Fault.empty())
            Report.Fault(File.string() + ": " + Fault);
    } catch (const IfoRefused& Error) {
        Report.Fault(File.string() + ": " + Error.what());
    }
}

// One information file of a disc: the file, its other copy and the layout of
// its set.
void CheckInformationFile(Report& Report, const std::filesystem::path& File)
{
    const std::optional<int> Title_Set = TitleSetOfName(File.filename().string());
    if (!Title_Set) {
        CheckLoneFile(Report, File);
        return;
    }
    const Disc Folder = Disc::OfFolder(File.has_parent_path() ? File.parent_path() : ".");
    CheckSet(Report, Folder, ReadSet(Folder, *Title_Set));
}

}  // namespace

int CheckCommand(const std::vector<std::string>& Paths, std::ostream& Out, std::ostream& Err)
{
    Report Report{Out};
    bool Unreadable = false;
    for (const std::string& Path : Paths) {
        try {
            const Target Where = ResolvePath(Path);
            switch (Where.What) {
            case Target::Kind::Information_File: CheckInformationFile(Report, Where.Path); break;
            case Target::Kind::Folder: CheckDisc(Report, Disc::OfFolder(Where.Path)); break;
            case Target::Kind::Image: CheckDisc(Report, Disc::OfImage(Where.Path)); break;
            }
        } catch (const PathError& Error) {
            Err << "quoril check: " << Error.what() << '\n';
            Unreadable = true;
        }
    }
    if (Unreadable) return Exit_Usage;
    return Report.Faults == 0 ? Exit_Clean : Exit_Reported;
}

}  // namespace quoril_tool
