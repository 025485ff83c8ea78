// The catalogue of rules that a disc is checked against: each rule has a
// stable name (what scripts and `check --json` key on), a severity, how the
// tool can mend it, and one line of explanation, which `quoril check --rules`
// lists and the manual page documents. Every finding of the tool names one of
// these rules; code names a rule with RuleNamed("...") at compile time, so a
// name not in the catalogue does not compile.
#pragma once

#include <span>
#include <string_view>

namespace quoril_tool {

enum class Severity {
    Fault,     // the disc is wrong: players or readers may refuse it, or read it wrongly
    Warning,   // unusual but readable: reserved bits that are not zero, parts nothing reaches
};

// How a severity is written: "fault" or "warning".
constexpr std::string_view SeverityName(Severity Level) { return Level == Severity::Fault ? "fault" : "warning"; }

// What can mend a fault.
enum class Repair {
    None,        // nothing the tool recomputes: a rewrite carries the value as it is; the other copy or the user mends it
    Layout,      // the writer recomputes it: offsets, end addresses, table start sectors, the IFO's last sector
    Placement,   // fix lays the set out anew from its files' sizes
    Unsafe,      // the writer would recompute it from a reading that may be wrong: a rewrite would hide the damage
};

struct Rule {
    std::string_view Name;
    Severity Level;
    Repair Mended_By;
    std::string_view Explanation;
};

namespace catalogue {
constexpr Severity F = Severity::Fault;
constexpr Severity W = Severity::Warning;
constexpr Repair None = Repair::None;
constexpr Repair Layout = Repair::Layout;
constexpr Repair Placement = Repair::Placement;
constexpr Repair Unsafe = Repair::Unsafe;

inline constexpr Rule Rules[] = {
    // The files of a set
    {"file.missing", F, None, "an IFO or its BUP is missing"},
    {"file.unreadable", F, None, "a file of the disc cannot be read"},
    {"file.identifier", F, None, "an information file does not begin with DVDVIDEO-VMG or DVDVIDEO-VTS"},
    {"file.kind", F, None, "a set's information file is of the other kind (a title set where the video manager belongs)"},
    {"file.refused", F, None, "the loader refuses the file: a count asks for more bytes than the file holds"},
    {"file.copies-differ", F, None, "an IFO and its BUP differ"},
    {"file.partial-sector", F, Layout, "the file ends inside a sector; readers see whole sectors only, and a table in the last one is lost"},
    {"file.layout", F, None, "the record read from the file cannot be laid out again (a chain too large for its 16-bit offsets)"},
    {"file.stray", W, None, "a file in VIDEO_TS that belongs to no set (a copy, a stray file); mastering would put it on the disc"},
    {"file.leftover", W, None, "a temporary file that an interrupted repair left in VIDEO_TS; the next fix or rebuild removes it"},

    // The header of an information file
    {"header.ifo-size", F, Layout, "the IFO's last sector (Last_Sector_of_VMGI/VTSI) lies beyond the end of its file"},
    {"header.last-sector", F, Placement, "a last sector is 0, or the set's last sector leaves no room for the IFO and its BUP"},
    {"header.header-end", F, None, "Last_Byte_of_VMGI_MAT/VTSI_MAT does not fit the header or the IFO's sectors"},
    {"header.first-play", F, None, "Start_Byte_of_First_Play_PGC is neither 0 nor where the first-play chain lies"},
    {"header.vobs-sector", F, Placement, "a VOBS start sector does not lie between the IFO and the BUP"},
    {"header.table-sector", F, Layout, "a table starts beyond the IFO's last sector, or a table every reader needs is absent"},
    {"header.volumes", F, None, "the volume numbers are 0, or this volume's number exceeds the number of volumes"},
    {"header.side", F, None, "Side_ID is neither 1 nor 2"},
    {"header.streams", F, None, "more audio or subpicture streams than the domain allows (menus 1 each, titles 8 and 32)"},
    {"header.reserved", W, None, "a reserved field or bit, or the attributes of a stream beyond the stream count, is not zero"},

    // Tables
    {"table.end", F, Unsafe, "a table does not end where its Last_Byte says: its counts or its Last_Byte are wrong"},
    {"table.outside-file", F, None, "a table, or part of one, lies beyond the IFO's last whole sector"},
    {"table.count", F, None, "a table's count is 0 where readers need an entry, or beyond what the format allows"},
    {"table.reserved", W, None, "a reserved field or bit of a table is not zero"},
    {"offset.outside", F, Layout, "an offset points outside the table it belongs to: readers that follow it fail"},
    {"offset.elsewhere", F, Unsafe, "an offset points inside its table, but not where its entry lies: readers that follow it read another entry"},

    // Titles of the video manager
    {"title.angles", F, None, "a title's number of angles is not from 1 to 9"},
    {"title.chapters", F, None, "a title's number of chapters is 0, 1000 or more, or differs from its title set's parts of that title"},
    {"title.vts-exists", F, None, "a title names a title set that is not on the disc, or that no reader can open"},
    {"title.vts-title", F, None, "a title's VTS title number is 0, or names a title its title set does not have"},
    {"title.set-start", F, Placement, "titles of the same title set name different first sectors for it"},
    {"disc.set-overlap", F, Placement, "a title set starts before the set before it ends"},
    {"disc.title-sets", F, None, "the numbers of title sets in the video manager, its attribute table and its parental table disagree with the sets on the disc"},
    {"disc.attributes", F, None, "a title set's attributes in the video manager (VTS_ATRT) differ from its own header's"},
    {"disc.size", F, None, "the disc holds more sectors than a dual-layer DVD (4,171,712)"},
    {"disc.single-layer", W, None, "the disc holds more sectors than a single-layer DVD (2,295,104)"},

    // Parts of titles
    {"ptt.offset", F, Unsafe, "a title's offset in the part-of-title table is not after the offsets, ascending, or inside the table"},
    {"ptt.parts", F, None, "a title has no parts, or 1000 or more"},
    {"ptt.program", F, None, "a part names a chain or program that does not exist"},

    // Program chains
    {"pgc.programs", F, None, "a chain's programs and cells disagree: more programs than cells, or programs without a program map, cell playback or cell position table (or tables without programs)"},
    {"pgc.program-map", F, None, "a program map is not ascending from cell 1, or names a cell the chain does not have"},
    {"pgc.commands", F, None, "a chain's command table holds more than 255 commands, or does not fit its Last_Byte"},
    {"pgc.cell-command", F, None, "a cell names a cell command the chain does not have"},
    {"pgc.link", F, None, "a chain's next, previous or go-up chain does not exist"},
    {"pgc.count", F, None, "a program chain table has no chain where one is needed, or 10,000 or more"},
    {"pgc.entry", F, None, "a title chain's category names a VTS title that does not exist, or a title starts in a chain that is not marked as its entry"},

    // Cells
    {"cell.sector-order", F, None, "a cell's first VOBU, last VOBU and last sector are not in order"},
    {"cell.block", F, None, "a cell's block mode and block type are no valid combination"},
    {"cell.position", F, None, "a cell position names no entry of the cell address table, or the cell's sectors lie outside that entry"},
    {"cell.vobs", F, None, "a cell's sectors lie beyond the end of its VOBS"},

    // Navigation commands
    {"command.unknown", F, None, "a command that is no instruction of the players' command set"},
    {"command.domain", F, None, "a command that is not allowed where it stands (a call from a menu, a jump to a title from a title, a Goto in a cell command)"},
    {"command.target", F, None, "a command names a title, chapter, chain, program, cell, menu, button or command line that does not exist"},
    {"command.register", F, None, "a command names a general register beyond g[15] or a system register beyond s[23]"},
    {"command.reserved", W, None, "a command has reserved bits set"},
    {"pgc.unreachable", W, None, "with --deep: a chain or title that no command, button, link or menu key reaches"},

    // Menus
    {"menu.language-unit", F, None, "a menu language unit has no chain"},
    {"menu.language-code", W, None, "a menu language unit's code is not two lower-case letters, or two units share one"},
    {"menu.type", F, None, "an entry chain's menu type does not belong to its domain, or two entry chains of a unit share one"},
    {"menu.existence", W, None, "a language unit marks a menu as present that has no entry chain, or the reverse"},

    // Cell address tables and VOBU address maps
    {"c_adt.entry", F, None, "a cell address entry has VOB ID or cell ID 0, a VOB ID beyond Number_of_VOBs, or ends before it starts"},
    {"c_adt.order", F, None, "the cell address entries are not in VOB ID and cell ID order, or overlap"},
    {"c_adt.vobs", F, None, "Number_of_VOBs is more than the entries, or does not match the VOB IDs they name"},
    {"vobu_admap.order", F, None, "a VOBU address map is not ascending"},
    {"vobs.address", F, None, "a cell address, VOBU address or time map entry lies beyond the end of its VOBS"},
    {"vobs.deep", F, None, "with --deep: an address disagrees with where the VOBs' navigation packs lie"},

    // Time maps
    {"tmap.offset", F, Unsafe, "a time map's offset does not lie inside the time map table"},
    {"tmap.entries", F, None, "a time map's entries do not ascend, or its time unit is 0 while it has entries"},

    // Parental management and attribute tables
    {"ptl.offset", F, Unsafe, "a country's parental masks do not lie inside the parental management table"},
    {"atrt.offset", F, Unsafe, "a title set's attributes do not lie inside the title set attribute table"},

    // The VOB files
    {"vob.missing", F, None, "a VOB that the set's cells need is missing"},
    {"vob.title-gap", F, None, "a title set's title VOBs are numbered with a gap"},
    {"vob.size", F, None, "a VOB file is larger than 1 GiB, the largest a DVD-Video file may be"},

    // The layout of a set and of the disc
    {"layout.menu-vob", F, Placement, "a menu VOB exists but Start_Sector_of_Menu_VOBS is 0"},
    {"layout.bup-size", F, Placement, "the BUP takes more sectors than its IFO"},
    {"layout.overlap", F, Placement, "a file of a set does not fit before the next one starts where the header places it"},
    {"image.placement", F, None, "in an image, a file does not lie where the information files place it"},
};
}  // namespace catalogue

// Every rule, in the order `check --rules` lists them.
constexpr std::span<const Rule> AllRules() { return catalogue::Rules; }

// The rule called Name, at compile time.
consteval const Rule& RuleNamed(std::string_view Name)
{
    for (const Rule& Each : catalogue::Rules)
        if (Each.Name == Name) return Each;
    throw "no rule of that name in the catalogue";
}

}  // namespace quoril_tool
