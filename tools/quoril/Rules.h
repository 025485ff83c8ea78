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

// What can mend a fault.
enum class Repair {
    None,        // nothing the tool can recompute: the other copy, or the user, must supply it
    Layout,      // the writer recomputes it: offsets, end addresses, table start sectors, the IFO's last sector
    Placement,   // fix lays the set out anew from its files' sizes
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

inline constexpr Rule Rules[] = {
    // The files of a set
    {"file.missing", F, None, "an IFO or its BUP is missing"},
    {"file.unreadable", F, None, "a file of the disc cannot be read"},
    {"file.identifier", F, None, "an information file does not begin with DVDVIDEO-VMG or DVDVIDEO-VTS"},
    {"file.kind", F, None, "a set's information file is of the other kind (a title set where the video manager belongs)"},
    {"file.refused", F, None, "the loader refuses the file: a count asks for more bytes than the file holds"},
    {"file.copies-differ", F, None, "an IFO and its BUP differ"},
    {"file.stray", W, None, "a file in VIDEO_TS that belongs to no set (a copy, a temporary file); mastering would put it on the disc"},
    {"vob.title-gap", F, None, "a title set's title VOBs are numbered with a gap"},

    // One information file
    {"header.ifo-size", F, Layout, "the IFO's last sector (Last_Sector_of_VMGI/VTSI) lies beyond the end of its file"},
    {"table.end", F, None, "a table does not end where its Last_Byte says: its counts or its Last_Byte are wrong"},

    // The layout of a set and of the disc
    {"layout.menu-vob", F, Placement, "a menu VOB exists but Start_Sector_of_Menu_VOBS is 0"},
    {"layout.bup-size", F, Placement, "the BUP takes more sectors than its IFO"},
    {"layout.overlap", F, Placement, "a file of a set does not fit before the next one starts where the header places it"},
    {"disc.title-set", F, None, "a title of the video manager names a title set that is not on the disc"},
    {"disc.set-start", F, Placement, "titles of the same title set name different first sectors for it"},
    {"disc.set-overlap", F, Placement, "a title set starts before the set before it ends"},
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
