/*
 * Turns the zero-based indexes in a dotted JSON field path into the one-based numbers people use,
 * each named after the array it indexes. The table maps array names to the words for their
 * successive indexes, so a two-level array like Parts yields two numbers.
 */
#include "JsonPath.h"

#include <map>
#include <vector>

namespace quoril_tool {

// Splits the path at each '.'. For a part whose name before '[' is in Words, each [n] in turn is
// paired with the next word and shown as n+1. For example, "VTS.PTT_SRPT.Parts[1][2].PGCN" gives "
// (title 2, chapter 3)", and "PGCs[0].Cell_Playback[4]" gives " (chain 1, cell 5)". Parts not in
// Words add nothing.
std::string CountedAs(const std::string& Path)
{
    // The arrays whose elements people number, and what they call them.
    static const std::map<std::string, std::vector<std::string>> Words{
        {"Titles", {"title"}},
        {"Title_Offsets", {"title"}},
        {"Parts", {"title", "chapter"}},
        {"PGCs", {"chain"}},
        {"PGC_Search_Pointers", {"chain"}},
        {"Cell_Playback", {"cell"}},
        {"Cell_Position", {"cell"}},
        {"Cell_Addresses", {"cell address"}},
        {"Program_Map", {"program"}},
        {"Language_Units", {"language unit"}},
        {"Language_Search_Pointers", {"language unit"}},
        {"TMAPs", {"time map"}},
        {"TMAP_Offsets", {"time map"}},
        {"VTS_ATRs", {"title set"}},
        {"VTS_ATR_Offsets", {"title set"}},
        {"Countries", {"country"}},
        {"VOBU_Start_Sectors", {"VOBU"}},
        {"Entries", {"entry"}},
        {"Pre_Commands", {"pre command"}},
        {"Post_Commands", {"post command"}},
        {"Cell_Commands", {"cell command"}},
        {"Audio_Stream_Control", {"audio stream"}},
        {"Subpicture_Stream_Control", {"subpicture stream"}},
        {"Audio_Attributes", {"audio stream"}},
        {"Subpicture_Attributes", {"subpicture stream"}},
    };
    std::string Counted;
    std::size_t Start = 0;
    while (Start < Path.size()) {
        std::size_t End = Path.find('.', Start);
        if (End == std::string::npos) End = Path.size();
        const std::string Part = Path.substr(Start, End - Start);
        const std::size_t Bracket = Part.find('[');
        const auto Found = Bracket == std::string::npos ? Words.end() : Words.find(Part.substr(0, Bracket));
        if (Found != Words.end()) {
            std::size_t At = Bracket;
            for (const std::string& Word : Found->second) {
                // Stops when the words run out or the part has no further bracket after the last
                // ']'. Extra indexes beyond the listed words are left uncounted.
                if (At >= Part.size() || Part[At] != '[') break;
                const std::size_t Close = Part.find(']', At);
                Counted += (Counted.empty() ? "" : ", ") + Word + " " +
                           std::to_string(std::stoull(Part.substr(At + 1, Close - At - 1)) + 1);
                At = Close + 1;
            }
        }
        Start = End + 1;
    }
    return Counted.empty() ? "" : " (" + Counted + ")";
}

}  // namespace quoril_tool
