/*
 * Converts information-file records to JSON documents and back, and makes an IFO's bytes from such
 * a document. The writer walks each layout's fields in file order and emits numbers, hex strings,
 * command text, arrays and nested objects. The reader walks the same field lists: each field must
 * be present, of the right shape and in range, and any member the layout lacks is refused. Every
 * refusal carries the JSON path where it happened. A document holds Type, Sectors and one record
 * under its kind's name. MakeFromDocument lays the record out and checks that padding to Sectors
 * stays within the IFO's place before it pads.
 */
#include "RecordJson.h"

#include <algorithm>
#include <limits>
#include <set>

#include "Hex.h"
#include "JsonPath.h"
#include "Navigation.h"
#include "RecordFields.h"
#include "DiscFiles.h"
#include "MemoryStream.h"

namespace quoril_tool {

namespace {

using Json = nlohmann::ordered_json;

// ---------------------------------------------------------------------------
// Record to JSON

struct JsonWriter {
    // The object being filled at this level; each nested structure gets its own writer on a fresh
    // object.
    Json& Object;

    template <typename F, typename T>
    void operator()(const F& Field, const T& Member)
    {
        // Only command lists the layout marks as commands are written as text; any other vector of
        // commands goes through the generic Value path.
        if constexpr (std::same_as<T, std::vector<VM_Command>>) {
            if (Field.What == layout::Meaning::Commands) {
                Json Texts = Json::array();
                for (const VM_Command& Command : Member) Texts.push_back(navigation::CommandText(Command));
                Object[std::string(Field.Name)] = std::move(Texts);
                return;
            }
        }
        Object[std::string(Field.Name)] = Value(Member);
    }

    template <typename T>
    static Json Value(const T& Field)
    {
        if constexpr (std::same_as<T, bool>) {
            return Field;
        } else if constexpr (Number<T>) {
            // Every integer is written as an unsigned 64-bit value, matching the reader, which
            // accepts only 0 up to the field type's maximum.
            return static_cast<std::uint64_t>(Field);
        } else if constexpr (ByteRun<T>) {
            // Byte and character runs, identifiers among them, are written as hex.
            return ToHex(Field);
        } else if constexpr (ElementList<T>) {
            Json List = Json::array();
            for (const auto& Element : Field) List.push_back(Value(Element));
            return List;
        } else {
            // A structure becomes an object whose members follow the layout's field order, which
            // ordered_json keeps.
            Json Nested = Json::object();
            JsonWriter Inner{Nested};
            Fields(Inner, Field);
            return Nested;
        }
    }
};

// ---------------------------------------------------------------------------
// JSON to record

[[noreturn]] void Refuse(const std::string& Path, const std::string& What)
{
    // Every refusal throws JsonRefused with the path first, so the first problem found ends the
    // reading.
    throw JsonRefused(Path + CountedAs(Path) + ": " + What);
}

// A member name from the document as a message shows it: as it is when it is
// plain printable text, else as a JSON string with its escapes, so that a
// refusal stays one line.
std::string Shown(const std::string& Name)
{
    // Control characters and non-ASCII bytes make a name not plain; an empty name is dumped too,
    // so it shows as quotes rather than nothing.
    const bool Plain = std::all_of(Name.begin(), Name.end(), [](char C) { return C >= 0x20 && C < 0x7F; });
    return Plain && !Name.empty() ? Name : Json(Name).dump(-1, ' ', true);
}

// "an integer", "an array", "a string": what a value is, with its article.
std::string TypeName(const Json& Value)
{
    // Integers are named before type_name, which says "number" for integers and floats alike: 3
    // reads as "an integer" but 2.5 as "a number".
    if (Value.is_number_integer()) return "an integer";
    const std::string Name = Value.type_name();
    // A leading vowel takes "an": "an array", "an object", but "a string" and "a null".
    return (Name.find_first_of("aeiou") == 0 ? "an " : "a ") + Name;
}

// Seen counts the layout fields found in Object; ReadObject compares it with the object's member
// count to detect members the layout does not name.
struct JsonReader {
    const Json& Object;
    std::string Path;
    std::size_t Seen = 0;

    template <typename F, typename T>
    void operator()(const F& Field, T& Member)
    {
        const std::string Name(Field.Name);
        const std::string Where = Path + "." + Name;
        const auto Found = Object.find(Name);
        // Every field of the layout is required; nothing fills in a missing one with a default.
        if (Found == Object.end()) Refuse(Where, "missing");
        ++Seen;
        if constexpr (std::same_as<T, std::vector<VM_Command>>)
            if (Field.What == layout::Meaning::Commands) return ReadCommands(*Found, Where, Member);
        Read(*Found, Where, Member);
    }

    // Each command as its text (or, as older documents have it, 16 hex digits).
    static void ReadCommands(const Json& Value, const std::string& Where, std::vector<VM_Command>& Commands)
    {
        if (!Value.is_array()) Refuse(Where, "expected an array of commands, found " + TypeName(Value));
        // Cleared first, so the document's commands replace whatever the member held instead of
        // adding to it.
        Commands.clear();
        for (std::size_t I = 0; I < Value.size(); ++I) {
            const std::string At = Where + "[" + std::to_string(I) + "]";
            if (!Value[I].is_string()) Refuse(At, "expected a command as text, found " + TypeName(Value[I]));
            // A command's own refusal is wrapped with its indexed path and its text, shown on one
            // line.
            try {
                Commands.push_back(navigation::AssembleCommand(Value[I].template get<std::string>()));
            } catch (const navigation::CommandRefused& Refusal) {
                Refuse(At, Shown(Value[I].template get<std::string>()) + ": " + Refusal.what());
            }
        }
    }

    template <typename T>
    static void Read(const Json& Value, const std::string& Where, T& Field)
    {
        if constexpr (std::same_as<T, bool>) {
            if (!Value.is_boolean()) Refuse(Where, "expected true or false, found " + TypeName(Value));
            Field = Value.template get<bool>();
        } else if constexpr (Number<T>) {
            ReadNumber(Value, Where, Field);
        } else if constexpr (ByteRun<T>) {
            ReadByteRun(Value, Where, Field);
        } else if constexpr (ElementList<T>) {
            ReadList(Value, Where, Field);
        } else {
            ReadObject(Value, Where, Field);
        }
    }

    template <typename T>
    static void ReadNumber(const Json& Value, const std::string& Where, T& Field)
    {
        // Largest is the field type's maximum, e.g. 65535 for a 16-bit field.
        constexpr std::uint64_t Largest = std::numeric_limits<T>::max();
        const std::string Range = "an integer from 0 to " + std::to_string(Largest);
        if (!Value.is_number_integer()) Refuse(Where, "expected " + Range + ", found " + TypeName(Value));
        // Unsigned and signed JSON integers are read separately, so a negative value is refused
        // rather than wrapped and values above the signed 64-bit range still read; e.g. 70000 into
        // a 16-bit field is refused as out of range.
        if (Value.is_number_unsigned()) {
            const auto Number = Value.template get<std::uint64_t>();
            if (Number > Largest) Refuse(Where, std::to_string(Number) + " is out of range: expected " + Range);
            Field = static_cast<T>(Number);
        } else {
            const auto Number = Value.template get<std::int64_t>();
            if (Number < 0 || static_cast<std::uint64_t>(Number) > Largest)
                Refuse(Where, std::to_string(Number) + " is out of range: expected " + Range);
            Field = static_cast<T>(Number);
        }
    }

    template <typename T>
    static void ReadByteRun(const Json& Value, const std::string& Where, T& Field)
    {
        if (!Value.is_string()) Refuse(Where, "expected a string of hex digits, found " + TypeName(Value));
        const std::optional<std::vector<std::uint8_t>> Bytes = FromHex(Value.template get<std::string>());
        // Text that FromHex cannot read is refused before its length is checked.
        if (!Bytes) Refuse(Where, "expected a string of hex digits, two for each byte");
        // A fixed-size run needs exactly its length, e.g. a 12-byte field needs 24 hex digits; a
        // vector takes whatever length the text gives.
        if constexpr (IsStdArray<T>::value) {
            if (Bytes->size() != Field.size())
                Refuse(Where, "expected " + std::to_string(Field.size()) + " bytes (" +
                                  std::to_string(Field.size() * 2) + " hex digits), found " +
                                  std::to_string(Bytes->size()));
            for (std::size_t I = 0; I < Field.size(); ++I)
                Field[I] = static_cast<typename T::value_type>((*Bytes)[I]);
        } else {
            Field.assign(Bytes->begin(), Bytes->end());
        }
    }

    template <typename T>
    static void ReadList(const Json& Value, const std::string& Where, T& Field)
    {
        if (!Value.is_array()) Refuse(Where, "expected an array, found " + TypeName(Value));
        // A fixed array keeps its size and must be matched exactly; a vector is resized to the
        // JSON array, so each element is default-constructed before it is read.
        if constexpr (IsStdArray<T>::value) {
            if (Value.size() != Field.size())
                Refuse(Where, "expected an array of " + std::to_string(Field.size()) + " elements, found " +
                                  std::to_string(Value.size()));
        } else {
            Field.clear();
            Field.resize(Value.size());
        }
        for (std::size_t I = 0; I < Value.size(); ++I)
            Read(Value[I], Where + "[" + std::to_string(I) + "]", Field[I]);
    }

    template <typename T>
    static void ReadObject(const Json& Value, const std::string& Where, T& Field)
    {
        if (!Value.is_object()) Refuse(Where, "expected an object, found " + TypeName(Value));
        JsonReader Inner{Value, Where};
        Fields(Inner, Field);
        // Fewer fields seen than members present means the object holds members the layout lacks;
        // RefuseUnknownMember always throws.
        if (Inner.Seen != Value.size()) RefuseUnknownMember(Value, Where, Field);
    }

    // Names the first member of Value that is not a field of the record.
    template <typename T>
    [[noreturn]] static void RefuseUnknownMember(const Json& Value, const std::string& Where, T& Field)
    {
        // The known names come from visiting the record's fields again with a visitor that ignores
        // their values; the first unknown member in document order is then named.
        std::set<std::string> Known;
        auto Collect = [&Known](const auto& Known_Field, const auto&) { Known.insert(std::string(Known_Field.Name)); };
        Fields(Collect, Field);
        for (const auto& Member : Value.items())
            if (!Known.contains(Member.key())) Refuse(Where + "." + Shown(Member.key()), "not a field of this record");
        // Reached only when every member name is known yet the counts disagree, so no single
        // member can be named.
        Refuse(Where, "members that are not fields of this record");
    }
};

// The two top-level members besides the record itself, which sits under its kind's name.
const char* const Type_Member = "Type";
const char* const Sectors_Member = "Sectors";

// The first sector after the IFO that the record gives to something else: the
// menu VOB, the title VOBs, or the BUP of a set that has neither.
std::uint64_t FirstSectorAfterIfo(const IfoRecord& Record)
{
    // Starts from half the set's sectors, the split between IFO and BUP when the set has no VOBs;
    // e.g. a set whose last sector is 19 gives 10.
    std::uint64_t Limit = (std::uint64_t{LastSectorOfSet(Record)} + 1) / 2;
    auto Before = [&Limit](std::uint32_t Start) {
        // A start of 0 marks an absent region and is ignored; the earliest start that is present
        // wins.
        if (Start != 0 && Start < Limit) Limit = Start;
    };
    if (const VMG* Manager = std::get_if<VMG>(&Record)) {
        Before(Manager->Start_Sector_of_Menu_VOBS);
    } else {
        Before(std::get<VTS>(Record).Start_Sector_of_Menu_VOBS);
        Before(std::get<VTS>(Record).Start_Sector_of_Title_VOBS);
    }
    return Limit;
}

// A padded IFO may reach up to the next region of its set, and no further;
// and no file of a DVD-Video disc is larger than 1 GiB.
constexpr std::uint64_t Largest_File_Sectors = (std::uint64_t{1} << 30) / Sector_Size;

void RefusePaddingPastIfo(const IfoDocument& Document, std::uint64_t Laid_Out_Sectors)
{
    if (Document.Sectors > Largest_File_Sectors)
        Refuse(Sectors_Member, std::to_string(Document.Sectors) + " sectors is more than a file of a DVD-Video "
                                   "disc may hold (" + std::to_string(Largest_File_Sectors) + ")");
    const std::uint64_t Limit = FirstSectorAfterIfo(Document.Record);
    // Padding may reach the next region or, when the laid-out record is already longer, its own
    // length; e.g. with the menu VOBS at sector 12 and a 3-sector layout, Sectors up to 12 pass
    // and 13 is refused.
    if (Document.Sectors > std::max(Limit, Laid_Out_Sectors))
        Refuse(Sectors_Member, std::to_string(Document.Sectors) + " sectors would reach past the IFO's place (" +
                                   std::to_string(Limit) + " sectors before the next region of its set)");
}

template <typename Record>
IfoDocument ReadDocument(const Json& Root, const char* Kind)
{
    IfoDocument Document;
    // Sectors is read under the same number rules, so it must fit Document.Sectors' type;
    // RecordFromJson has already checked that it is present, so at() finds it.
    JsonReader::Read(Root.at(Sectors_Member), Sectors_Member, Document.Sectors);
    Record Result;
    const auto Found = Root.find(Kind);
    if (Found == Root.end()) Refuse(Kind, "missing");
    JsonReader::Read(*Found, Kind, Result);
    // Readers know an information file by its identifier; a file made with
    // another one would not be one.
    const std::string Identifier = std::string("DVDVIDEO-") + Kind;
    // Compared over both lengths, so an identifier of another length also fails.
    if (!std::equal(Result.Identifier.begin(), Result.Identifier.end(), Identifier.begin(), Identifier.end()))
        Refuse(std::string(Kind) + ".Identifier",
               "expected " + ToHex(Identifier) + " (" + Identifier + "), found " + ToHex(Result.Identifier));
    // Only Type, Sectors and the record's own member may appear; a document holding both VMG and
    // VTS is refused.
    for (const auto& Member : Root.items())
        if (Member.key() != Type_Member && Member.key() != Sectors_Member && Member.key() != Kind)
            Refuse(Shown(Member.key()), "not a member of an information file's document");
    Document.Record = std::move(Result);
    return Document;
}

}  // namespace

nlohmann::ordered_json RecordToJson(const IfoRecord& Record, std::uint32_t Sectors)
{
    Json Root = Json::object();
    // Type repeats the kind that keys the record's member, so RecordFromJson can choose the member
    // to read.
    Root[Type_Member] = KindName(Record);
    Root[Sectors_Member] = Sectors;
    std::visit([&](const auto& R) { Root[KindName(Record)] = JsonWriter::Value(R); }, Record);
    return Root;
}

IfoDocument RecordFromJson(const std::string& Text)
{
    Json Root;
    try {
        // A parse error becomes JsonRefused, so callers catch one exception type for any bad
        // document.
        Root = Json::parse(Text);
    } catch (const Json::exception& Error) {
        throw JsonRefused(std::string("not JSON: ") + Error.what());
    }
    // Type and Sectors are checked for presence before dispatch; Sectors' value is read in
    // ReadDocument.
    if (!Root.is_object()) Refuse("(document)", "expected an object, found " + TypeName(Root));
    const auto Type = Root.find(Type_Member);
    if (Type == Root.end()) Refuse(Type_Member, "missing");
    if (!Type->is_string()) Refuse(Type_Member, "expected \"VMG\" or \"VTS\", found " + TypeName(*Type));
    if (!Root.contains(Sectors_Member)) Refuse(Sectors_Member, "missing");
    const std::string Kind = Type->get<std::string>();
    if (Kind == "VMG") return ReadDocument<VMG>(Root, "VMG");
    if (Kind == "VTS") return ReadDocument<VTS>(Root, "VTS");
    // Any other Type string is refused, shown on one line.
    Refuse(Type_Member, "expected \"VMG\" or \"VTS\", found " + Shown(Kind));
}

std::vector<std::uint8_t> MakeFromDocument(const IfoDocument& Document)
{
    try {
        // The record is laid out first, so the padding check can allow a record longer than the
        // space before the next region.
        MemoryStream Made(MakeIfo(Document.Record));
        RefusePaddingPastIfo(Document, discfiles::SectorsTaken(Made.Size()));
        discfiles::PadToSectors(Made, Document.Sectors);
        return Made.Bytes();
    } catch (const std::invalid_argument& Error) {
        // The writer names the field from the record's top, as the JSON path
        // below the record's member does.
        throw JsonRefused(KindName(Document.Record) + "." + Error.what());
    }
}

}  // namespace quoril_tool
