/*
 * Checks a decoded IFO record against the disc layout rules and files each breach in a
 * FindingList, under a named rule and the dotted path of the field at fault (for example
 * "VTS.PGCIT.PGCs[2].Number_of_Cells"). CheckRecord is the entry point. It reports a partial last
 * sector, then dispatches on the record's variant to CheckManager or CheckTitleSet. Each of those
 * runs the header checks first and then the checks of every table whose start sector is nonzero.
 * All check functions share one Checker, which carries the report and the file size. Chain checks
 * also get a ChainContext that places each chain in its domain, its table and the file. The checks
 * only append findings; the record is taken by const reference and never changed.
 */
#include "RecordRules.h"

#include <algorithm>
#include <map>
#include <set>

#include "RecordFields.h"
#include "structures/Layout_Chains.h"

namespace quoril_tool {

namespace {

// The whole sectors of the file: readers see nothing of a sector the file
// does not fill.
std::int64_t WholeBytes(std::int64_t File_Bytes) { return File_Bytes / Sector_Size * Sector_Size; }

// Builds a member path in the dotted form used by every finding. For example, Member("VTS",
// "PGCIT") gives "VTS.PGCIT".
std::string Member(const std::string& Base, std::string_view Name) { return Base + "." + std::string(Name); }

// Builds the path of an array element. For example, Element("VTS.PGCIT", "PGCs", 2) gives
// "VTS.PGCIT.PGCs[2]", and further Member calls can extend it.
std::string Element(const std::string& Base, std::string_view Name, std::size_t Index)
{
    return Base + "." + std::string(Name) + "[" + std::to_string(Index) + "]";
}

// Decimal text of any count, sector or offset, widened to 64 bits so every unsigned field type
// prints the same way.
std::string Text(std::uint64_t Number) { return std::to_string(Number); }

// True when every element of a byte run is zero. An empty run counts as all zero, so it never
// produces a finding.
template <class Run>
bool AllZero(const Run& Bytes)
{
    return std::all_of(std::begin(Bytes), std::end(Bytes), [](auto Byte) { return Byte == 0; });
}

// What every rule of a file writes to.
struct Checker {
    // The list every rule appends to; the Checker does not own it and must not outlive it.
    FindingList& Report;
    // Size of the file on disk, used for the partial-sector finding and for the whole-sector bound
    // on table placement.
    std::int64_t File_Bytes;

    // A reserved field that must be zero.
    template <class Value>
    void Reserved(const std::string& Path, const Value& Field) const
    {
        // Integers must equal zero, and anything else is treated as a byte run that must be all
        // zero. Callers pass the literal 1 to force a finding under this rule when they have
        // already judged a field dirty.
        bool Zero = false;
        if constexpr (std::is_integral_v<Value>)
            Zero = Field == 0;
        else
            Zero = AllZero(Field);
        // The finding goes under "header.reserved". Only TableReserved uses "table.reserved", and
        // that rule puts the offending value in the message.
        if (!Zero) Report.At(RuleNamed("header.reserved"), Path, "reserved, but not zero");
    }
    // A count or number that must lie from 1 to High: "0, but a disc has 1 to
    // 99 titles", where Holder is "a disc" and Counted "titles".
    void Count(const Rule& Broken, const std::string& Path, std::uint64_t Value, std::uint64_t High,
               std::string_view Holder, std::string_view Counted) const
    {
        // Both ends of the range are checked. For example, Value 120 with High 99, Holder "a title
        // set" and Counted "titles" gives "120, but a title set has 1 to 99 titles".
        if (Value == 0 || Value > High)
            Report.At(Broken, Path,
                      Text(Value) + ", but " + std::string(Holder) + " has 1 to " + Text(High) + " " +
                          std::string(Counted));
    }
    // Reserved field inside a table rather than a header. Value must compare with 0 and convert to
    // a 64-bit number for Text, so only integral fields fit here.
    template <class Value>
    void TableReserved(const std::string& Path, const Value& Field) const
    {
        // Example: a table's Reserved holding 3 reports "reserved, but 3, not zero" at the given
        // path.
        if (Field != 0) Report.At(RuleNamed("table.reserved"), Path, "reserved, but " + Text(Field) + ", not zero");
    }
};

// Every field of Record named Reserved (not its sub-records) that is not
// zero. A field whose meaning the layouts give (category bytes that discs
// use) is not reserved, whatever its name.
template <class Record>
void CheckReservedFields(const Checker& Check, const std::string& Path, const Record& R)
{
    // Called once for each field of R by Fields. Field carries the layout name and meaning, and
    // Value is the member itself.
    auto Visit = [&](const auto& Field, const auto& Value) {
        using Value_Type = std::remove_cvref_t<decltype(Value)>;
        // Two filters apply: the layout name must begin with "Reserved", and fields the layout
        // marks with a meaning other than Plain are kept even when the name matches.
        if (!Field.Name.starts_with("Reserved") || Field.What != layout::Meaning::Plain) return;
        // Sub-records and other composite members fail both tests and are skipped here; callers
        // check them separately (menu and title set attributes, for instance).
        if constexpr (std::is_integral_v<Value_Type> || ByteRun<Value_Type>) Check.Reserved(Member(Path, Field.Name), Value);
    };
    // Fields walks R's members in layout order and hands each to Visit.
    Fields(Visit, R);
}

// The rules are named with RuleNamed at compile time; this keeps each call short.
#define RULE(Name) RuleNamed(Name)

// Formats a 16-bit value as "0x" and four lowercase hex digits, for codes that are not letters.
// Shifts 12, 8, 4 and 0 pick the nibbles from high to low, so 0x00FF prints as "0x00ff".
std::string HexWord(std::uint16_t Value)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string Text = "0x";
    for (int Shift = 12; Shift >= 0; Shift -= 4) Text += Digits[(Value >> Shift) & 0xF];
    return Text;
}

// Where a table's entries may begin: after its header and its search pointers.
template <class List>
std::uint64_t PointersEnd(const List& Table)
{
    // The fixed header plus one search pointer per chain, computed in 64 bits so a large
    // Number_of_PGCs cannot wrap. Any Offset_of_PGC below this lands in the header or the
    // pointers.
    return layout::Fixed_Size<List> + std::uint64_t{PGCI_SRP_Size} * Table.Number_of_PGCs;
}

// The same bound for a menu table: fixed header plus one language-unit pointer per unit.
inline std::uint64_t PointersEnd(const PGCI_UT& Table)
{
    // Used by CheckMenus to classify a language-unit offset below this as outside the unit area.
    return layout::Fixed_Size<PGCI_UT> + std::uint64_t{PGCI_LU_SRP_Size} * Table.Number_of_Language_Units;
}

// ---------------------------------------------------------------------------
// Stream attributes

void CheckMenuAttributes(const Checker& Check, const std::string& Path, const MENU_ATTRIBUTES& Block)
{
    // Only the low byte of Number_of_Audio_Streams is the count, so the high byte is reserved.
    Check.Reserved(Member(Path, "Number_of_Audio_Streams") + " (high byte)", Block.Number_of_Audio_Streams >> 8);
    // Menus carry at most one audio stream, so every attribute slot from index 1 on must be zero
    // whatever the count says.
    for (std::size_t I = 1; I < Block.Audio_Attributes.size(); ++I)
        Check.Reserved(Element(Path, "Audio_Attributes", I), Block.Audio_Attributes[I]);
    // For subpictures the count lives in the second byte and the first is reserved.
    Check.Reserved(Member(Path, "Number_of_Subpicture_Streams") + " (high byte)", Block.Number_of_Subpicture_Streams[0]);
    // Runs after the hand-written checks so Reserved-named members of the block are covered too.
    CheckReservedFields(Check, Path, Block);
    // Counts are taken from the same bytes whose other halves were just checked as reserved.
    const unsigned Audio = Block.Number_of_Audio_Streams & 0xFF, Subpictures = Block.Number_of_Subpicture_Streams[1];
    // Counts of 0 and 1 both pass, because a menu may have no audio.
    if (Audio > 1)
        Check.Report.At(RULE("header.streams"), Member(Path, "Number_of_Audio_Streams"),
                        Text(Audio) + " streams, but menus have at most 1");
    if (Subpictures > 1)
        Check.Report.At(RULE("header.streams"), Member(Path, "Number_of_Subpicture_Streams"),
                        Text(Subpictures) + " streams, but menus have at most 1");
}

// Title-set attributes hold up to as many audio and subpicture streams as their arrays have slots.
// Slots past the declared count must be empty.
void CheckTitleSetAttributes(const Checker& Check, const std::string& Path, const TITLE_SET_ATTRIBUTES& Block)
{
    // Both counts come from the low byte; the high bytes are checked as reserved below.
    const unsigned Audio = Block.Number_of_Audio_Streams & 0xFF, Subpictures = Block.Number_of_Subpicture_Streams & 0xFF;
    Check.Reserved(Member(Path, "Number_of_Audio_Streams") + " (high byte)", Block.Number_of_Audio_Streams >> 8);
    Check.Reserved(Member(Path, "Number_of_Subpicture_Streams") + " (high byte)",
                   Block.Number_of_Subpicture_Streams >> 8);
    CheckReservedFields(Check, Path, Block);
    // The counts are compared with the array sizes, so the limits follow the layout's array
    // lengths.
    if (Audio > Block.Audio_Attributes.size())
        Check.Report.At(RULE("header.streams"), Member(Path, "Number_of_Audio_Streams"),
                        Text(Audio) + " streams, but titles have at most 8");
    if (Subpictures > Block.Subpicture_Attributes.size())
        Check.Report.At(RULE("header.streams"), Member(Path, "Number_of_Subpicture_Streams"),
                        Text(Subpictures) + " streams, but titles have at most 32");
    // Unused slots start at the count. When the count exceeds the array, the loop does not run,
    // and the excess is already reported above.
    for (std::size_t I = Audio; I < Block.Audio_Attributes.size(); ++I)
        Check.Reserved(Element(Path, "Audio_Attributes", I), Block.Audio_Attributes[I]);
    for (std::size_t I = Subpictures; I < Block.Subpicture_Attributes.size(); ++I)
        Check.Reserved(Element(Path, "Subpicture_Attributes", I), Block.Subpicture_Attributes[I]);
    // Of each multichannel extension only the flag bits are defined.
    for (std::size_t I = 0; I < Block.Multichannel_Extension.size(); ++I) {
        // Each extension is a run of flag bytes indexed from 0.
        const auto& Flags = Block.Multichannel_Extension[I];
        // Bytes 0 and 1 may set only bit 0, bytes 2 to 4 only their low four bits, and every byte
        // from 5 on must be zero. For example, 0x01 in byte 0 is clean, while 0x02 is not.
        const bool Clean = (Flags[0] & 0xFE) == 0 && (Flags[1] & 0xFE) == 0 && (Flags[2] & 0xF0) == 0 &&
                           (Flags[3] & 0xF0) == 0 && (Flags[4] & 0xF0) == 0 &&
                           std::all_of(Flags.begin() + 5, Flags.end(), [](std::uint8_t B) { return B == 0; });
        // Passing 1 forces Reserved to report, so a dirty extension yields one finding under its
        // element path.
        if (!Clean) Check.Reserved(Element(Path, "Multichannel_Extension", I), 1);
    }
}

// ---------------------------------------------------------------------------
// Where a table lies in the file

// Every present table must lie in the file's whole sectors, and start no
// later than the IFO's last sector.
template <class Record>
void CheckTablePlacement(const Checker& Check, const std::string& Kind, const Record& R, std::uint32_t Last_Sector_of_IFO)
{
    // The bound is in whole sectors, so a table that would reach into a partial last sector is
    // reported as outside the file.
    const std::int64_t Whole = WholeBytes(Check.File_Bytes);
    // ForEachTable yields, for each of the record's tables, the member pointers to its start
    // sector and its body, plus its name.
    layout::ForEachTable<Record>([&](const auto& Table) {
        // Reads the start sector through the member pointer on this record.
        const std::uint32_t Start = R.*Table.Start_Sector;
        // A start sector of 0 means the table is absent. Whether it is required is left to
        // RequireTable.
        if (Start == 0) return;
        // The finding names the header's start-sector field, looked up by member pointer in the
        // record's layout.
        const std::string Field = Member(Kind, layout::Layout<Record>::Fields.NameOf(Table.Start_Sector));
        // A table must begin within the IFO part of the set, not in the VOBS or the BUP after it.
        if (Start > Last_Sector_of_IFO)
            Check.Report.At(RULE("header.table-sector"), Field,
                            Text(Start) + ", after the IFO's last sector " + Text(Last_Sector_of_IFO));
        // Last byte offset within the table plus one, added to the table's first byte in the file.
        // For example, start sector 3 and Last_Byte 99 give 3 sectors' bytes plus 100.
        const std::int64_t End = std::int64_t{Start} * Sector_Size + (R.*Table.Member).Last_Byte + 1;
        // Both start and end are reported for the same table when both fail; the findings are
        // independent.
        if (End > Whole)
            Check.Report.At(RULE("table.outside-file"), Field,
                            std::string(Table.Name) + " at sector " + Text(Start) + " ends at byte " + Text(End) +
                                ", beyond the file's " + Text(Whole / Sector_Size) + " whole sectors");
    });
}

// Only a zero start sector is reported. Placement of a present table is left to
// CheckTablePlacement.
void RequireTable(const Checker& Check, const std::string& Kind, std::string_view Field, std::uint32_t Start,
                  std::string_view What)
{
    if (Start == 0)
        Check.Report.At(RULE("header.table-sector"), Member(Kind, Field),
                        "0, but every " + std::string(What) + " has this table");
}

// A VOBS lies after the IFO and before the BUP, both taking at least one sector.
void CheckVobsSector(const Checker& Check, const std::string& Path, std::uint32_t Start, std::uint32_t Last_of_IFO,
                     std::uint32_t Last_of_Set)
{
    // A start of 0 means no VOBS and passes. Otherwise the start must lie strictly between the two
    // bounds. For example, with Last_of_IFO 5 and Last_of_Set 100, sectors 6 to 99 pass.
    if (Start != 0 && (Start <= Last_of_IFO || Start >= Last_of_Set))
        Check.Report.At(RULE("header.vobs-sector"), Path,
                        Text(Start) + " does not lie after the IFO's last sector " + Text(Last_of_IFO) +
                            " and before the set's last sector " + Text(Last_of_Set));
}

// Kind is "VMG" or "VTS", and the field names are built from it, such as
// "VTS.Last_Sector_of_VTSI".
void CheckLastSectors(const Checker& Check, const std::string& Kind, std::uint32_t Last_of_Set,
                      std::uint32_t Last_of_IFO, bool Nonzero_Required)
{
    const std::string Set_Field = Member(Kind, "Last_Sector_of_" + Kind);
    const std::string Ifo_Field = Member(Kind, "Last_Sector_of_" + Kind + "I");
    // Only the video manager requires nonzero last sectors; CheckTitleSet passes false.
    if (Nonzero_Required && Last_of_Set == 0) Check.Report.At(RULE("header.last-sector"), Set_Field, "0");
    if (Nonzero_Required && Last_of_IFO == 0) Check.Report.At(RULE("header.last-sector"), Ifo_Field, "0");
    // The IFO and its BUP each take Last_of_IFO + 1 sectors. For example, Last_of_IFO 3 with
    // Last_of_Set 5 gives 6 > 5 and a finding. The doubling is done in 64 bits so it cannot wrap.
    if (2 * std::uint64_t{Last_of_IFO} > Last_of_Set)
        Check.Report.At(RULE("header.last-sector"), Set_Field,
                        Text(Last_of_Set) + " leaves no room for the IFO and its BUP of " + Text(Last_of_IFO + 1ull) +
                            " sectors each (" + Member(Kind, "Last_Sector_of_" + Kind + "I") + " " +
                            Text(Last_of_IFO) + ")");
}

// Least is the smallest accepted last byte of the header table: 341 for the manager, 0 (no bound)
// for a title set.
void CheckHeaderEnd(const Checker& Check, const std::string& Kind, std::uint32_t Last_Byte, std::uint32_t Last_of_IFO,
                    std::uint32_t Least)
{
    const std::string Field = Member(Kind, "Last_Byte_of_" + Kind + "I_MAT");
    // Both conditions are tested on their own, so a header can earn two findings.
    if (Last_Byte < Least)
        Check.Report.At(RULE("header.header-end"), Field, Text(Last_Byte) + ", less than " + Text(Least));
    // The quotient is the sector holding the header's last byte, and it must not lie past the
    // IFO's last sector.
    if (Last_Byte / Sector_Size > Last_of_IFO)
        Check.Report.At(RULE("header.header-end"), Field,
                        Text(Last_Byte) + " lies beyond the IFO's last sector " + Text(Last_of_IFO));
}

// ---------------------------------------------------------------------------
// Program chains

enum class Domain { First_Play, Menu_VMG, Menu_VTS, Title };

// Everything a chain's checks need to know beyond the chain itself. It is built per chain by
// CheckChainList and by CheckManager for the first-play chain.
struct ChainContext {
    // The domain the chain belongs to. CheckLinks uses it to word its message for the first-play
    // chain, which has no table.
    Domain Where;
    std::size_t Chains;             // in the chain's table, for its links
    const C_ADT* Cells;             // the domain's cell address table; nullptr when absent
    std::int64_t Start;             // the chain's first byte in the file
};

// The four sub-table offsets against where the chain's sub-tables lie.
void CheckChainOffsets(const Checker& Check, const std::string& Path, const PGC& Chain, std::int64_t Start)
{
    // LayOutPGC gives where each sub-table would start if laid out after the chain's header, given
    // the chain's absolute start, and the chain's total size.
    const layout::PGCLayout Expected = layout::LayOutPGC(Chain, Start);
    const std::pair<std::string_view, std::pair<std::uint16_t, std::int64_t>> Offsets[] = {
        {"Offset_of_Command_Table", {Chain.Offset_of_Command_Table, Expected.Command_Table}},
        {"Offset_of_Program_Map", {Chain.Offset_of_Program_Map, Expected.Program_Map}},
        {"Offset_of_Cell_Playback", {Chain.Offset_of_Cell_Playback, Expected.Cell_Playback}},
        {"Offset_of_Cell_Position", {Chain.Offset_of_Cell_Position, Expected.Cell_Position}},
    };
    // Each stored offset is compared with where the layout puts that sub-table.
    for (const auto& [Name, Values] : Offsets) {
        const auto [Stored, Lies] = Values;
        // 0 marks an absent sub-table and is left to CheckPrograms; a stored offset equal to the
        // laid-out one passes.
        if (Stored == 0 || Stored == Lies) continue;
        // An offset inside the header or at or past the chain's end is "outside". One within the
        // chain but in the wrong place is "elsewhere".
        const bool Outside = Stored < PGC_Header_Size || Stored >= Expected.Size;
        Check.Report.At(Outside ? RULE("offset.outside") : RULE("offset.elsewhere"), Member(Path, Name),
                        Text(Stored) + ", but the sub-table lies at byte " + Text(static_cast<std::uint64_t>(Lies)) +
                            " of the chain (" + Text(static_cast<std::uint64_t>(Expected.Size)) + " bytes)");
    }
    // Checked only when a command table is present. The count in the message removes the 8-byte
    // table header and counts 8-byte commands: a last byte of 23 gives (23 - 7) / 8 = 2 commands.
    if (Chain.Offset_of_Command_Table != 0 && Chain.Command_Table_Last_Byte < Expected.Command_Table_Last_Byte)
        Check.Report.At(RULE("pgc.commands"), Member(Path, "Command_Table_Last_Byte"),
                        Text(Chain.Command_Table_Last_Byte) + ", but its " +
                            Text((Expected.Command_Table_Last_Byte - 7) / 8) + " commands end at byte " +
                            Text(static_cast<std::uint64_t>(Expected.Command_Table_Last_Byte)));
}

void CheckPrograms(const Checker& Check, const std::string& Path, const PGC& Chain)
{
    // Each program begins at a distinct cell, so there can be no more programs than cells.
    if (Chain.Number_of_Programs > Chain.Number_of_Cells)
        Check.Report.At(RULE("pgc.programs"), Member(Path, "Number_of_Programs"),
                        Text(Chain.Number_of_Programs) + " programs, but " + Text(Chain.Number_of_Cells) + " cells");
    // The program map and both cell tables go together: all present with programs, all absent
    // without.
    const std::pair<std::string_view, std::uint16_t> Tables[] = {{"Offset_of_Program_Map", Chain.Offset_of_Program_Map},
                                                                 {"Offset_of_Cell_Playback", Chain.Offset_of_Cell_Playback},
                                                                 {"Offset_of_Cell_Position", Chain.Offset_of_Cell_Position}};
    for (const auto& [Name, Offset] : Tables) {
        if (Chain.Number_of_Programs == 0 && Offset != 0)
            Check.Report.At(RULE("pgc.programs"), Member(Path, Name), Text(Offset) + ", but the chain has no programs");
        if (Chain.Number_of_Programs != 0 && Offset == 0)
            Check.Report.At(RULE("pgc.programs"), Member(Path, Name),
                            "0, but the chain has " + Text(Chain.Number_of_Programs) + " programs");
    }
    // The playback mode (byte 0xA2, held as Still_Time) and the chain's still
    // time (byte 0xA3, held as Playback_Mode) mean nothing without programs.
    if (Chain.Number_of_Programs == 0 && (Chain.Still_Time != 0 || Chain.Playback_Mode != 0))
        Check.Reserved(Member(Path, Chain.Still_Time != 0 ? "Still_Time" : "Playback_Mode"), 1);
    // Nothing to walk without programs or a map; the mismatch has already been reported above.
    if (Chain.Number_of_Programs == 0 || Chain.Program_Map.empty()) return;
    // Walks only entries both counted and stored, so a short map cannot be indexed past its end.
    const std::size_t Programs = std::min<std::size_t>(Chain.Number_of_Programs, Chain.Program_Map.size());
    // Example: a map of {1, 3, 3} passes entries 0 and 1, and entry 2 is reported because 3 is not
    // after 3.
    for (std::size_t P = 0; P < Programs; ++P) {
        const std::uint8_t Cell = Chain.Program_Map[P];
        const std::string Entry = Element(Path, "Program_Map", P);
        // The first program must start at cell 1, and every later one strictly after the one
        // before. Each entry must also name a cell the chain has.
        if (P == 0 && Cell != 1)
            Check.Report.At(RULE("pgc.program-map"), Entry, "the first program starts at cell " + Text(Cell) + ", not 1");
        else if (P > 0 && Cell <= Chain.Program_Map[P - 1])
            Check.Report.At(RULE("pgc.program-map"), Entry,
                            "cell " + Text(Cell) + ", not after the program before's cell " +
                                Text(Chain.Program_Map[P - 1]));
        // Checked separately from the order, so one entry can earn two findings.
        if (Cell > Chain.Number_of_Cells)
            Check.Report.At(RULE("pgc.program-map"), Entry,
                            "cell " + Text(Cell) + ", but the chain has " + Text(Chain.Number_of_Cells) + " cells");
    }
}

void CheckCommandCounts(const Checker& Check, const std::string& Path, const PGC& Chain)
{
    // Without a command table the counts are not looked at.
    if (Chain.Offset_of_Command_Table == 0) return;
    // The sum is formed in unsigned, so three counts of 200, 40 and 30 total 270 and are reported.
    const unsigned Commands =
        unsigned{Chain.Number_of_Pre_Commands} + Chain.Number_of_Post_Commands + Chain.Number_of_Cell_Commands;
    // The finding is filed at Number_of_Pre_Commands, the first of the three counts.
    if (Commands > 255)
        Check.Report.At(RULE("pgc.commands"), Member(Path, "Number_of_Pre_Commands"),
                        Text(Commands) + " commands in all, more than the 255 a chain may hold");
}

// Links are chain numbers within the same table, and 0 means no link.
void CheckLinks(const Checker& Check, const std::string& Path, const PGC& Chain, const ChainContext& Context)
{
    const std::pair<std::string_view, std::uint16_t> Links[] = {{"Next_PGC_Number", Chain.Next_PGC_Number},
                                                                {"Previous_PGC_Number", Chain.Previous_PGC_Number},
                                                                {"GoUp_PGC_Number", Chain.GoUp_PGC_Number}};
    // Any number above the table's chain count is reported. The first-play chain has a count of 0,
    // so any nonzero link it holds is reported.
    for (const auto& [Name, Number] : Links)
        if (Number > Context.Chains)
            Check.Report.At(RULE("pgc.link"), Member(Path, Name),
                            "chain " + Text(Number) + ", but " +
                                (Context.Where == Domain::First_Play ? std::string("the first-play chain has no table")
                                                                      : "its table has " + Text(Context.Chains)));
}

// Block mode (bits 7-6) and block type (bits 5-4) of a cell's first category
// byte: not in a block (0, 0), or an angle block (type 1) begun by its first
// cell (1), continued (2) and ended by its last (3).
void CheckCells(const Checker& Check, const std::string& Path, const PGC& Chain, const ChainContext& Context)
{
    // True while the cells walked so far have opened an angle block that no mode-3 cell has
    // closed.
    unsigned Open_Block = 0;
    // Walks the playback entries in order, because block structure depends on the cells before.
    for (std::size_t C = 0; C < Chain.Cell_Playback.size(); ++C) {
        const C_PBI& Cell = Chain.Cell_Playback[C];
        const std::string Where = Element(Path, "Cell_Playback", C);
        // Within a cell, the first VOBU start, the last VOBU start and the last VOBU end must not
        // decrease.
        if (Cell.First_VOBU_Start_Sector > Cell.Last_VOBU_Start_Sector)
            Check.Report.At(RULE("cell.sector-order"), Member(Where, "First_VOBU_Start_Sector"),
                            Text(Cell.First_VOBU_Start_Sector) + " lies after Last_VOBU_Start_Sector " +
                                Text(Cell.Last_VOBU_Start_Sector));
        if (Cell.Last_VOBU_Start_Sector > Cell.Last_VOBU_End_Sector)
            Check.Report.At(RULE("cell.sector-order"), Member(Where, "Last_VOBU_Start_Sector"),
                            Text(Cell.Last_VOBU_Start_Sector) + " lies after Last_VOBU_End_Sector " +
                                Text(Cell.Last_VOBU_End_Sector));
        // Mode is bits 7-6 and type is bits 5-4. For example, a byte of 0x50 gives mode 1 and type
        // 1, which begins an angle block.
        const unsigned Mode = Cell.Category_Byte_1 >> 6, Type = (Cell.Category_Byte_1 >> 4) & 3;
        const std::string Category = Member(Where, "Category_Byte_1");
        // Mode and type must be zero together or nonzero together, and the only block type is 1. A
        // category failing this skips the sequence checks below.
        if ((Mode == 0) != (Type == 0) || Type > 1)
            Check.Report.At(RULE("cell.block"), Category,
                            "block mode " + Text(Mode) + " with block type " + Text(Type) +
                                " (a cell is in no block, mode 0 type 0, or in an angle block, type 1)");
        else if ((Mode == 1 && Open_Block) || ((Mode == 2 || Mode == 3) && !Open_Block))
            Check.Report.At(RULE("cell.block"), Category,
                            Mode == 1 ? "begins an angle block inside another" : "continues an angle block that no cell began");
        else if (Mode == 0 && Open_Block)
            Check.Report.At(RULE("cell.block"), Category, "ends an angle block without its last cell");
        // Modes 1 and 2 leave a block open, while modes 0 and 3 close it. For example, the run 1,
        // 2, 3 leaves it open, open, then closed.
        Open_Block = Mode == 1 || Mode == 2;
        // Cell commands are numbered from 1, and 0 means none. A nonzero number needs a command
        // table and must not exceed the chain's cell-command count.
        if (Cell.Command_Number > Chain.Number_of_Cell_Commands || (Cell.Command_Number != 0 && Chain.Offset_of_Command_Table == 0))
            Check.Report.At(RULE("pgc.cell-command"), Member(Where, "Command_Number"),
                            "cell command " + Text(Cell.Command_Number) + ", but the chain has " +
                                Text(Chain.Offset_of_Command_Table == 0 ? 0 : Chain.Number_of_Cell_Commands));
    }
    // A block still open after the last cell is reported at that cell's category byte.
    if (Open_Block && !Chain.Cell_Playback.empty())
        Check.Report.At(RULE("cell.block"), Member(Element(Path, "Cell_Playback", Chain.Cell_Playback.size() - 1),
                                                   "Category_Byte_1"),
                        "the chain ends inside an angle block");

    // Entry C of Cell_Position gives the VOB and cell IDs under which playback entry C is found in
    // the domain's cell address table.
    for (std::size_t C = 0; C < Chain.Cell_Position.size(); ++C) {
        const C_POSI& Position = Chain.Cell_Position[C];
        const std::string Where = Element(Path, "Cell_Position", C);
        Check.TableReserved(Member(Where, "Reserved"), Position.Reserved);
        // Without a cell address table, no position can be resolved, so each one is reported.
        if (Context.Cells == nullptr) {
            Check.Report.At(RULE("cell.position"), Where,
                            "the domain has no cell address table to find VOB " + Text(Position.VOB_ID) + " cell " +
                                Text(Position.Cell_ID) + " in");
            continue;
        }
        // A cell may be addressed in several pieces (interleaved units): its
        // sectors lie within the first piece's start and the last one's end.
        std::int64_t First = -1, Last = -1;
        // Scans every entry for this VOB and cell pair. First keeps the first match's start, and
        // Last keeps the greatest end among all matches.
        for (const CELL_ADDRESS& Address : Context.Cells->Cell_Addresses)
            if (Address.VOB_ID == Position.VOB_ID && Address.Cell_ID == Position.Cell_ID) {
                if (First < 0) First = Address.Start_Sector;
                Last = std::max<std::int64_t>(Last, Address.Last_Sector);
            }
        // No entry matched, so there are no sectors to compare with.
        if (First < 0) {
            Check.Report.At(RULE("cell.position"), Where,
                            "VOB " + Text(Position.VOB_ID) + " cell " + Text(Position.Cell_ID) +
                                " is no entry of the cell address table");
            continue;
        }
        // The playback entry with the same index must lie within the addressed span. Indexes past
        // the playback table have nothing to compare.
        if (C < Chain.Cell_Playback.size()) {
            const C_PBI& Cell = Chain.Cell_Playback[C];
            if (Cell.First_VOBU_Start_Sector < First || Cell.Last_VOBU_End_Sector > Last)
                Check.Report.At(RULE("cell.position"), Element(Path, "Cell_Playback", C),
                                "sectors " + Text(Cell.First_VOBU_Start_Sector) + " to " + Text(Cell.Last_VOBU_End_Sector) +
                                    ", but VOB " + Text(Position.VOB_ID) + " cell " + Text(Position.Cell_ID) +
                                    " lies at sectors " + Text(static_cast<std::uint64_t>(First)) + " to " +
                                    Text(static_cast<std::uint64_t>(Last)));
        }
    }
}

void CheckChain(const Checker& Check, const std::string& Path, const PGC& Chain, const ChainContext& Context)
{
    // Runs the chain's own reserved and stream-control checks first, then the sub-table, program,
    // command, link and cell checks, in that order.
    Check.TableReserved(Member(Path, "Reserved"), Chain.Reserved);
    // The top bit of a stream-control entry's first byte marks the stream available. An
    // unavailable entry must be all zeros, and otherwise it is reported as reserved.
    for (std::size_t I = 0; I < Chain.Audio_Stream_Control.size(); ++I)
        if ((Chain.Audio_Stream_Control[I][0] & 0x80) == 0 && !AllZero(Chain.Audio_Stream_Control[I]))
            Check.Reserved(Element(Path, "Audio_Stream_Control", I), 1);
    for (std::size_t I = 0; I < Chain.Subpicture_Stream_Control.size(); ++I)
        if ((Chain.Subpicture_Stream_Control[I][0] & 0x80) == 0 && !AllZero(Chain.Subpicture_Stream_Control[I]))
            Check.Reserved(Element(Path, "Subpicture_Stream_Control", I), 1);
    // Context.Start is the chain's absolute first byte, so offsets are laid out where the chain
    // really sits.
    CheckChainOffsets(Check, Path, Chain, Context.Start);
    CheckPrograms(Check, Path, Chain);
    CheckCommandCounts(Check, Path, Chain);
    CheckLinks(Check, Path, Chain, Context);
    CheckCells(Check, Path, Chain, Context);
}

// A list of chains: a menu language unit or a title set's VTS_PGCIT, which
// begins at List_Start in the file.
template <class List>
void CheckChainList(const Checker& Check, const std::string& Path, const List& Table, std::int64_t List_Start,
                    Domain Where, const C_ADT* Cells)
{
    // Used for a title set's PGCIT and for each menu language unit. Both list their chains after a
    // header and one search pointer per chain.
    Check.TableReserved(Member(Path, "Reserved"), Table.Reserved);
    // The chain starts, as byte offsets within the table, that the layout would give.
    const std::vector<std::int64_t> Starts = layout::ChainStartsIn(Table);
    const std::uint64_t Header = PointersEnd(Table);
    // Bounded by both arrays, so a pointer without a chain, or a chain without a pointer, is not
    // indexed.
    for (std::size_t J = 0; J < Table.PGC_Search_Pointers.size() && J < Table.PGCs.size(); ++J) {
        const PGCI_SRP& Pointer = Table.PGC_Search_Pointers[J];
        const std::string Where_Pointer = Element(Path, "PGC_Search_Pointers", J);
        // The low four bits of the second category byte are reserved.
        if ((Pointer.Category_Byte_2 & 0x0F) != 0)
            Check.Report.At(RULE("table.reserved"), Member(Where_Pointer, "Category_Byte_2"),
                            "its low four bits are reserved, but not zero");
        // A stored offset is compared with where the chain would be laid out.
        if (Pointer.Offset_of_PGC != Starts[J]) {
            // An offset is "outside" when it falls in the header or pointers, or when a chain
            // header starting there would run past the table's Last_Byte. Otherwise it is
            // "elsewhere".
            const bool Outside = Pointer.Offset_of_PGC < Header ||
                                 std::uint64_t{Pointer.Offset_of_PGC} + PGC_Header_Size > std::uint64_t{Table.Last_Byte} + 1;
            Check.Report.At(Outside ? RULE("offset.outside") : RULE("offset.elsewhere"),
                            Member(Where_Pointer, "Offset_of_PGC"),
                            Text(Pointer.Offset_of_PGC) + ", but the chain lies at byte " +
                                Text(static_cast<std::uint64_t>(Starts[J])) + " of its table (" +
                                Text(Table.Last_Byte + 1ull) + " bytes)");
        }
        // The chain's absolute start is the list's start plus its offset in the list. Links are
        // checked against the count of chains in this list.
        CheckChain(Check, Element(Path, "PGCs", J), Table.PGCs[J], {Where, Table.PGCs.size(), Cells, List_Start + Starts[J]});
    }
}

// ---------------------------------------------------------------------------
// Menus

// Menu types of an entry chain's category (low four bits), and the bit of
// Menu_Existence that marks each present.
struct MenuType {
    unsigned Type;
    std::uint8_t Existence_Bit;
    const char* Name;
};
// The video manager's menus have one type only.
constexpr MenuType Manager_Menus[] = {{2, 0x80, "title menu"}};
// A title set's menus hold five types, one Menu_Existence bit each, from 0x80 down to 0x08.
constexpr MenuType Title_Set_Menus[] = {{3, 0x80, "root menu"},
                                        {4, 0x40, "subpicture menu"},
                                        {5, 0x20, "audio menu"},
                                        {6, 0x10, "angle menu"},
                                        {7, 0x08, "chapter menu"}};

// Compares the entry chains a language unit holds with the menu types its pointer marks as
// present.
void CheckMenuTypes(const Checker& Check, const std::string& Unit_Path, const PGCI_LU& Unit, std::uint8_t Existence,
                    std::span<const MenuType> Types, const std::string& Existence_Path)
{
    // Types already found, so a second entry chain of the same type is reported.
    std::set<unsigned> Seen;
    for (std::size_t J = 0; J < Unit.PGC_Search_Pointers.size(); ++J) {
        const std::uint8_t Category = Unit.PGC_Search_Pointers[J].Category_Byte_1;
        if ((Category & 0x80) == 0) continue;   // not an entry chain
        // The low four bits give the menu type.
        const unsigned Type = Category & 0x0F;
        const std::string Where = Member(Element(Unit_Path, "PGC_Search_Pointers", J), "Category_Byte_1");
        // A type this domain lacks is reported. A known type is recorded, or reported when it is
        // already in Seen.
        if (std::none_of(Types.begin(), Types.end(), [&](const MenuType& Each) { return Each.Type == Type; }))
            Check.Report.At(RULE("menu.type"), Where, "an entry chain of menu type " + Text(Type) + ", which this domain does not have");
        else if (!Seen.insert(Type).second)
            Check.Report.At(RULE("menu.type"), Where, "a second entry chain of menu type " + Text(Type));
    }
    // Each known type's existence bit must be set exactly when an entry chain of that type was
    // found.
    for (const MenuType& Each : Types) {
        // Example: bit 0x40 set but no entry chain of type 4 reports the subpicture menu as marked
        // present with no chain.
        const bool Marked = (Existence & Each.Existence_Bit) != 0, Present = Seen.contains(Each.Type);
        if (Marked != Present)
            Check.Report.At(RULE("menu.existence"), Existence_Path,
                            std::string("marks the ") + Each.Name + (Marked ? " present, but no entry chain is one"
                                                                            : " absent, but an entry chain is one"));
    }
}

// Start_Sector is the table's sector, used to turn unit offsets into absolute file positions for
// the chains' layout.
void CheckMenus(const Checker& Check, const std::string& Path, const PGCI_UT& Table, std::uint32_t Start_Sector,
                Domain Where, const C_ADT* Cells)
{
    Check.TableReserved(Member(Path, "Reserved"), Table.Reserved);
    Check.Count(RULE("table.count"), Member(Path, "Number_of_Language_Units"),
                Table.Number_of_Language_Units, 99, "a menu table", "language units");
    // The units' starts within the table, as the layout would place them.
    const std::vector<std::int64_t> Starts = layout::UnitStartsIn(Table);
    const std::uint64_t Header = PointersEnd(Table);
    // Language codes seen so far, so a second unit for the same code is reported.
    std::set<std::uint16_t> Languages;
    // Bounded by both arrays, so the pointer and unit with the same index are always checked
    // together.
    for (std::size_t U = 0; U < Table.Language_Search_Pointers.size() && U < Table.Language_Units.size(); ++U) {
        const PGCI_LU_SRP& Pointer = Table.Language_Search_Pointers[U];
        const PGCI_LU& Unit = Table.Language_Units[U];
        const std::string Where_Pointer = Element(Path, "Language_Search_Pointers", U);
        const std::string Where_Unit = Element(Path, "Language_Units", U);
        // The low three bits of Menu_Existence are reserved.
        if ((Pointer.Menu_Existence & 0x07) != 0)
            Check.Report.At(RULE("table.reserved"), Member(Where_Pointer, "Menu_Existence"),
                            "its low three bits are reserved, but not zero");
        // The code is held as two bytes, the high byte first. Each must be a lowercase ASCII
        // letter.
        const char High = static_cast<char>(Pointer.Language_Code >> 8), Low = static_cast<char>(Pointer.Language_Code);
        if (!(High >= 'a' && High <= 'z' && Low >= 'a' && Low <= 'z'))
            Check.Report.At(RULE("menu.language-code"), Member(Where_Pointer, "Language_Code"),
                            HexWord(Pointer.Language_Code) + " is no two-letter language code");
        else if (!Languages.insert(Pointer.Language_Code).second)
            Check.Report.At(RULE("menu.language-code"), Member(Where_Pointer, "Language_Code"),
                            std::string{High, Low} + " has a language unit already");
        // An offset is "outside" when it lies in the header or pointers, or when the unit's 8-byte
        // header would run past the table's end.
        if (Pointer.Offset_of_Language_Unit != Starts[U]) {
            const bool Outside = Pointer.Offset_of_Language_Unit < Header ||
                                 std::uint64_t{Pointer.Offset_of_Language_Unit} + 8 > std::uint64_t{Table.Last_Byte} + 1;
            Check.Report.At(Outside ? RULE("offset.outside") : RULE("offset.elsewhere"),
                            Member(Where_Pointer, "Offset_of_Language_Unit"),
                            Text(Pointer.Offset_of_Language_Unit) + ", but the unit lies at byte " +
                                Text(static_cast<std::uint64_t>(Starts[U])) + " of the table (" +
                                Text(Table.Last_Byte + 1ull) + " bytes)");
        }
        if (Unit.Number_of_PGCs == 0)
            Check.Report.At(RULE("menu.language-unit"), Member(Where_Unit, "Number_of_PGCs"), "0: the unit has no menu");
        // The table's Last_Byte is checked as it is read; a unit's own, here.
        if (const std::int64_t Size = Starts[U + 1] - Starts[U]; Unit.Last_Byte + 1ll != Size)
            Check.Report.At(RULE("table.end"), Member(Where_Unit, "Last_Byte"),
                            Text(Unit.Last_Byte) + ", but the unit's chains end at byte " +
                                Text(static_cast<std::uint64_t>(Size - 1)));
        // The video manager checks against its single title menu, and a title set against its five
        // menu types.
        CheckMenuTypes(Check, Where_Unit, Unit, Pointer.Menu_Existence,
                       Where == Domain::Menu_VMG ? std::span<const MenuType>(Manager_Menus)
                                                 : std::span<const MenuType>(Title_Set_Menus),
                       Member(Where_Pointer, "Menu_Existence"));
        // The unit's chains begin at the table's absolute start plus the unit's offset within the
        // table.
        CheckChainList(Check, Where_Unit, Unit, std::int64_t{Start_Sector} * Sector_Size + Starts[U], Where, Cells);
    }
}

// ---------------------------------------------------------------------------
// Cell address tables and VOBU address maps

void CheckCellAddresses(const Checker& Check, const std::string& Path, const C_ADT& Table)
{
    Check.TableReserved(Member(Path, "Reserved"), Table.Reserved);
    // Each VOB has at least one entry, so the VOB count cannot exceed the entry count.
    if (Table.Number_of_VOBs > Table.Cell_Addresses.size())
        Check.Report.At(RULE("c_adt.vobs"), Member(Path, "Number_of_VOBs"),
                        Text(Table.Number_of_VOBs) + " VOBs, more than its " + Text(Table.Cell_Addresses.size()) +
                            " entries");
    for (std::size_t K = 0; K < Table.Cell_Addresses.size(); ++K) {
        const CELL_ADDRESS& Entry = Table.Cell_Addresses[K];
        const std::string Where = Element(Path, "Cell_Addresses", K);
        Check.TableReserved(Member(Where, "Reserved"), Entry.Reserved);
        // VOB IDs run from 1 to Number_of_VOBs, and cell IDs start at 1.
        if (Entry.VOB_ID == 0 || Entry.VOB_ID > Table.Number_of_VOBs)
            Check.Report.At(RULE("c_adt.entry"), Member(Where, "VOB_ID"),
                            Text(Entry.VOB_ID) + ", but VOB IDs run from 1 to Number_of_VOBs " + Text(Table.Number_of_VOBs));
        if (Entry.Cell_ID == 0) Check.Report.At(RULE("c_adt.entry"), Member(Where, "Cell_ID"), "0");
        // The last sector must lie strictly after the start sector.
        if (Entry.Start_Sector >= Entry.Last_Sector)
            Check.Report.At(RULE("c_adt.entry"), Member(Where, "Last_Sector"),
                            Text(Entry.Last_Sector) + ", not after Start_Sector " + Text(Entry.Start_Sector));
        // Entries are sorted by VOB ID, then cell ID. Pieces of the same cell must follow one
        // another without overlap.
        if (K > 0) {
            const CELL_ADDRESS& Before = Table.Cell_Addresses[K - 1];
            const auto Key = [](const CELL_ADDRESS& A) { return std::pair(A.VOB_ID, A.Cell_ID); };
            // The pair comparison orders by VOB ID first. For example, VOB 2 cell 1 after VOB 1
            // cell 5 passes, and VOB 1 cell 3 after VOB 1 cell 4 is reported.
            if (Key(Entry) < Key(Before) || (Key(Entry) == Key(Before) && Entry.Start_Sector <= Before.Last_Sector))
                Check.Report.At(RULE("c_adt.order"), Where,
                                "VOB " + Text(Entry.VOB_ID) + " cell " + Text(Entry.Cell_ID) + " at sector " +
                                    Text(Entry.Start_Sector) + " comes after VOB " + Text(Before.VOB_ID) + " cell " +
                                    Text(Before.Cell_ID) + " ending at sector " + Text(Before.Last_Sector));
        }
    }
}

void CheckAddressMap(const Checker& Check, const std::string& Path, const VOBU_ADMAP& Map)
{
    // Start sectors must strictly increase from each entry to the next.
    for (std::size_t I = 1; I < Map.VOBU_Start_Sectors.size(); ++I)
        if (Map.VOBU_Start_Sectors[I] <= Map.VOBU_Start_Sectors[I - 1]) {
            Check.Report.At(RULE("vobu_admap.order"), Element(Path, "VOBU_Start_Sectors", I),
                            Text(Map.VOBU_Start_Sectors[I]) + ", not after the VOBU before at sector " +
                                Text(Map.VOBU_Start_Sectors[I - 1]));
            // Only the first out-of-order entry is reported for a map.
            return;   // one finding per map: a map out of order is out of order
        }
}

// ---------------------------------------------------------------------------
// Video manager

void CheckTitles(const Checker& Check, const TT_SRPT& Table)
{
    // The path is fixed, because a manager has one title table.
    const std::string Path = "VMG.VMG_TT_SRPT";
    Check.TableReserved(Member(Path, "Reserved"), Table.Reserved);
    // Each title's angle, chapter, title set and title-within-set numbers are range-checked on
    // their own.
    Check.Count(RULE("table.count"), Member(Path, "Number_of_Titles"), Table.Number_of_Titles, 99, "a disc", "titles");
    for (std::size_t T = 0; T < Table.Titles.size(); ++T) {
        const TT_SRP& Title = Table.Titles[T];
        const std::string Where = Element(Path, "Titles", T);
        // Only the top bit of Title_Type is reserved.
        if ((Title.Title_Type & 0x80) != 0)
            Check.Report.At(RULE("table.reserved"), Member(Where, "Title_Type"), "its top bit is reserved, but set");
        Check.Count(RULE("title.angles"), Member(Where, "Number_of_Angles"),
                    Title.Number_of_Angles, 9, "a title", "angles");
        Check.Count(RULE("title.chapters"), Member(Where, "Number_of_Chapters"),
                    Title.Number_of_Chapters, 999, "a title", "chapters");
        // These check only the number ranges, not whether the named title set exists.
        if (Title.VTS_Number == 0 || Title.VTS_Number > 99)
            Check.Report.At(RULE("title.vts-exists"), Member(Where, "VTS_Number"),
                            Text(Title.VTS_Number) + ", but title sets are numbered from 1 to 99");
        if (Title.VTS_Title_Number == 0 || Title.VTS_Title_Number > 99)
            Check.Report.At(RULE("title.vts-title"), Member(Where, "VTS_Title_Number"),
                            Text(Title.VTS_Title_Number) + ", but a title set's titles are numbered from 1 to 99");
    }
}

void CheckParentalTable(const Checker& Check, const PTL_MAIT& Table)
{
    const std::string Path = "VMG.VMG_PTL_MAIT";
    // Both counts must be 1 to 99.
    Check.Count(RULE("table.count"), Member(Path, "Number_of_Countries"),
                Table.Number_of_Countries, 99, "the table", "countries");
    Check.Count(RULE("table.count"), Member(Path, "Number_of_Title_Sets"),
                Table.Number_of_Title_Sets, 99, "a disc", "title sets");
    // One 16-byte mask block for each title set plus one more. For example, 3 title sets give 64
    // bytes.
    const std::uint64_t Masks = 16 * (std::uint64_t{Table.Number_of_Title_Sets} + 1);
    // The 8-byte header and 8 bytes per country pointer. For example, 2 countries give 24, the
    // earliest a country's masks may start.
    const std::uint64_t After_Pointers = 8 + 8 * std::uint64_t{Table.Number_of_Countries};
    for (std::size_t I = 0; I < Table.Countries.size(); ++I) {
        const PTL_MAIT_SRP& Country = Table.Countries[I];
        const std::string Where = Element(Path, "Countries", I);
        Check.TableReserved(Member(Where, "Reserved"), Country.Reserved);
        // The offset is held in 32 bits, but its high 16 bits are reserved and only the low 16 are
        // used below.
        Check.TableReserved(Member(Where, "Offset_of_PTL_MAI") + " (high 16 bits)", Country.Offset_of_PTL_MAI >> 16);
        const std::uint64_t Offset = Country.Offset_of_PTL_MAI & 0xFFFF;
        // A country's masks must start after the pointers and end within the table's Last_Byte + 1
        // bytes.
        if (Offset < After_Pointers || Offset + Masks > std::uint64_t{Table.Last_Byte} + 1)
            Check.Report.At(RULE("ptl.offset"), Member(Where, "Offset_of_PTL_MAI"),
                            Text(Offset) + ": its " + Text(Masks) + " bytes of masks do not lie inside the table's " +
                                Text(Table.Last_Byte + 1ull) + " bytes after its pointers");
    }
}

void CheckAttributeTable(const Checker& Check, const VTS_ATRT& Table)
{
    const std::string Path = "VMG.VMG_VTS_ATRT";
    Check.TableReserved(Member(Path, "Reserved"), Table.Reserved);
    Check.Count(RULE("table.count"), Member(Path, "Number_of_Title_Sets"),
                Table.Number_of_Title_Sets, 99, "a disc", "title sets");
    // The 8-byte header and one 4-byte offset per title set.
    const std::uint64_t After_Offsets = 8 + 4 * std::uint64_t{Table.Number_of_Title_Sets};
    for (std::size_t I = 0; I < Table.VTS_ATR_Offsets.size() && I < Table.VTS_ATRs.size(); ++I) {
        const std::uint64_t Offset = Table.VTS_ATR_Offsets[I];
        const VTS_ATR& Entry = Table.VTS_ATRs[I];
        // The title set's attributes must start after the offsets and fit within the table,
        // checked both by the fixed attribute size and by the entry's own Last_Byte.
        if (Offset < After_Offsets || Offset + VTS_ATR_Size > std::uint64_t{Table.Last_Byte} + 1 ||
            Offset + Entry.Last_Byte > std::uint64_t{Table.Last_Byte} + 1)
            Check.Report.At(RULE("atrt.offset"), Element(Path, "VTS_ATR_Offsets", I),
                            Text(Offset) + ": the title set's " + Text(VTS_ATR_Size) +
                                " bytes of attributes do not lie inside the table's " + Text(Table.Last_Byte + 1ull) +
                                " bytes after its offsets");
        const std::string Where = Element(Path, "VTS_ATRs", I);
        // Each title set's attributes have a fixed size, so Last_Byte must be that size minus one.
        if (Entry.Last_Byte != VTS_ATR_Size - 1)
            Check.Report.At(RULE("atrt.offset"), Member(Where, "Last_Byte"),
                            Text(Entry.Last_Byte) + ", but the attributes of a title set are " + Text(VTS_ATR_Size) +
                                " bytes (Last_Byte " + Text(VTS_ATR_Size - 1) + ")");
        // Each entry's attribute blocks are checked by the same functions as the headers' own.
        CheckMenuAttributes(Check, Member(Where, "Menu_Attributes"), Entry.Menu_Attributes);
        CheckTitleSetAttributes(Check, Member(Where, "Title_Set_Attributes"), Entry.Title_Set_Attributes);
    }
}

void CheckTextData(const Checker& Check, const TXTDT_MGI& Table)
{
    const std::string Path = "VMG.VMG_TXTDT_MGI";
    // Running offset where the next language unit should begin: the fixed header, then 8 bytes per
    // unit pointer.
    std::uint64_t Expected = layout::Fixed_Size<TXTDT_MGI> + 8 * std::uint64_t{Table.Number_of_Language_Units};
    for (std::size_t I = 0; I < Table.Language_Search_Pointers.size() && I < Table.Language_Units.size(); ++I) {
        const std::uint32_t Offset = Table.Language_Search_Pointers[I].Offset_of_Language_Unit;
        if (Offset != Expected) {
            // Only an offset at or past the table's end counts as outside; any other mismatch is
            // "elsewhere".
            const bool Outside = Offset >= std::uint64_t{Table.Last_Byte} + 1;
            Check.Report.At(Outside ? RULE("offset.outside") : RULE("offset.elsewhere"),
                            Member(Element(Path, "Language_Search_Pointers", I), "Offset_of_Language_Unit"),
                            Text(Offset) + ", but the unit lies at byte " + Text(Expected) + " of the table");
        }
        // Advances by this unit's size, so the next unit is expected right after it, whatever the
        // stored offset was.
        Expected += Table.Language_Units[I].Last_Byte + 1ull;
    }
}

// Header checks come first, then table placement, then the contents of each table whose start
// sector is nonzero.
void CheckManager(const Checker& Check, const VMG& R)
{
    const std::string Kind = "VMG";
    CheckReservedFields(Check, Kind, R);
    CheckMenuAttributes(Check, Member(Kind, "Menu_Attributes"), R.Menu_Attributes);
    CheckLastSectors(Check, Kind, R.Last_Sector_of_VMG, R.Last_Sector_of_VMGI, true);
    // Volume_Number must run from 1 to Number_of_Volumes, and a zero count is reported the same
    // way.
    if (R.Number_of_Volumes == 0 || R.Volume_Number == 0 || R.Volume_Number > R.Number_of_Volumes)
        Check.Report.At(RULE("header.volumes"), Member(Kind, "Volume_Number"),
                        "volume " + Text(R.Volume_Number) + " of " + Text(R.Number_of_Volumes));
    if (R.Side_ID != 1 && R.Side_ID != 2)
        Check.Report.At(RULE("header.side"), Member(Kind, "Side_ID"), Text(R.Side_ID) + ", neither 1 nor 2");
    Check.Count(RULE("disc.title-sets"), Member(Kind, "Number_of_Title_Sets"),
                R.Number_of_Title_Sets, 99, "a disc", "title sets");
    // The manager's header table must end at byte 341 or later.
    CheckHeaderEnd(Check, Kind, R.Last_Byte_of_VMGI_MAT, R.Last_Sector_of_VMGI, 341);
    const std::uint32_t First_Play = R.Start_Byte_of_First_Play_PGC;
    // The first-play chain may sit only right after the fixed header, and it must also begin
    // before the header table's last byte. The second test runs only when the first passes.
    if (First_Play != 0 && First_Play != layout::Fixed_Size<VMG>)
        Check.Report.At(RULE("header.first-play"), Member(Kind, "Start_Byte_of_First_Play_PGC"),
                        Text(First_Play) + ", but the first-play chain lies at byte " + Text(layout::Fixed_Size<VMG>));
    else if (First_Play != 0 && First_Play >= R.Last_Byte_of_VMGI_MAT)
        Check.Report.At(RULE("header.first-play"), Member(Kind, "Start_Byte_of_First_Play_PGC"),
                        Text(First_Play) + ", not before Last_Byte_of_VMGI_MAT " + Text(R.Last_Byte_of_VMGI_MAT));
    CheckVobsSector(Check, Member(Kind, "Start_Sector_of_Menu_VOBS"), R.Start_Sector_of_Menu_VOBS,
                    R.Last_Sector_of_VMGI, R.Last_Sector_of_VMG);
    CheckTablePlacement(Check, Kind, R, R.Last_Sector_of_VMGI);
    RequireTable(Check, Kind, "Start_Sector_of_TT_SRPT", R.Start_Sector_of_TT_SRPT, "video manager");
    RequireTable(Check, Kind, "Start_Sector_of_VTS_ATRT", R.Start_Sector_of_VTS_ATRT, "video manager");

    // The menu cell address table is used only when its start sector says it is present. Both the
    // first-play chain and the menus resolve cell positions in it.
    const C_ADT* Menu_Cells = R.Start_Sector_of_VMGM_C_ADT != 0 ? &R.VMGM_C_ADT : nullptr;
    // The first-play chain has no table, so its chain count is 0, and it starts right after the
    // fixed header.
    if (First_Play != 0) CheckChain(Check, Member(Kind, "First_Play_PGC"), R.First_Play_PGC,
                                    {Domain::First_Play, 0, Menu_Cells, layout::Fixed_Size<VMG>});
    if (R.Start_Sector_of_TT_SRPT != 0) CheckTitles(Check, R.VMG_TT_SRPT);
    if (R.Start_Sector_of_VMGM_PGCI_UT != 0)
        CheckMenus(Check, Member(Kind, "VMGM_PGCI_UT"), R.VMGM_PGCI_UT, R.Start_Sector_of_VMGM_PGCI_UT,
                   Domain::Menu_VMG, Menu_Cells);
    if (R.Start_Sector_of_PTL_MAIT != 0) CheckParentalTable(Check, R.VMG_PTL_MAIT);
    if (R.Start_Sector_of_VTS_ATRT != 0) CheckAttributeTable(Check, R.VMG_VTS_ATRT);
    if (R.Start_Sector_of_TXTDT_MGI != 0) CheckTextData(Check, R.VMG_TXTDT_MGI);
    // The menu cell table's own checks run only when it is present, matching Menu_Cells.
    if (Menu_Cells) CheckCellAddresses(Check, Member(Kind, "VMGM_C_ADT"), R.VMGM_C_ADT);
    if (R.Start_Sector_of_VMGM_VOBU_ADMAP != 0) CheckAddressMap(Check, Member(Kind, "VMGM_VOBU_ADMAP"), R.VMGM_VOBU_ADMAP);
}

// ---------------------------------------------------------------------------
// Title set

void CheckParts(const Checker& Check, const VTS& R)
{
    // Checks the table mapping each title's parts to a chain and program of this title set.
    const std::string Path = "VTS.PTT_SRPT";
    const VTS_PTT_SRPT& Table = R.PTT_SRPT;
    Check.TableReserved(Member(Path, "Reserved"), Table.Reserved);
    Check.Count(RULE("table.count"), Member(Path, "Number_of_Titles"),
                Table.Number_of_Titles, 99, "a title set", "titles");
    // The 8-byte header and one 4-byte offset per title.
    const std::uint64_t After_Offsets = 8 + 4 * std::uint64_t{Table.Number_of_Titles};
    const std::uint64_t End = std::uint64_t{Table.Last_Byte} + 1;
    for (std::size_t T = 0; T < Table.Title_Offsets.size(); ++T) {
        const std::uint64_t Offset = Table.Title_Offsets[T];
        // The last title's parts run to the table's end, and every other title's parts run to the
        // next title's offset.
        const std::uint64_t Next = T + 1 < Table.Title_Offsets.size() ? Table.Title_Offsets[T + 1] : End;
        const std::string Where = Element(Path, "Title_Offsets", T);
        // The first test needs the title's first entry inside the table after its offsets. The
        // second needs the gap to the next title to hold whole entries, at least one.
        if (Offset < After_Offsets || Offset + PTT_SRP_Size > End)
            Check.Report.At(RULE("ptt.offset"), Where,
                            Text(Offset) + ": the title's parts do not lie inside the table's " + Text(End) +
                                " bytes after its offsets");
        else if (Next <= Offset || (Next - Offset) % PTT_SRP_Size != 0)
            Check.Report.At(RULE("ptt.offset"), Where,
                            Text(Offset) + ", but the next title's parts begin at byte " + Text(Next) +
                                ": the title's parts must take a whole number of entries, at least one");
    }
    for (std::size_t T = 0; T < Table.Parts.size(); ++T) {
        const std::vector<PTT_SRP>& Parts = Table.Parts[T];
        const std::string Where = Element(Path, "Parts", T);
        // A title has 1 to 999 parts.
        if (Parts.empty() || Parts.size() > 999)
            Check.Report.At(RULE("ptt.parts"), Where, Text(Parts.size()) + " parts, but a title has 1 to 999");
        for (std::size_t P = 0; P < Parts.size(); ++P) {
            const PTT_SRP& Part = Parts[P];
            // The path appends the part's index to the title's element, giving for example
            // "VTS.PTT_SRPT.Parts[2][0]".
            const std::string Part_Path = Where + "[" + std::to_string(P) + "]";
            // PGCN numbers chains from 1 within this set's PGCIT. An out-of-range chain skips the
            // program check, because there is no chain to look in.
            if (Part.PGCN == 0 || Part.PGCN > R.PGCIT.PGCs.size()) {
                Check.Report.At(RULE("ptt.program"), Member(Part_Path, "PGCN"),
                                "chain " + Text(Part.PGCN) + ", but the title set has " + Text(R.PGCIT.PGCs.size()));
                continue;
            }
            const PGC& Chain = R.PGCIT.PGCs[Part.PGCN - 1];
            // PGN numbers programs from 1 within the named chain.
            if (Part.PGN == 0 || Part.PGN > Chain.Number_of_Programs)
                Check.Report.At(RULE("ptt.program"), Member(Part_Path, "PGN"),
                                "program " + Text(Part.PGN) + ", but chain " + Text(Part.PGCN) + " has " +
                                    Text(Chain.Number_of_Programs));
        }
    }
}

void CheckTitleChains(const Checker& Check, const VTS& R)
{
    const std::string Path = "VTS.PGCIT";
    const VTS_PGCIT& Table = R.PGCIT;
    // A title set holds 1 to 9999 title chains.
    Check.Count(RULE("pgc.count"), Member(Path, "Number_of_PGCs"),
                Table.Number_of_PGCs, 9999, "a title set", "title chains");
    for (std::size_t J = 0; J < Table.PGC_Search_Pointers.size(); ++J) {
        const std::uint8_t Category = Table.PGC_Search_Pointers[J].Category_Byte_1;
        // The top bit marks an entry chain, and the low seven bits give the VTS title it enters.
        const unsigned Title = Category & 0x7F;
        // An entry chain's title must be 1 to the number of titles in the part table. Non-entry
        // chains are not checked here.
        if ((Category & 0x80) != 0 && (Title == 0 || Title > R.PTT_SRPT.Parts.size()))
            Check.Report.At(RULE("pgc.entry"), Member(Element(Path, "PGC_Search_Pointers", J), "Category_Byte_1"),
                            "the entry chain of VTS title " + Text(Title) + ", but the title set has " +
                                Text(R.PTT_SRPT.Parts.size()) + " titles");
    }
    // The table's absolute start comes from its sector, and chains resolve positions in the title
    // cell address table when present.
    CheckChainList(Check, Path, Table, std::int64_t{R.Start_Sector_of_PGCIT} * Sector_Size, Domain::Title,
                   R.Start_Sector_of_VTS_C_ADT != 0 ? &R.VTS_C_ADT : nullptr);
}

void CheckTimeMaps(const Checker& Check, const VTS_TMAPT& Table)
{
    const std::string Path = "VTS.TMAPT";
    Check.TableReserved(Member(Path, "Reserved"), Table.Reserved);
    // A present time map table must hold at least one map.
    if (Table.Number_of_TMAPs == 0)
        Check.Report.At(RULE("table.count"), Member(Path, "Number_of_TMAPs"), "0, but a time map table has a map");
    // The 8-byte header and one 4-byte offset per map.
    const std::uint64_t After_Offsets = 8 + 4 * std::uint64_t{Table.Number_of_TMAPs};
    for (std::size_t I = 0; I < Table.TMAP_Offsets.size() && I < Table.TMAPs.size(); ++I) {
        const TMAP& Map = Table.TMAPs[I];
        const std::uint64_t Offset = Table.TMAP_Offsets[I];
        // The map's header plus one 4-byte entry per counted entry.
        const std::uint64_t Bytes = TMAP_Header_Size + 4 * std::uint64_t{Map.Number_of_Entries};
        if (Offset < After_Offsets || Offset + Bytes > std::uint64_t{Table.Last_Byte} + 1)
            Check.Report.At(RULE("tmap.offset"), Element(Path, "TMAP_Offsets", I),
                            Text(Offset) + ": the map's " + Text(Bytes) + " bytes do not lie inside the table's " +
                                Text(Table.Last_Byte + 1ull) + " bytes after its offsets");
        const std::string Where = Element(Path, "TMAPs", I);
        Check.TableReserved(Member(Where, "Reserved"), Map.Reserved);
        // A map with entries needs a nonzero time unit.
        if (Map.Time_Unit == 0 && Map.Number_of_Entries != 0)
            Check.Report.At(RULE("tmap.entries"), Member(Where, "Time_Unit"),
                            "0, but the map has " + Text(Map.Number_of_Entries) + " entries");
        // Walks only entries both counted and stored.
        const std::size_t Entries = std::min<std::size_t>(Map.Number_of_Entries, Map.Entries.size());
        for (std::size_t E = 1; E < Entries; ++E)
            if ((Map.Entries[E] & 0x7FFFFFFF) < (Map.Entries[E - 1] & 0x7FFFFFFF)) {
                Check.Report.At(RULE("tmap.entries"), Element(Where, "Entries", E),
                                "sector " + Text(Map.Entries[E] & 0x7FFFFFFF) + ", before the entry before's sector " +
                                    Text(Map.Entries[E - 1] & 0x7FFFFFFF));
                // As with VOBU maps, only the first out-of-order entry of a map is reported.
                break;
            }
    }
}

// Mirrors CheckManager for a title set: header and placement checks, then each present table's
// contents.
void CheckTitleSet(const Checker& Check, const VTS& R)
{
    const std::string Kind = "VTS";
    CheckReservedFields(Check, Kind, R);
    CheckMenuAttributes(Check, Member(Kind, "Menu_Attributes"), R.Menu_Attributes);
    CheckTitleSetAttributes(Check, Member(Kind, "Title_Set_Attributes"), R.Title_Set_Attributes);
    // A title set's last sectors may be zero, and only the room for the IFO and BUP is checked.
    CheckLastSectors(Check, Kind, R.Last_Sector_of_VTS, R.Last_Sector_of_VTSI, false);
    CheckHeaderEnd(Check, Kind, R.Last_Byte_of_VTSI_MAT, R.Last_Sector_of_VTSI, 0);
    CheckVobsSector(Check, Member(Kind, "Start_Sector_of_Menu_VOBS"), R.Start_Sector_of_Menu_VOBS,
                    R.Last_Sector_of_VTSI, R.Last_Sector_of_VTS);
    // Menu and title VOBS are each bounded by the same IFO and set last sectors.
    CheckVobsSector(Check, Member(Kind, "Start_Sector_of_Title_VOBS"), R.Start_Sector_of_Title_VOBS,
                    R.Last_Sector_of_VTSI, R.Last_Sector_of_VTS);
    CheckTablePlacement(Check, Kind, R, R.Last_Sector_of_VTSI);
    // Four tables are required in every title set, and each zero start is reported.
    RequireTable(Check, Kind, "Start_Sector_of_PTT_SRPT", R.Start_Sector_of_PTT_SRPT, "title set");
    RequireTable(Check, Kind, "Start_Sector_of_PGCIT", R.Start_Sector_of_PGCIT, "title set");
    RequireTable(Check, Kind, "Start_Sector_of_VTS_C_ADT", R.Start_Sector_of_VTS_C_ADT, "title set");
    RequireTable(Check, Kind, "Start_Sector_of_VTS_VOBU_ADMAP", R.Start_Sector_of_VTS_VOBU_ADMAP, "title set");

    // The part table is checked against the PGCIT, so its program numbers rely on the chains the
    // record holds.
    if (R.Start_Sector_of_PTT_SRPT != 0) CheckParts(Check, R);
    if (R.Start_Sector_of_PGCIT != 0) CheckTitleChains(Check, R);
    // Menus resolve positions in the menu cell address table when present, else they get nullptr
    // and report each position.
    if (R.Start_Sector_of_VTSM_PGCI_UT != 0)
        CheckMenus(Check, Member(Kind, "VTSM_PGCI_UT"), R.VTSM_PGCI_UT, R.Start_Sector_of_VTSM_PGCI_UT,
                   Domain::Menu_VTS, R.Start_Sector_of_VTSM_C_ADT != 0 ? &R.VTSM_C_ADT : nullptr);
    if (R.Start_Sector_of_TMAPT != 0) CheckTimeMaps(Check, R.TMAPT);
    if (R.Start_Sector_of_VTSM_C_ADT != 0) CheckCellAddresses(Check, Member(Kind, "VTSM_C_ADT"), R.VTSM_C_ADT);
    if (R.Start_Sector_of_VTS_C_ADT != 0) CheckCellAddresses(Check, Member(Kind, "VTS_C_ADT"), R.VTS_C_ADT);
    if (R.Start_Sector_of_VTSM_VOBU_ADMAP != 0) CheckAddressMap(Check, Member(Kind, "VTSM_VOBU_ADMAP"), R.VTSM_VOBU_ADMAP);
    if (R.Start_Sector_of_VTS_VOBU_ADMAP != 0) CheckAddressMap(Check, Member(Kind, "VTS_VOBU_ADMAP"), R.VTS_VOBU_ADMAP);
}

#undef RULE

}  // namespace

// Entry point. File_Bytes is the real file size, and all findings are appended to Report.
void CheckRecord(const IfoRecord& Record, std::int64_t File_Bytes, FindingList& Report)
{
    // One Checker serves every rule of this record, and it refers to Report without copying it.
    const Checker Check{Report, File_Bytes};
    // A trailing partial sector is reported once, under the record's kind name. Table placement
    // then ignores it.
    if (File_Bytes % Sector_Size != 0)
        Report.At(RuleNamed("file.partial-sector"), KindName(Record),
                  "the file holds " + std::to_string(File_Bytes) + " bytes, " + std::to_string(File_Bytes % Sector_Size) +
                      " of them in a last sector readers do not see");
    // The record is a variant of the two IFO kinds. The manager goes to CheckManager, and any
    // other alternative to CheckTitleSet.
    std::visit([&](const auto& R) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(R)>, VMG>)
            CheckManager(Check, R);
        else
            CheckTitleSet(Check, R);
    }, Record);
}

}  // namespace quoril_tool
