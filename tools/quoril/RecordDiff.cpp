/*
 * Compares two information-file records field by field and lists where they differ. Differences
 * first checks that both records are of the same kind, then walks them with a Comparer. The
 * Comparer recurses through each layout's fields, lists and nested structures and appends one
 * FieldDifference per differing value until Limit are found. FirstDifference is the same walk
 * capped at one. VobsAddressOf sorts a difference by matching the field names in its path that
 * hold VOBS addresses.
 */
#include "RecordDiff.h"

#include "Hex.h"
#include "Navigation.h"
#include "RecordFields.h"

namespace quoril_tool {

namespace {

// Found is shared by every level of the recursion, so Limit caps the differences over the whole
// record, not per structure.
struct Comparer {
    std::vector<FieldDifference>& Found;
    std::size_t Limit;

    // Navigation commands, as their text.
    void CompareCommands(const std::string& Path, const std::vector<VM_Command>& Old, const std::vector<VM_Command>& New)
    {
        // A length change is reported once, then only the common entries are compared; e.g. 3 old
        // and 5 new commands give one "(entries)" line, 3 -> 5, plus at most three command lines.
        if (Old.size() != New.size()) Note(Path + " (entries)", std::to_string(Old.size()), std::to_string(New.size()));
        for (std::size_t I = 0; I < std::min(Old.size(), New.size()); ++I)
            if (Old[I] != New[I])
                Note(Path + "[" + std::to_string(I) + "]", navigation::CommandText(Old[I]), navigation::CommandText(New[I]));
    }

    bool Full() const { return Found.size() >= Limit; }

    void Note(const std::string& Path, std::string Old, std::string New)
    {
        // Once Full, further differences are dropped, so the result says nothing of how many more
        // there were.
        if (!Full()) Found.push_back({Path, std::move(Old), std::move(New)});
    }

    template <typename T>
    void Compare(const std::string& Path, const T& Old, const T& New)
    {
        // Checking Full first stops the descent once Limit is reached; equal values, whole equal
        // structures included, are skipped without recursing.
        if (Full() || Old == New) return;
        if constexpr (std::same_as<T, bool>) {
            Note(Path, Old ? "true" : "false", New ? "true" : "false");
        } else if constexpr (Number<T>) {
            Note(Path, std::to_string(Old), std::to_string(New));
        } else if constexpr (ByteRun<T>) {
            Note(Path, ToHex(Old), ToHex(New));
        } else if constexpr (ElementList<T>) {
            if (Old.size() != New.size())
                Note(Path + " (entries)", std::to_string(Old.size()), std::to_string(New.size()));
            for (std::size_t I = 0; I < std::min(Old.size(), New.size()); ++I)
                Compare(Path + "[" + std::to_string(I) + "]", Old[I], New[I]);
        } else {
            // Any other type is a structure: its layout's fields are compared in file order, and
            // each path grows as Path.Field.
            layout::Layout<T>::Fields.ForEach([&](const auto& Field) {
                using Value = typename std::remove_cvref_t<decltype(Field)>::Value;
                const std::string Where = Path + "." + std::string(Field.Name);
                // Command lists marked as commands compare as their text; fields marked as a
                // Verdict are the reader's own judgements and are skipped.
                if constexpr (std::same_as<Value, std::vector<VM_Command>>)
                    if (Field.What == layout::Meaning::Commands) return CompareCommands(Where, Old.*Field.Member, New.*Field.Member);
                if (Field.What != layout::Meaning::Verdict) Compare(Where, Old.*Field.Member, New.*Field.Member);
            });
        }
    }
};

}  // namespace

std::vector<FieldDifference> Differences(const IfoRecord& Old, const IfoRecord& New, std::size_t Limit)
{
    std::vector<FieldDifference> Found;
    // Records of different kinds yield this single difference, whatever Limit is.
    if (Old.index() != New.index()) {
        Found.push_back({"Type", KindName(Old), KindName(New)});
        return Found;
    }
    Comparer Walk{Found, Limit};
    std::visit(
        [&](const auto& Record) {
            using Kind = std::remove_cvref_t<decltype(Record)>;
            // Every path starts with the kind's name, so paths read like "VTS.PGCIT...".
            Walk.Compare(KindName(Old), Record, std::get<Kind>(New));
        },
        Old);
    return Found;
}

std::optional<FieldDifference> FirstDifference(const IfoRecord& Old, const IfoRecord& New)
{
    std::vector<FieldDifference> Found = Differences(Old, New, 1);
    if (Found.empty()) return std::nullopt;
    return Found.front();
}

VobsAddress VobsAddressOf(const std::string& Path)
{
    // Paths are matched by substring or suffix; Number_of_VOBs counts as a cell address only under
    // a table whose name ends in _C_ADT.
    if (Path.find(".VOBU_Start_Sectors") != std::string::npos) return VobsAddress::Vobu;
    if (Path.find(".Cell_Addresses") != std::string::npos || Path.ends_with("_C_ADT.Number_of_VOBs"))
        return VobsAddress::Cell_Address;
    if (Path.find(".TMAPs[") != std::string::npos && Path.find(".Entries") != std::string::npos)
        return VobsAddress::Time_Map;
    // Only the four sector fields of a cell's playback entry are addresses; its other fields fall
    // through to None.
    if (Path.find(".Cell_Playback[") != std::string::npos)
        for (const char* Sector : {".First_VOBU_Start_Sector", ".First_ILVU_End_Sector", ".Last_VOBU_Start_Sector",
                                   ".Last_VOBU_End_Sector"})
            if (Path.ends_with(Sector)) return VobsAddress::Cell_Sector;
    return VobsAddress::None;
}

}  // namespace quoril_tool
