/*
 * Gathers findings at three levels: one information file (RecordFindings, FileFindings), one set
 * (CopyFindings, SetFindings), and a whole disc (DiscVerdict, DiscFindings). Each level appends
 * Finding values to a vector through a FindingList that names the file they concern. The placing
 * copy (the IFO when it loaded, else the BUP) is the one whose record is checked against layout
 * and VOBs. A DiscContext from ContextOf(Sets) reaches the command rules. DiscVerdict judges only
 * each set's placing record and the chain, while DiscFindings also covers every copy, differences
 * between copies, placement in an image, and stray files.
 */
#include "Findings.h"

#include <algorithm>
#include <map>

#include "CommandRules.h"
#include "DiscRules.h"
#include "FolderLayout.h"
#include "RecordRules.h"
#include "RecordDiff.h"

namespace quoril_tool {

bool AnyFault(const std::vector<Finding>& Findings)
{
    // Warnings do not count; only findings that IsFault accepts do.
    return std::any_of(Findings.begin(), Findings.end(), IsFault);
}

std::string FindingLine(const Finding& Each)
{
    // Gives "FILE: MESSAGE [rule]", with "warning: " put before the message when the finding is
    // not a fault.
    return Each.File + ": " + (IsFault(Each) ? "" : "warning: ") + Each.Message + " [" + std::string(Each.Broken->Name) +
           "]";
}

// ---------------------------------------------------------------------------
// One information file

std::vector<Finding> RecordFindings(const IfoRecord& Record, std::int64_t File_Bytes, const std::string& File,
                                    const DiscContext* Context)
{
    std::vector<Finding> Found;
    FindingList Report(Found, File);
    // Findings come in a fixed order: record rules, command rules, damaged tables, then the IFO's
    // size.
    CheckRecord(Record, File_Bytes, Report);
    CheckCommands(Record, Context, Report);
    const std::string Kind = KindName(Record);
    for (const TableFacts& Table : TablesOf(Record))
        if (Table.Start_Sector != 0 && !Table.OK)
            Report.Add(RuleNamed("table.end"), Kind + "." + Table.Name + ".Last_Byte",
                       Table.Name + " at sector " + std::to_string(Table.Start_Sector) +
                           " is damaged: it does not end where its Last_Byte says");
    // An empty string means the size is right.
    if (const std::string Fault = InformationSizeFault(Record, File_Bytes); !Fault.empty())
        Report.Add(RuleNamed("header.ifo-size"), Kind + ".Last_Sector_of_" + Kind + "I", Fault);
    return Found;
}

std::vector<Finding> FileFindings(const std::vector<std::uint8_t>& Bytes, const std::string& File)
{
    try {
        // A refused file gives a single finding, under the rule the refusal carries, with no field
        // path. No DiscContext is passed here.
        return RecordFindings(LoadIfo(Bytes), std::ssize(Bytes), File);
    } catch (const IfoRefused& Error) {
        std::vector<Finding> Found;
        FindingList(Found, File).Add(*Error.Broken, "", Error.what());
        return Found;
    }
}

// ---------------------------------------------------------------------------
// A set

namespace {

// The copy whose record places the set, as ReadSet chose it.
const InformationCopy* PlacingCopy(const SetModel& Set)
{
    // Follows ReadSet's choice: the IFO when it loaded, otherwise the BUP, otherwise none.
    if (Set.Ifo.Record) return &Set.Ifo;
    if (Set.Bup.Record) return &Set.Bup;
    return nullptr;
}

void AddCopyProblems(std::vector<Finding>& Found, const Disc& Disc, const InformationCopy& Copy,
                     const DiscContext* Context)
{
    FindingList Report(Found, Disc.Describe(Copy.Name));
    // A copy is missing, refused or loaded. Only a loaded copy gets its record's findings.
    if (!Copy.File) {
        Report.Add(RuleNamed("file.missing"), "", "missing");
        return;
    }
    if (!Copy.Record) {
        Report.Add(*Copy.Refusal_Rule, "", Copy.Refusal);
        return;
    }
    const std::vector<Finding> Own =
        RecordFindings(*Copy.Record, std::ssize(Copy.Bytes), Disc.Describe(Copy.Name), Context);
    Found.insert(Found.end(), Own.begin(), Own.end());
}

// The layout of the set as Record places it, against the set's files.
void AddLayoutFaults(std::vector<Finding>& Found, const Disc& Disc, const SetModel& Set, const InformationCopy& Copy)
{
    FindingList Report(Found, Disc.Describe(Copy.Name));
    const std::string Kind = KindName(*Copy.Record);
    // Uses this copy's own byte count rather than Set.Sizes, so the BUP is judged by its own
    // length.
    const SetSizes Sizes = SizesOf(Set.Files, *Copy.Record, std::ssize(Copy.Bytes));
    for (const LayoutFault& Fault : PlacementFaults(Sizes, PlacementOf(*Copy.Record)))
        Report.Add(*Fault.Broken, Kind + "." + Fault.Field, "invalid layout: " + Fault.Message);
}

void AddTitleVobGap(std::vector<Finding>& Found, const Disc& Disc, const SetModel& Set)
{
    // Nothing is reported when the title VOBs are numbered without a gap.
    if (Set.Files.Missing_Title_Vobs.empty()) return;
    const DiscFile* After = nullptr;
    // Names the first present title VOB whose name sorts, as a string, after the last missing one.
    for (const DiscFile* Vob : Set.Files.Title_Vobs)
        if (Vob->Name > Set.Files.Missing_Title_Vobs.back()) {
            After = Vob;
            break;
        }
    std::string Missing;
    for (const std::string& Name : Set.Files.Missing_Title_Vobs) Missing += (Missing.empty() ? "" : ", ") + Name;
    // The gap is filed under the set's IFO name, whether or not that file exists.
    FindingList(Found, Disc.Describe(IfoName(Set.Title_Set))).Add(
        RuleNamed("vob.title-gap"), "",
        Missing + (Set.Files.Missing_Title_Vobs.size() == 1 ? " is" : " are") + " missing, but " +
            (After ? After->Name : std::string("a later title VOB")) +
            " follows: the title VOBs must be numbered without a gap");
}

// Between two copies that both loaded: where they differ, and which one is
// damaged when only one has faults.
void AddCopiesDiffer(std::vector<Finding>& Found, const Disc& Disc, const SetModel& Set, const DiscContext* Context)
{
    // Only applies when both files exist and their bytes differ.
    if (!Set.Ifo.File || !Set.Bup.File || Set.Ifo.Bytes == Set.Bup.Bytes) return;
    const bool Ifo_Faults = AnyFault(CopyFindings(Disc, Set, Set.Ifo, Context));
    const bool Bup_Faults = AnyFault(CopyFindings(Disc, Set, Set.Bup, Context));
    // A copy that is missing or does not load is reported as such.
    if (!Set.Ifo.Record || !Set.Bup.Record) return;

    std::string Where;
    // The first field that differs is preferred, then the file sizes, then the first byte that
    // differs. The mismatch branch runs only when sizes are equal, so both ranges have the same
    // length.
    if (const std::optional<FieldDifference> First = FirstDifference(*Set.Ifo.Record, *Set.Bup.Record))
        Where = First->Path + " is " + First->Old + " in " + Set.Ifo.Name + " and " + First->New + " in " +
                Set.Bup.Name;
    else if (Set.Ifo.Bytes.size() != Set.Bup.Bytes.size())
        Where = Set.Ifo.Name + " holds " + std::to_string(Set.Ifo.Bytes.size()) + " bytes and " + Set.Bup.Name + " " +
                std::to_string(Set.Bup.Bytes.size());
    else
        Where = "they differ only in bytes outside the tables, first at byte " +
                std::to_string(std::mismatch(Set.Ifo.Bytes.begin(), Set.Ifo.Bytes.end(), Set.Bup.Bytes.begin()).first -
                               Set.Ifo.Bytes.begin());

    // When exactly one copy has faults, it is named as the damaged one. Otherwise the finding is
    // filed under the BUP.
    if (Ifo_Faults != Bup_Faults) {
        const InformationCopy& Damaged = Ifo_Faults ? Set.Ifo : Set.Bup;
        const InformationCopy& Sound = OtherCopy(Set, Damaged);
        FindingList(Found, Disc.Describe(Damaged.Name))
            .Add(RuleNamed("file.copies-differ"), "",
                 "differs from " + Sound.Name + ", which has no fault: " + Damaged.Name + " is the damaged copy (" +
                     Where + ")");
        return;
    }
    FindingList(Found, Disc.Describe(Set.Bup.Name))
        .Add(RuleNamed("file.copies-differ"), "",
             "differs from " + Set.Ifo.Name + " (" + Where + "); " +
                 (Ifo_Faults ? "both copies have faults"
                             : "neither copy has a fault, so which one is right cannot be told"));
}

}  // namespace

// Its own problems plus, for a loaded copy, its layout against the set's files.
std::vector<Finding> CopyFindings(const Disc& Disc, const SetModel& Set, const InformationCopy& Copy,
                                  const DiscContext* Context)
{
    std::vector<Finding> Found;
    AddCopyProblems(Found, Disc, Copy, Context);
    if (Copy.Record) AddLayoutFaults(Found, Disc, Set, Copy);
    return Found;
}

// The rules of the set as its placing copy describes it: its record (when
// With_Record), its layout, its VOB files.
static void AddSetVerdict(std::vector<Finding>& Found, const Disc& Disc, const SetModel& Set, bool With_Record,
                          const DiscContext* Context)
{
    // Without a placing copy, only the title VOB gap can be checked.
    if (const InformationCopy* Placing = PlacingCopy(Set)) {
        // SetFindings passes false because AddCopyProblems has already checked the record of every
        // loaded copy, the placing one included. DiscVerdict passes true.
        if (With_Record) {
            const std::vector<Finding> Own =
                RecordFindings(*Placing->Record, std::ssize(Placing->Bytes), Disc.Describe(Placing->Name), Context);
            Found.insert(Found.end(), Own.begin(), Own.end());
        }
        AddLayoutFaults(Found, Disc, Set, *Placing);
        FindingList Report(Found, Disc.Describe(Placing->Name));
        CheckVobs(Set, *Placing->Record, Report);
    }
    AddTitleVobGap(Found, Disc, Set);
}

// Reports each copy, the difference between the copies, then the set judged by its placing copy.
std::vector<Finding> SetFindings(const Disc& Disc, const SetModel& Set, const DiscContext* Context)
{
    std::vector<Finding> Found;
    AddCopyProblems(Found, Disc, Set.Ifo, Context);
    AddCopyProblems(Found, Disc, Set.Bup, Context);
    AddCopiesDiffer(Found, Disc, Set, Context);
    AddSetVerdict(Found, Disc, Set, false, Context);
    return Found;
}

// ---------------------------------------------------------------------------
// A disc

namespace {

// Chain findings are filed under the video manager's placing copy. Nothing is reported when it has
// none.
void AddChainFaults(std::vector<Finding>& Found, const Disc& Disc, const std::vector<SetModel>& Sets)
{
    if (Sets.empty()) return;
    const InformationCopy* Manager = PlacingCopy(Sets[0]);
    if (!Manager) return;
    FindingList Report(Found, Disc.Describe(Manager->Name));
    for (const LayoutFault& Fault : ChainFaults(Sets)) Report.Add(*Fault.Broken, "VMG." + Fault.Field, Fault.Message);
    CheckTitleSets(Sets, Report);
}

// In an image, every file must lie where the headers place it.
void AddImagePlacement(std::vector<Finding>& Found, const Disc& Disc, const std::vector<SetModel>& Sets)
{
    // The offset of VIDEO_TS.IFO in the image is the origin of every expected sector. For example,
    // origin 1000, set start 500 and Start_Sector_of_Menu_VOBS 20 expect the menu VOB at 1520.
    const DiscFile* Manager = Disc.Find(IfoName(0));
    if (!Manager || !Manager->Image_Sector) return;
    const std::int64_t Origin = *Manager->Image_Sector;
    const std::vector<std::int64_t> Starts = ChainStarts(Sets);
    auto Expect = [&](const std::string& Name, std::int64_t Sector, const std::string& Why) {
        const DiscFile* File = Disc.Find(Name);
        // Files not found, or with no sector in the image, are skipped; only a wrong sector is
        // reported.
        if (!File || !File->Image_Sector || *File->Image_Sector == Sector) return;
        FindingList(Found, Disc.Describe(Name))
            .Add(RuleNamed("image.placement"), "",
                 "lies at sector " + std::to_string(*File->Image_Sector) + " of the image, but " + Why +
                     " places it at sector " + std::to_string(Sector));
    };
    for (std::size_t I = 0; I < Sets.size(); ++I) {
        const SetModel& Set = Sets[I];
        // Sets without a record, or not placed by the chain, are skipped.
        if (!Set.Record || Starts[I] < 0) continue;
        const std::int64_t Base = Origin + Starts[I];
        const SetPlacement Placement = PlacementOf(*Set.Record);
        Expect(IfoName(Set.Title_Set), Base, Set.Title_Set == 0 ? "the image" : "the chain of sets");
        if (Set.Sizes.Has_Menu_Vob)
            Expect(MenuVobName(Set.Title_Set), Base + Placement.Start_Sector_of_Menu_VOBS,
                   "Start_Sector_of_Menu_VOBS " + std::to_string(Placement.Start_Sector_of_Menu_VOBS));
        std::int64_t Vob = Base + Placement.Start_Sector_of_Title_VOBS;
        // Title VOBs apply only to title sets and lie back to back: each is expected where the
        // previous one's sectors end.
        for (std::size_t Part = 0; Set.Title_Set != 0 && Part < Set.Sizes.Title_Vob_Sectors.size(); ++Part) {
            Expect(Set.Files.Title_Vobs[Part]->Name, Vob,
                   "Start_Sector_of_Title_VOBS " + std::to_string(Placement.Start_Sector_of_Title_VOBS));
            Vob += Set.Sizes.Title_Vob_Sectors[Part];
        }
        // The BUP is expected to end on Last_Sector. With Last_Sector 999 and 10 IFO sectors, it
        // starts at Base + 990.
        Expect(BupName(Set.Title_Set), Base + Placement.Last_Sector + 1 - Set.Sizes.Ifo_Sectors,
               (Set.Title_Set == 0 ? "Last_Sector_of_VMG " : "Last_Sector_of_VTS ") +
                   std::to_string(Placement.Last_Sector));
    }
}

}  // namespace

// Judges each set by its placing record (record, layout, VOBs), then the chain, without the
// per-copy findings.
std::vector<Finding> DiscVerdict(const Disc& Disc, const std::vector<SetModel>& Sets)
{
    std::vector<Finding> Found;
    const DiscContext Context = ContextOf(Sets);
    for (const SetModel& Set : Sets) AddSetVerdict(Found, Disc, Set, true, &Context);
    AddChainFaults(Found, Disc, Sets);
    return Found;
}

// Reports every set's findings and the chain. Placement is checked only for an image.
std::vector<Finding> DiscFindings(const Disc& Disc, const std::vector<SetModel>& Sets)
{
    std::vector<Finding> Found;
    const DiscContext Context = ContextOf(Sets);
    for (const SetModel& Set : Sets) {
        const std::vector<Finding> Own = SetFindings(Disc, Set, &Context);
        Found.insert(Found.end(), Own.begin(), Own.end());
    }
    AddChainFaults(Found, Disc, Sets);
    if (Disc.IsImage()) AddImagePlacement(Found, Disc, Sets);
    const std::vector<std::string> Leftovers = Disc.Leftovers();
    // A stray file listed in Leftovers is reported as file.leftover, and any other as file.stray.
    for (const std::string& Name : Disc.Strays()) {
        const bool Leftover = std::find(Leftovers.begin(), Leftovers.end(), Name) != Leftovers.end();
        FindingList(Found, (Disc.Where() / Name).string())
            .Add(Leftover ? RuleNamed("file.leftover") : RuleNamed("file.stray"), "",
                 Leftover ? "a temporary file that an interrupted repair left; fix removes it"
                          : "belongs to no set of the disc; genisoimage -dvd-video would master it");
    }
    return Found;
}

}  // namespace quoril_tool
