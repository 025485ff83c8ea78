/*
 * Checks what no single information file can show alone: a set's record against the sizes of its
 * VOB files, and the video manager against the title sets, with every finding going through a
 * FindingList. CheckVobs turns each VOBS into a Vobs (its sectors summed from file sizes),
 * collects the chains that play it as PlayedBy entries, and passes them to CheckCellsInside and
 * CheckAddressesInside; the time maps are checked in place. CheckTitleSets reads Sets[0] as the
 * video manager and checks its titles, counts and kept attributes, and then the disc's end sector
 * as ChainStarts and SetSectors give it. A table whose start sector is zero is taken as absent and
 * its checks are skipped.
 */
#include "DiscRules.h"

#include <algorithm>

#include "DiscFiles.h"
#include "FolderLayout.h"

namespace quoril_tool {

namespace {

std::string Text(std::uint64_t Number) { return std::to_string(Number); }

// Builds the field paths that findings name. For example, Element(Element("VMG.VMGM_PGCI_UT",
// "Language_Units", 0), "PGCs", 2) gives "VMG.VMGM_PGCI_UT.Language_Units[0].PGCs[2]".
std::string Element(const std::string& Base, std::string_view Name, std::size_t Index)
{
    return Base + "." + std::string(Name) + "[" + std::to_string(Index) + "]";
}

// The largest file a DVD-Video disc may hold, and the sectors of the discs.
constexpr std::int64_t Largest_Vob_Bytes = std::int64_t{1} << 30;
// CheckTitleSets compares the disc's end sector with these counts. Past Dual_Layer_Sectors it
// reports disc.size; otherwise, past Single_Layer_Sectors, it reports disc.single-layer.
constexpr std::int64_t Single_Layer_Sectors = 2295104;
constexpr std::int64_t Dual_Layer_Sectors = 4171712;

// One VOBS as the set's files make it: how many sectors it holds, and the
// name of its first file for messages.
struct Vobs {
    // The sum of discfiles::SectorsTaken over the VOBS's files, so a valid sector runs from 0 to
    // Sectors - 1.
    std::int64_t Sectors = 0;
    // False when the VOBS has no file. Bounds checks are then skipped, and cells that still point
    // into it are reported as vob.missing.
    bool Present = false;
    std::string Name;
};

// The chains that play a VOBS, and where they are in the record.
struct PlayedBy {
    // Points into the record passed to CheckVobs, so a PlayedBy must not outlive that record.
    const PGC* Chain;
    std::string Path;
};

// Reports every cell whose Last_VOBU_End_Sector is at or past the VOBS's sector count, not only
// the first. With 100 sectors, sector 99 passes and 100 is reported.
void CheckCellsInside(const std::vector<PlayedBy>& Chains, const Vobs& In, FindingList& Report)
{
    bool Any_Cell = false;
    for (const PlayedBy& Each : Chains) {
        for (std::size_t C = 0; C < Each.Chain->Cell_Playback.size(); ++C) {
            Any_Cell = true;
            const C_PBI& Cell = Each.Chain->Cell_Playback[C];
            if (In.Present && Cell.Last_VOBU_End_Sector >= In.Sectors)
                Report.At(RuleNamed("cell.vobs"), Element(Each.Path, "Cell_Playback", C) + ".Last_VOBU_End_Sector",
                          "sector " + Text(Cell.Last_VOBU_End_Sector) + ", but " + In.Name + " holds " +
                              Text(In.Sectors) + " sectors");
        }
    }
    // Any_Cell implies Chains is not empty, so front() is valid. A missing VOBS is reported once,
    // at the first chain's path, however many cells refer to it.
    if (Any_Cell && !In.Present)
        Report.At(RuleNamed("vob.missing"), Chains.front().Path, In.Name + " is missing, but the chains play its cells");
}

void CheckAddressesInside(const std::string& Path, const C_ADT& Cells, const VOBU_ADMAP& Map, bool Cells_Present,
                          bool Map_Present, const Vobs& In, FindingList& Report)
{
    // Without the VOBS file there is no size to compare with, and CheckCellsInside already reports
    // that file as missing.
    if (!In.Present) return;
    // Only the first cell address past the end is reported (see the break), so each table gives at
    // most one finding.
    if (Cells_Present)
        for (std::size_t K = 0; K < Cells.Cell_Addresses.size(); ++K)
            if (Cells.Cell_Addresses[K].Last_Sector >= In.Sectors) {
                Report.At(RuleNamed("vobs.address"), Element(Path + "_C_ADT", "Cell_Addresses", K) + ".Last_Sector",
                          "sector " + Text(Cells.Cell_Addresses[K].Last_Sector) + ", but " + In.Name + " holds " +
                              Text(In.Sectors) + " sectors");
                break;
            }
    // Only the map's last VOBU start sector is compared, which gives at most one finding per map.
    if (Map_Present && !Map.VOBU_Start_Sectors.empty() && Map.VOBU_Start_Sectors.back() >= In.Sectors)
        Report.At(RuleNamed("vobs.address"),
                  Element(Path + "_VOBU_ADMAP", "VOBU_Start_Sectors", Map.VOBU_Start_Sectors.size() - 1),
                  "sector " + Text(Map.VOBU_Start_Sectors.back()) + ", but " + In.Name + " holds " + Text(In.Sectors) +
                      " sectors");
}

// Flattens the PGCs of every language unit, in table order, each paired with its full field path.
std::vector<PlayedBy> MenuChains(const PGCI_UT& Table, const std::string& Path)
{
    std::vector<PlayedBy> Chains;
    for (std::size_t U = 0; U < Table.Language_Units.size(); ++U)
        for (std::size_t J = 0; J < Table.Language_Units[U].PGCs.size(); ++J)
            Chains.push_back({&Table.Language_Units[U].PGCs[J], Element(Element(Path, "Language_Units", U), "PGCs", J)});
    return Chains;
}

}  // namespace

void CheckVobs(const SetModel& Set, const IfoRecord& Record, FindingList& Report)
{
    std::vector<const DiscFile*> Vob_Files = Set.Files.Title_Vobs;
    // The menu VOB goes in front so that its size finding comes before those of the title VOBs.
    if (Set.Files.Menu_Vob) Vob_Files.insert(Vob_Files.begin(), Set.Files.Menu_Vob);
    // The comparison is strictly greater, so a VOB of exactly Largest_Vob_Bytes passes.
    for (const DiscFile* Vob : Vob_Files)
        if (Vob->Size > Largest_Vob_Bytes)
            Report.Add(RuleNamed("vob.size"), "",
                       Vob->Name + " holds " + Text(Vob->Size) + " bytes, more than the " + Text(Largest_Vob_Bytes) +
                           " a DVD-Video file may");

    // The menu VOBS exists only when the set has a menu VOB file, and its sectors come from that
    // one file.
    Vobs Menu{0, Set.Files.Menu_Vob != nullptr, MenuVobName(Set.Title_Set)};
    if (Set.Files.Menu_Vob) Menu.Sectors = discfiles::SectorsTaken(Set.Files.Menu_Vob->Size);
    // For the video manager, First_Play_PGC is always checked against the menu VOBS. Its menu
    // chains are added only when their table is present, and it returns here because a video
    // manager has no title VOBS.
    if (const VMG* Manager = std::get_if<VMG>(&Record)) {
        std::vector<PlayedBy> Chains{{&Manager->First_Play_PGC, "VMG.First_Play_PGC"}};
        if (Manager->Start_Sector_of_VMGM_PGCI_UT != 0) {
            const std::vector<PlayedBy> Menus = MenuChains(Manager->VMGM_PGCI_UT, "VMG.VMGM_PGCI_UT");
            Chains.insert(Chains.end(), Menus.begin(), Menus.end());
        }
        CheckCellsInside(Chains, Menu, Report);
        CheckAddressesInside("VMG.VMGM", Manager->VMGM_C_ADT, Manager->VMGM_VOBU_ADMAP,
                             Manager->Start_Sector_of_VMGM_C_ADT != 0, Manager->Start_Sector_of_VMGM_VOBU_ADMAP != 0,
                             Menu, Report);
        return;
    }
    const VTS& Title_Set = std::get<VTS>(Record);
    // A title set has no first-play chain, so only its menu chains play the menu VOBS, and only
    // when VTSM_PGCI_UT is present.
    if (Title_Set.Start_Sector_of_VTSM_PGCI_UT != 0) {
        const std::vector<PlayedBy> Menus = MenuChains(Title_Set.VTSM_PGCI_UT, "VTS.VTSM_PGCI_UT");
        if (!Menus.empty()) CheckCellsInside(Menus, Menu, Report);
    }
    CheckAddressesInside("VTS.VTSM", Title_Set.VTSM_C_ADT, Title_Set.VTSM_VOBU_ADMAP,
                         Title_Set.Start_Sector_of_VTSM_C_ADT != 0, Title_Set.Start_Sector_of_VTSM_VOBU_ADMAP != 0, Menu,
                         Report);

    // The title VOBS: the title VOBs back to back, as far as they are numbered without a gap.
    Vobs Titles{0, !Set.Files.Title_Vobs.empty(), TitleVobName(Set.Title_Set, 1)};
    // Sums the title VOBs only while they are numbered without a gap. If the third file is not
    // named TitleVobName(Title_Set, 3), only the first two count toward Titles.Sectors.
    for (std::size_t Part = 0; Part < Set.Files.Title_Vobs.size(); ++Part) {
        if (Set.Files.Title_Vobs[Part]->Name != TitleVobName(Set.Title_Set, static_cast<int>(Part) + 1)) break;
        Titles.Sectors += discfiles::SectorsTaken(Set.Files.Title_Vobs[Part]->Size);
    }
    // With more than one title VOB, messages name the whole VOBS rather than its first file.
    if (Set.Files.Title_Vobs.size() > 1) Titles.Name = "the title VOBS (" + Titles.Name + " on)";
    if (Title_Set.Start_Sector_of_PGCIT != 0) {
        std::vector<PlayedBy> Chains;
        for (std::size_t J = 0; J < Title_Set.PGCIT.PGCs.size(); ++J)
            Chains.push_back({&Title_Set.PGCIT.PGCs[J], Element("VTS.PGCIT", "PGCs", J)});
        if (!Chains.empty()) CheckCellsInside(Chains, Titles, Report);
    }
    CheckAddressesInside("VTS.VTS", Title_Set.VTS_C_ADT, Title_Set.VTS_VOBU_ADMAP,
                         Title_Set.Start_Sector_of_VTS_C_ADT != 0, Title_Set.Start_Sector_of_VTS_VOBU_ADMAP != 0, Titles,
                         Report);
    // Time maps are checked only when TMAPT is present and a title VOB exists. Each map gives at
    // most one finding, for its first entry out of range.
    if (Title_Set.Start_Sector_of_TMAPT != 0 && Titles.Present)
        for (std::size_t I = 0; I < Title_Set.TMAPT.TMAPs.size(); ++I) {
            const TMAP& Map = Title_Set.TMAPT.TMAPs[I];
            // Bounded by both the declared count and the entries actually stored, so a count
            // larger than the stored list cannot index past it.
            const std::size_t Entries = std::min<std::size_t>(Map.Number_of_Entries, Map.Entries.size());
            for (std::size_t E = 0; E < Entries; ++E)
                if ((Map.Entries[E] & 0x7FFFFFFF) >= Titles.Sectors) {
                    Report.At(RuleNamed("vobs.address"), Element(Element("VTS.TMAPT", "TMAPs", I), "Entries", E),
                              "sector " + Text(Map.Entries[E] & 0x7FFFFFFF) + ", but " + Titles.Name + " holds " +
                                  Text(Titles.Sectors) + " sectors");
                    break;
                }
        }
}

namespace {

// Returns the record of the first set with this number that loaded a record. Returns nullptr when
// none did, or when that record is not a VTS.
const VTS* TitleSetRecord(const std::vector<SetModel>& Sets, int Number)
{
    for (const SetModel& Set : Sets)
        if (Set.Title_Set == Number && Set.Record) return std::get_if<VTS>(&*Set.Record);
    return nullptr;
}

// The attributes the video manager keeps of a title set, against the set's own.
void CheckAttributes(const VTS_ATR& Kept, const VTS& Own, const std::string& Path, FindingList& Report)
{
    // Fields are compared in a fixed order and only the first that differs is reported. If both
    // VTS_Category and the video attributes differ, only VTS_Category is named.
    const TITLE_SET_ATTRIBUTES& A = Kept.Title_Set_Attributes;
    const TITLE_SET_ATTRIBUTES& B = Own.Title_Set_Attributes;
    std::string Differs;
    if (Kept.VTS_Category != Own.VTS_Category) Differs = "VTS_Category";
    else if (!(Kept.Menu_Attributes == Own.Menu_Attributes)) Differs = "Menu_Attributes";
    else if (A.Video_Attributes != B.Video_Attributes) Differs = "Title_Set_Attributes.Video_Attributes";
    else if (A.Number_of_Audio_Streams != B.Number_of_Audio_Streams || A.Audio_Attributes != B.Audio_Attributes)
        Differs = "Title_Set_Attributes.Audio_Attributes";
    else if (A.Number_of_Subpicture_Streams != B.Number_of_Subpicture_Streams ||
             A.Subpicture_Attributes != B.Subpicture_Attributes)
        Differs = "Title_Set_Attributes.Subpicture_Attributes";
    if (!Differs.empty())
        Report.At(RuleNamed("disc.attributes"), Path + "." + Differs, "differs from the title set's own header");
}

}  // namespace

void CheckTitleSets(const std::vector<SetModel>& Sets, FindingList& Report)
{
    // Without a loaded record for Sets[0] there is no video manager to check against.
    if (Sets.empty() || !Sets[0].Record) return;
    // Sets[0] may still hold a title set's record, in which case nothing is checked.
    const VMG* Manager = std::get_if<VMG>(&*Sets[0].Record);
    if (!Manager) return;

    // Every title: its title set, its title there, its chapters.
    for (std::size_t T = 0; T < Manager->VMG_TT_SRPT.Titles.size(); ++T) {
        const TT_SRP& Title = Manager->VMG_TT_SRPT.Titles[T];
        const std::string Where = Element("VMG.VMG_TT_SRPT", "Titles", T);
        // Listed asks whether the set is on the disc at all, and Set whether it loaded. Listed
        // without Set means neither its IFO nor its BUP loaded.
        const bool Listed = std::any_of(Sets.begin(), Sets.end(),
                                        [&](const SetModel& Set) { return Set.Title_Set == Title.VTS_Number; });
        const VTS* Set = TitleSetRecord(Sets, Title.VTS_Number);
        if (Listed && !Set) {
            Report.At(RuleNamed("title.vts-exists"), Where + ".VTS_Number",
                      "title set " + Text(Title.VTS_Number) + ", whose IFO and BUP both cannot be read");
            continue;
        }
        // A set whose PTT_SRPT is absent has no titles to compare with.
        if (!Set || Set->Start_Sector_of_PTT_SRPT == 0) continue;   // not there: a finding of the chain of sets
        const std::size_t Titles = Set->PTT_SRPT.Parts.size();
        // VTS_Title_Number counts from 1. With 3 titles in PTT_SRPT, 0 and 4 are both reported.
        if (Title.VTS_Title_Number == 0 || Title.VTS_Title_Number > Titles) {
            Report.At(RuleNamed("title.vts-title"), Where + ".VTS_Title_Number",
                      "title " + Text(Title.VTS_Title_Number) + " of title set " + Text(Title.VTS_Number) +
                          ", which has " + Text(Titles) + " titles");
            continue;
        }
        // Safe because the check above keeps VTS_Title_Number between 1 and Titles.
        const std::size_t Parts = Set->PTT_SRPT.Parts[Title.VTS_Title_Number - 1].size();
        if (Title.Number_of_Chapters != Parts)
            Report.At(RuleNamed("title.chapters"), Where + ".Number_of_Chapters",
                      Text(Title.Number_of_Chapters) + ", but title " + Text(Title.VTS_Title_Number) + " of title set " +
                          Text(Title.VTS_Number) + " has " + Text(Parts) + " parts");
    }

    // The counts of title sets, against the sets numbered 1 to N on the disc.
    int Highest = 0;
    // Highest is the largest title set number on the disc, and each count below is compared with
    // it, not with how many sets are present.
    for (const SetModel& Set : Sets) Highest = std::max(Highest, Set.Title_Set);
    // Only the first gap is reported. For sets 0, 1 and 3, Highest is 3 and set 2 is reported
    // once.
    for (int Number = 1; Number <= Highest; ++Number)
        if (std::none_of(Sets.begin(), Sets.end(), [&](const SetModel& Set) { return Set.Title_Set == Number; })) {
            Report.Add(RuleNamed("disc.title-sets"), "VMG.Number_of_Title_Sets",
                       "title set " + Text(Number) + " is missing, but title set " + Text(Highest) + " is on the disc");
            break;
        }
    // With sets 0, 1 and 3, each count must be 3 to pass.
    const auto Compare = [&](const std::string& Field, std::uint32_t Count) {
        if (Count != static_cast<std::uint32_t>(Highest))
            Report.At(RuleNamed("disc.title-sets"), Field,
                      Text(Count) + ", but the disc has " + Text(Highest) + " title sets");
    };
    Compare("VMG.Number_of_Title_Sets", Manager->Number_of_Title_Sets);
    // The counts kept in VTS_ATRT and PTL_MAIT are compared only when those tables are present.
    if (Manager->Start_Sector_of_VTS_ATRT != 0)
        Compare("VMG.VMG_VTS_ATRT.Number_of_Title_Sets", Manager->VMG_VTS_ATRT.Number_of_Title_Sets);
    if (Manager->Start_Sector_of_PTL_MAIT != 0)
        Compare("VMG.VMG_PTL_MAIT.Number_of_Title_Sets", Manager->VMG_PTL_MAIT.Number_of_Title_Sets);

    // The attributes the video manager keeps of each title set.
    if (Manager->Start_Sector_of_VTS_ATRT != 0)
        for (std::size_t I = 0; I < Manager->VMG_VTS_ATRT.VTS_ATRs.size(); ++I)
            if (const VTS* Set = TitleSetRecord(Sets, static_cast<int>(I) + 1))
                CheckAttributes(Manager->VMG_VTS_ATRT.VTS_ATRs[I], *Set, Element("VMG.VMG_VTS_ATRT", "VTS_ATRs", I),
                                Report);

    // The disc as the chain of sets lays it out.
    const std::vector<std::int64_t> Starts = ChainStarts(Sets);
    // A negative start means the chain does not place that set, so the set adds nothing to End.
    std::int64_t End = 0;
    for (std::size_t I = 0; I < Sets.size(); ++I)
        if (Starts[I] >= 0) End = std::max(End, Starts[I] + SetSectors(PlacementOf(*Sets[I].Record)));
    // The dual-layer limit is tested first, so a disc gets at most one of the two size findings.
    if (End > Dual_Layer_Sectors)
        Report.Add(RuleNamed("disc.size"), "",
                   "the disc takes " + Text(End) + " sectors, more than a dual-layer DVD's " + Text(Dual_Layer_Sectors));
    else if (End > Single_Layer_Sectors)
        Report.Add(RuleNamed("disc.single-layer"), "",
                   "the disc takes " + Text(End) + " sectors, more than a single-layer DVD's " +
                       Text(Single_Layer_Sectors));
}

}  // namespace quoril_tool
