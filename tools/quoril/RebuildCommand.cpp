// quoril rebuild: recomputes every address that the information files hold
// about their VOBs (VOBU address maps, cell address tables, the cells' sectors
// in every program chain, the time maps) from the VOBs' navigation packs, then
// lays the folder out as fix does and writes each changed set, IFO then BUP.
// A set that cannot be rebuilt is refused with the reason and not written;
// the other sets are still rebuilt.
#include <unistd.h>

#include <algorithm>
#include <ostream>

#include "Commands.h"
#include "DiscModel.h"
#include "DiscPaths.h"
#include "FolderLayout.h"
#include "Rebuild.h"
#include "RebuildError.h"
#include "SetWriter.h"
#include "ReportText.h"

namespace quoril_tool {

namespace {

// A progress line on the terminal, rewritten in place while the VOBs are read.
class ProgressLine {
public:
    ProgressLine(std::ostream& Err, std::string Set) : Err(Err), Set(std::move(Set)), Shown(::isatty(STDERR_FILENO) == 1) {}
    ~ProgressLine()
    {
        if (Shown && Percent >= 0) Err << "\r\033[K" << std::flush;
    }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    rebuild::Progress Callback()
    {
        if (!Shown) return {};
        return [this](std::uint64_t Done, std::uint64_t Total) {
            const int Now = Total == 0 ? 100 : static_cast<int>(Done * 100 / Total);
            if (Now == Percent) return;
            Percent = Now;
            Err << "\r" << Set << ": reading the VOBs " << Now << "% (" << Done / (1024 * 1024) << " of "
                << Total / (1024 * 1024) << " MiB)" << std::flush;
        };
    }

private:
    std::ostream& Err;
    std::string Set;
    bool Shown;
    int Percent = -1;
};

bool Selected(const std::vector<int>& Sets, int Title_Set)
{
    return Sets.empty() || std::find(Sets.begin(), Sets.end(), Title_Set) != Sets.end();
}

// The IFO's bytes once rebuilt: as the writer lays the record out, or the
// size of its file when an authoring tool padded that file.
std::int64_t RebuiltIfoBytes(const IfoRecord& Before, const IfoRecord& After, std::int64_t File_Bytes)
{
    const std::int64_t Laid_Out = std::ssize(MakeIfo(After));
    const std::int64_t Extent = (std::int64_t{LastSectorOfInformation(Before)} + 1) * Sector_Size;
    return File_Bytes > Extent ? std::max(File_Bytes, Laid_Out) : Laid_Out;
}

void SetLastSectorOfInformation(IfoRecord& Record, std::int64_t Bytes)
{
    const auto Last = static_cast<std::uint32_t>(Bytes / Sector_Size - 1);
    if (VMG* Manager = std::get_if<VMG>(&Record))
        Manager->Last_Sector_of_VMGI = Last;
    else
        std::get<VTS>(Record).Last_Sector_of_VTSI = Last;
}

rebuild::SetReport RebuildRecord(const std::filesystem::path& Folder, int Title_Set, IfoRecord& Record,
                                 const rebuild::Progress& Report)
{
    if (VMG* Manager = std::get_if<VMG>(&Record)) return rebuild::RebuildVMGInFolder(Folder, *Manager, Report);
    return rebuild::RebuildVTSInFolder(Folder, Title_Set, std::get<VTS>(Record), Report);
}

}  // namespace

int RebuildCommand(const std::string& Folder, const RebuildOptions& Options, std::ostream& Out, std::ostream& Err)
{
    std::optional<Disc> Disc;
    try {
        const Target Where = ResolvePath(Folder);
        if (Where.What != Target::Kind::Folder)
            throw PathError(Folder + ": rebuild works on a VIDEO_TS folder (or the folder above one)");
        Disc = Disc::OfFolder(Where.Path);
    } catch (const std::exception& Error) {
        Err << "quoril rebuild: " << Error.what() << '\n';
        return Exit_Usage;
    }
    std::vector<SetModel> Sets = ReadSets(*Disc);
    for (int Wanted : Options.Sets)
        if (std::none_of(Sets.begin(), Sets.end(), [&](const SetModel& Set) { return Set.Title_Set == Wanted; })) {
            Err << "quoril rebuild: " << Disc->Where().string() << ": has no "
                << (Wanted == 0 ? std::string("video manager") : "title set " + std::to_string(Wanted)) << '\n';
            return Exit_Usage;
        }

    int Status = Exit_Clean;
    std::vector<bool> Refused(Sets.size(), false);
    for (std::size_t I = 0; I < Sets.size(); ++I) {
        SetModel& Set = Sets[I];
        if (!Selected(Options.Sets, Set.Title_Set)) continue;
        const std::string Name = Disc->Describe(Set.Ifo.Name);
        if (!Set.Record) {
            Err << "quoril rebuild: " << Name << ": not rebuilt: neither " << Set.Ifo.Name << " nor " << Set.Bup.Name
                << " loads\n";
            Refused[I] = true;
            Status = Exit_Reported;
            continue;
        }
        IfoRecord Rebuilt = *Set.Record;
        rebuild::SetReport Report;
        try {
            ProgressLine Progress(Err, Name);
            Report = RebuildRecord(Disc->Where(), Set.Title_Set, Rebuilt, Progress.Callback());
        } catch (const rebuild::RebuildError& Error) {
            Err << "quoril rebuild: " << Name << ": not rebuilt: " << Error.what() << '\n';
            Refused[I] = true;
            Status = Exit_Reported;
            continue;
        }
        for (const std::string& Line : rebuild::ReportLines(Report, Name)) Out << Line << '\n';
        const InformationCopy& Source = Set.Ifo.Record ? Set.Ifo : Set.Bup;
        const std::int64_t Ifo_Bytes = RebuiltIfoBytes(*Set.Record, Rebuilt, std::ssize(Source.Bytes));
        SetLastSectorOfInformation(Rebuilt, Ifo_Bytes);
        Set.Record = std::move(Rebuilt);
        Set.Files = FilesOfSet(*Disc, Set.Title_Set, *Set.Record, Ifo_Bytes);
    }

    const std::vector<FieldChange> Changes =
        LayOutFolder(Sets, Options.Compact ? LayoutMode::Compact : LayoutMode::Fewest_Changes);
    PrintChanges(Out, *Disc, Changes);

    int Written = 0;
    for (std::size_t I = 0; I < Sets.size(); ++I) {
        const SetModel& Set = Sets[I];
        if (!Set.Record || Refused[I]) continue;
        const auto Bytes = [&] { return LaidOutFile(Set); };
        if (WriteSet(*Disc, Set, Bytes, Options.Dry_Run, "rebuild", Out, Err, Status)) ++Written;
    }
    PrintOutcome(Out, *Disc, Written, Status, Options.Dry_Run, "every address agrees with the VOBs");
    return Status;
}

}  // namespace quoril_tool
