// quoril rebuild: recomputes every address that the information files hold
// about their VOBs (VOBU address maps, cell address tables, the cells' sectors
// in every program chain, the time maps) from the VOBs' navigation packs, then
// lays the folder out as fix does and writes each changed set, IFO then BUP.
// A set that cannot be rebuilt is refused with the reason and not written;
// the other sets are still rebuilt.
#include <CLI/CLI.hpp>
#include <unistd.h>

#include <algorithm>
#include <ostream>

#include "Commands.h"
#include "DiscModel.h"
#include "DiscPaths.h"
#include "Disc.h"
#include "FolderLayout.h"
#include "Rebuild.h"
#include "RebuildError.h"
#include "ProgressLine.h"
#include "Repair.h"
#include "RecordDiff.h"
#include "SetWriter.h"
#include "ReportText.h"

namespace quoril_tool {

namespace {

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

rebuild::SetReport RebuildRecord(const SetFileList& Files, IfoRecord& Record, const rebuild::Progress& Report)
{
    return std::visit([&](auto& Kind) { return rebuild::RebuildFromFiles(Files, Kind, Report); }, Record);
}

// Every field the rebuild changes in the file but the addresses it reports
// per table ("VTS_C_ADT: 3 changed, ..."), one line each, as the file will
// hold it: "FILE: FIELD OLD -> NEW".
void PrintFieldChanges(Run& This, const std::string& Name, const IfoRecord& Old, const IfoRecord& New)
{
    for (const FieldDifference& Change : Differences(Old, LoadIfo(MakeIfo(New))))
        if (VobsAddressOf(Change.Path) == VobsAddress::None) This.Out << Name << ": " << Change.Path << " " << Change.Old << " -> " << Change.New << '\n';
}

struct RebuildOptions : RepairOptions {
    std::vector<std::string> Set_Names;   // "vmg" or a title set's number; none: every set
};

// A SET argument: "vmg" (any case) or a title set number.
std::string SetNumberError(const std::string& Name)
{
    if (UpperCase(Name) == "VMG") return {};
    std::size_t Used = 0;
    int Number = 0;
    try {
        Number = std::stoi(Name, &Used);
    } catch (const std::exception&) {
        Used = 0;
    }
    if (Used != Name.size() || Used == 0 || Number < 1 || Number > Last_Title_Set)
        return Name + " is neither vmg nor a title set number from 1 to " + std::to_string(Last_Title_Set);
    return {};
}

int SetNumberOf(const std::string& Name) { return UpperCase(Name) == "VMG" ? 0 : std::stoi(Name); }

// What rebuild does, as its --help and the manual page say it.
constexpr const char* Description =
    "Recomputes every address the information files hold about their VOBs (the VOBU address maps, "
    "the cell address tables, the sectors of every cell of every program chain, the time maps) "
    "from the VOBs' navigation packs, after VOBs were re-muxed, re-encoded, shrunk or cut; then "
    "lays the folder out as fix does. What changed is printed per table; the IFO and then the BUP "
    "are replaced atomically. A set whose VOBs cannot give its addresses (a VOB missing or "
    "damaged, a cell in no VOB, interleaved cells) is refused and not written.";

void DeclareOptions(CLI::App& Rebuild, RebuildOptions& Options)
{
    AddRepairOptions(Rebuild, Options);
    Rebuild.add_option("SET", Options.Set_Names, "vmg or a title set number (1 to 99); default: every set")
        ->check(CLI::Validator([](std::string& Name) { return SetNumberError(Name); }, "SET", "SET"));
}

void RebuildFolder(Run& This, const RebuildOptions& Options)
{
    std::vector<int> Wanted_Sets;
    for (const std::string& Name : Options.Set_Names) Wanted_Sets.push_back(SetNumberOf(Name));
    const Disc Disc = OpenFolderToWrite(Options.Folder, "rebuild works on");
    const std::vector<SetModel> Before = ReadSets(Disc);
    for (int Wanted : Wanted_Sets)
        if (std::none_of(Before.begin(), Before.end(), [&](const SetModel& Set) { return Set.Title_Set == Wanted; })) {
            This.Refuse(Disc.Where().string() + ": has no " +
                        (Wanted == 0 ? std::string("video manager") : "title set " + std::to_string(Wanted)));
            return;
        }

    std::vector<SetModel> Sets = Before;
    const std::vector<CopyChoice> Choices = ChooseCopies(Disc, Sets, Preferred::Neither);
    std::vector<bool> Rebuilt(Sets.size(), false);
    for (std::size_t I = 0; I < Sets.size(); ++I) {
        SetModel& Set = Sets[I];
        if (!Selected(Wanted_Sets, Set.Title_Set)) continue;
        const std::string Name = Disc.Describe(Set.Ifo.Name);
        if (!Set.Record) {
            This.Fail(Name + ": not rebuilt: " + Choices[I].Problem.substr(Choices[I].Problem.find(": ") + 2));
            continue;
        }
        IfoRecord Record = *Set.Record;
        rebuild::SetReport Report;
        try {
            ProgressLine Progress(This.Err, Name);
            Report = RebuildRecord(Set.Files, Record, Progress.Callback());
        } catch (const rebuild::RebuildError& Error) {
            This.Fail(Name + ": not rebuilt: " + Error.what());
            continue;
        }
        for (const std::string& Line : rebuild::ReportLines(Report, Name)) This.Out << Line << '\n';
        const InformationCopy& Source = *Choices[I].Source;
        const std::int64_t Ifo_Bytes = RebuiltIfoBytes(*Set.Record, Record, std::ssize(Source.Bytes));
        SetLastSectorOfInformation(Record, Ifo_Bytes);
        PrintFieldChanges(This, Name, *Set.Record, Record);
        Set.Record = std::move(Record);
        Set.Sizes = SizesOf(Set.Files, *Set.Record, Ifo_Bytes);
        Set.Placed_As_Stored = false;   // its VOBs gave every address: they place it too
        Rebuilt[I] = true;
    }

    const std::vector<FieldChange> Changes = LayOutSets(This, Disc, Sets, Options);
    PlannedFiles Planned(Sets.size());
    for (std::size_t I = 0; I < Sets.size(); ++I)
        if (Sets[I].Record && (Rebuilt[I] || ChangesSet(Changes, Sets[I].Title_Set)))
            Planned[I] = PlanFile(This, Disc, Sets[I]);
    WriteRepair(This, Disc, Before, Planned, Options.Dry_Run, "every address agrees with the VOBs");
}

}  // namespace

Command AddRebuildCommand(CLI::App& App)
{
    return MakeCommand(App, "rebuild", Description, DeclareOptions, RebuildFolder);
}

}  // namespace quoril_tool
