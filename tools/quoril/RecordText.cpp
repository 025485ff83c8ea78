/*
 * Turns a loaded information record into text, one line per field in the form "path = value", with
 * the value's meaning in brackets where one is known. WriteRecordText picks the record's
 * alternative with std::visit and gives Fields a TextWriter whose path starts at the record's kind
 * name. The writer acts on the field's C++ type: booleans, numbers, byte runs, lists and command
 * lists become lines, and any other type gets a nested writer whose path gains the field's name,
 * so nested structures print as dotted paths. MeaningOf and IsBitField use the field's Meaning tag
 * to choose how the value reads.
 */
#include "RecordText.h"

#include <algorithm>

#include "Categories.h"
#include "CellPlayback.h"
#include "Hex.h"
#include "Languages.h"
#include "Navigation.h"
#include "PlaybackTime.h"
#include "ProgramChain.h"
#include "RecordFields.h"
#include "StreamAttributes.h"
#include "TextParts.h"
#include "UserOperations.h"

namespace quoril_tool {

namespace {

using layout::Meaning;
namespace describe = quoril_describe;

// Characters as they print, anything outside printable ASCII as '.'.
template <typename Run>
std::string Printable(const Run& Characters)
{
    std::string Text;
    // Only 0x20 through 0x7E print as themselves; bytes with the high bit set fail the first test
    // when char is signed, so they also become '.'.
    for (char C : Characters) Text += (C >= 0x20 && C < 0x7F) ? C : '.';
    return Text;
}

// What a field's value means, for a field whose meaning the layouts give;
// empty for a plain one. Path tells menus from titles where a byte means
// something else in each.
template <typename T>
std::string MeaningOf(Meaning What, const T& Value, const std::string& Path)
{
    // Path is the full dotted path, root included, so a record whose path starts "VMG" counts as
    // the video manager; only Menu_Existence uses this.
    const bool Manager = Path.starts_with("VMG");
    // An attribute or stream entry of zeros is an entry nothing uses.
    if constexpr (ByteRun<T>)
        if ((What == Meaning::Audio_Attributes || What == Meaning::Subpicture_Attributes ||
             What == Meaning::Stream_Control) &&
            std::all_of(Value.begin(), Value.end(), [](auto Byte) { return Byte == 0; }))
            return {};
    if constexpr (std::same_as<T, std::uint8_t>) {
        switch (What) {
        case Meaning::Region_Mask: return describe::DescribeRegionMask(Value);
        case Meaning::PGC_Category:
            // A chain category under a path containing "PGCIT" is read as a title chain's, and
            // anywhere else as a menu chain's.
            return Path.find("PGCIT") != std::string::npos ? describe::DescribeTitlePGCCategory(Value)
                                                           : describe::DescribeMenuPGCCategory(Value);
        case Meaning::PGC_Block: return describe::DescribePGCBlock(Value);
        case Meaning::Cell_Category: return describe::DescribeCellCategoryByte1(Value);
        case Meaning::Cell_Flags: return describe::DescribeCellCategoryByte2(Value);
        case Meaning::Cell_Command: return describe::DescribeCellCommandNumber(Value);
        case Meaning::Title_Type: return describe::DescribeTitleType(Value);
        case Meaning::Playback_Mode: return describe::DescribePlaybackMode(Value);
        case Meaning::Still_Time: return describe::DescribeStillTime(Value);
        case Meaning::Menu_Existence:
            return describe::DescribeMenuExistence(
                Value, Manager ? describe::MenuDomain::Video_Manager : describe::MenuDomain::Title_Set);
        default: return {};
        }
    } else if constexpr (std::same_as<T, std::uint16_t>) {
        if (What == Meaning::Language_Code) return describe::DescribeLanguageCode(Value);
        if (What == Meaning::Parental_Mask) return describe::DescribeParentalMask(Value);
    } else if constexpr (std::same_as<T, std::uint32_t>) {
        if (What == Meaning::Playback_Time) return describe::DescribePlaybackTime(Value);
        if (What == Meaning::User_Operations) return describe::DescribeProhibitedUserOperations(Value);
        if (What == Meaning::Category) return describe::DescribeVTSCategory(Value);
    } else if constexpr (std::same_as<T, std::array<std::uint8_t, 2>>) {
        if (What == Meaning::Video_Attributes) return describe::DescribeVideoAttributes(Value);
        if (What == Meaning::Stream_Control) return describe::DescribeAudioStreamControl(Value);
    } else if constexpr (std::same_as<T, std::array<std::uint8_t, 4>>) {
        if (What == Meaning::Stream_Control) return describe::DescribeSubpictureStreamControl(Value);
    } else if constexpr (std::same_as<T, std::array<std::uint8_t, 6>>) {
        if (What == Meaning::Subpicture_Attributes) return describe::DescribeSubpictureAttributes(Value);
    } else if constexpr (std::same_as<T, std::array<std::uint8_t, 8>>) {
        if (What == Meaning::Audio_Attributes) return describe::DescribeAudioAttributes(Value);
    }
    // Any other pairing of type and meaning gives an empty string, so Line prints no brackets.
    return {};
}

// Numbers whose bits, not their value, mean something: times in BCD, masks
// and categories, shown in hexadecimal as they are stored.
bool IsBitField(Meaning What)
{
    switch (What) {
    case Meaning::Playback_Time:
    case Meaning::User_Operations:
    case Meaning::Category:
    case Meaning::Region_Mask:
    case Meaning::Parental_Mask:
    case Meaning::PGC_Category:
    case Meaning::PGC_Block:
    case Meaning::Cell_Category:
    case Meaning::Cell_Flags:
    case Meaning::Title_Type:
    case Meaning::Menu_Existence: return true;
    default: return false;
    }
}

template <typename T>
std::string HexNumber(T Value)
{
    // Two hex digits per byte, so a uint32_t always shows eight digits and keeps its stored width.
    return describe::Hex(Value, 2 * sizeof(T));
}

struct TextWriter {
    std::ostream& Out;
    std::string Path;

    template <typename F, typename T>
    void operator()(const F& Field, const T& Value)
    {
        const std::string Name(Field.Name);
        const std::string Where = Path.empty() ? Name : Path + "." + Name;
        if constexpr (std::same_as<T, std::vector<VM_Command>>) {
            // A command list tagged Commands prints one decoded command per line with its index,
            // or "(none)" once when empty; any other tag goes to Write.
            if (Field.What == Meaning::Commands) {
                if (Value.empty()) Out << Where << " = (none)\n";
                for (std::size_t I = 0; I < Value.size(); ++I)
                    Out << Where << "[" << I << "] = " << navigation::CommandText(Value[I]) << '\n';
                return;
            }
        }
        Write(Where, Value, Field.What);
    }

    // A line for the field, and its meaning beside its value where it has one.
    void Line(const std::string& Where, const std::string& Value, const std::string& Meant)
    {
        Out << Where << " = " << Value;
        if (!Meant.empty()) Out << "  (" << Meant << ')';
        Out << '\n';
    }

    template <typename T>
    void Write(const std::string& Where, const T& Field, Meaning What)
    {
        if constexpr (std::same_as<T, bool>) {
            Line(Where, Field ? "true" : "false", "");
        } else if constexpr (Number<T>) {
            // Numbers that are not bit fields print in decimal, widened to 64 bits first for
            // std::to_string.
            Line(Where, IsBitField(What) ? HexNumber(Field) : std::to_string(static_cast<std::uint64_t>(Field)),
                 MeaningOf(What, Field, Where));
        } else if constexpr (std::same_as<T, std::array<std::uint8_t, 2>>) {
            // A count kept as two bytes reads as the count, as every other count does.
            if (What == Meaning::Count_Bytes)
                Line(Where, std::to_string(Field[0] << 8 | Field[1]), "stored as " + ToHex(Field));
            else
                Line(Where, ToHex(Field), MeaningOf(What, Field, Where));
        } else if constexpr (ByteRun<T>) {
            // An empty run prints "(none)"; a run of char also shows its printable text in quotes
            // after the hex.
            std::string Value = Field.empty() ? "(none)" : ToHex(Field);
            if constexpr (std::same_as<typename T::value_type, char>) Value += " \"" + Printable(Field) + '"';
            Line(Where, Value, MeaningOf(What, Field, Where));
        } else if constexpr (ElementList<T>) {
            // An empty list prints "(none)" once; otherwise each element is written under
            // "name[I]" with the list's Meaning.
            if (Field.empty()) Out << Where << " = (none)\n";
            // The meaning of a list of attributes or stream controls is each element's.
            for (std::size_t I = 0; I < Field.size(); ++I) Write(Where + "[" + std::to_string(I) + "]", Field[I], What);
        } else {
            // The inner writer shares Out, and its path is this field's, so nested fields read
            // "parent.child".
            TextWriter Inner{Out, Where};
            Fields(Inner, Field);
        }
    }
};

}  // namespace

void WriteRecordText(std::ostream& Out, const IfoRecord& Record)
{
    std::visit(
        [&](const auto& R) {
            // The kind name is the root of every path, so the "VMG" and "PGCIT" tests in MeaningOf
            // see it too.
            TextWriter Writer{Out, KindName(Record)};
            Fields(Writer, R);
        },
        Record);
}

}  // namespace quoril_tool
