// How a record's fields are listed once, for every program that walks them:
// the library's readers and writers, and the tool's JSON and text forms.
//
// Each record has one list (Layout<Record>::Fields, in Layout_Common.h and
// Layout_IFO.h) of its members in declaration order, each with its name, its
// member pointer and what it means. From the list and the members' types
// follow, at compile time:
//
//   - the width of each field in the file: 1, 2 or 4 bytes for a number, N
//     times the element's width for a fixed array, the sum of the fields for a
//     nested record of fixed size; growable arrays (std::vector) and the
//     reader's verdicts are not part of a fixed layout;
//   - the record's fixed part: the leading run of fields that have a width,
//     which is how every structure of an information file begins (a table's
//     header, a whole entry, the header of a file), its size and the offset of
//     each of its fields;
//   - that the list names every member of the record, in order (Listed).
//
// Nothing here knows the byte order of the file: the library's primitives do.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace layout {

// What a field holds beyond its type, for the programs that show it.
enum class Meaning : std::uint8_t {
    Plain,                   // a number, or bytes carried as they are
    Verdict,                 // the reader's finding about the file; kept in memory only, never written
    Commands,                // navigation commands, 8 bytes each
    Playback_Time,           // BCD hours, minutes, seconds and frames, with the frame rate in the top bits
    User_Operations,         // the prohibited user operations, one bit each
    Video_Attributes,
    Audio_Attributes,
    Subpicture_Attributes,
    Language_Code,           // two ASCII letters, the first in the high byte
    Region_Mask,             // bit n-1 set: region n may not play the disc
    PGC_Category,            // a PGC search pointer's first category byte: entry flag, menu type or title
    PGC_Block,               // a PGC search pointer's second category byte: block mode and type
    Parental_Mask,
    Cell_Category,           // a cell's first category byte: block and playback flags
    Cell_Flags,              // a cell's second category byte: still, restricted, cell type
    Cell_Command,            // a cell's command number
    Title_Type,
    Playback_Mode,
    Still_Time,              // seconds, 255 for ever
    Menu_Existence,
    Stream_Control,          // an audio or subpicture stream control entry
    Category,                // a title set's category (VTS_Category), or the video manager's category bytes
    Count_Bytes,             // a count kept as its two file bytes, the first the high one
};

// One field of Record: its name, its member and what it means. Offset is
// where the member lies in memory, for the check that every member is listed.
template <class Record, class Type>
struct Field {
    using Owner = Record;
    using Value = Type;
    std::string_view Name;
    Type Record::*Member;
    std::size_t Offset;
    Meaning What = Meaning::Plain;
};

// The layout of each record, specialised once per record.
template <class Record>
struct Layout;

template <class T>
concept HasLayout = requires { Layout<T>::Fields; };

// ---------------------------------------------------------------------------
// Widths in the file

template <class T>
struct Encoding {
    static constexpr bool Fixed = false;
    static constexpr std::size_t Width = 0;
};

template <class T>
    requires(std::is_same_v<T, std::uint8_t> || std::is_same_v<T, char> || std::is_same_v<T, std::uint16_t> ||
             std::is_same_v<T, std::uint32_t>)
struct Encoding<T> {
    static constexpr bool Fixed = true;
    static constexpr std::size_t Width = sizeof(T);
};

template <class Element, std::size_t N>
struct Encoding<std::array<Element, N>> {
    static constexpr bool Fixed = Encoding<Element>::Fixed;
    static constexpr std::size_t Width = N * Encoding<Element>::Width;
};

// A record of fixed size: every field has a width.
template <HasLayout T>
struct Encoding<T> {
    static constexpr bool Fixed = Layout<T>::Fields.Fixed_Count == Layout<T>::Fields.Count;
    static constexpr std::size_t Width = Layout<T>::Fields.Fixed_Size;
};

// Whether a field of type T with meaning What is part of a fixed layout.
template <class T>
constexpr bool InFile(Meaning What)
{
    return Encoding<T>::Fixed && What != Meaning::Verdict;
}

// ---------------------------------------------------------------------------
// The list

template <class Record, class... Types>
struct FieldList {
    std::tuple<Field<Record, Types>...> Fields;

    static constexpr std::size_t Count = sizeof...(Types);

    // Calls Visit(Field) for each field, in order.
    template <class Visit>
    constexpr void ForEach(Visit&& Do) const
    {
        std::apply([&](const auto&... Each) { (Do(Each), ...); }, Fields);
    }

    // The number of leading fields with a width in the file, and their bytes.
    static constexpr std::size_t Fixed_Count = [] {
        constexpr std::array<bool, sizeof...(Types)> Fixed{Encoding<Types>::Fixed...};
        std::size_t N = 0;
        while (N < sizeof...(Types) && Fixed[N]) ++N;
        return N;
    }();

    // Every field's width (0 for one without).
    static constexpr std::array<std::size_t, sizeof...(Types)> Widths{Encoding<Types>::Width...};

    // Where field I begins, counted from the record's first byte in the file,
    // when the fields before it are laid out one after another.
    static constexpr std::size_t OffsetAt(std::size_t I)
    {
        std::size_t Offset = 0;
        for (std::size_t J = 0; J < I; ++J) Offset += Widths[J];
        return Offset;
    }

    static constexpr std::size_t Fixed_Size = OffsetAt(Fixed_Count);

    // The index of the field called Name; Count when there is none.
    constexpr std::size_t IndexOf(std::string_view Name) const
    {
        std::size_t Index = 0, Found = Count;
        ForEach([&](const auto& Each) {
            if (Each.Name == Name) Found = Index;
            ++Index;
        });
        return Found;
    }

    // The index of the field whose member is Member; Count when there is none.
    template <class Type>
    constexpr std::size_t IndexOf(Type Record::*Member) const
    {
        std::size_t Index = 0, Found = Count;
        ForEach([&](const auto& Each) {
            if constexpr (std::is_same_v<typename std::remove_cvref_t<decltype(Each)>::Value, Type>)
                if (Each.Member == Member) Found = Index;
            ++Index;
        });
        return Found;
    }

    // The name of the field whose member is Member.
    template <class Type>
    constexpr std::string_view NameOf(Type Record::*Member) const
    {
        std::string_view Found;
        ForEach([&](const auto& Each) {
            if constexpr (std::is_same_v<typename std::remove_cvref_t<decltype(Each)>::Value, Type>)
                if (Each.Member == Member) Found = Each.Name;
        });
        return Found;
    }

    // Where the field begins in the file; only for a field of the fixed part.
    template <class Key>
    constexpr std::size_t OffsetOf(Key Which) const
    {
        const std::size_t Index = IndexOf(Which);
        return Index < Fixed_Count ? OffsetAt(Index) : throw "not a field of the record's fixed part";
    }
};

template <class Record, class... Types>
constexpr FieldList<Record, Types...> ListOf(Field<Record, Types>... Each)
{
    return {{Each...}};
}

// ---------------------------------------------------------------------------
// Compile-time checks of a list against its record

namespace detail {

// Converts to anything: counts how many initialisers a record takes.
struct AnyMember {
    template <class T>
    operator T() const;
};

template <class Record, std::size_t... I>
constexpr bool TakesInitialisers(std::index_sequence<I...>)
{
    return requires { Record{(static_cast<void>(I), AnyMember{})...}; };
}

template <class Record, std::size_t N = 0>
constexpr std::size_t MemberCount()
{
    if constexpr (!TakesInitialisers<Record>(std::make_index_sequence<N + 1>{}))
        return N;
    else
        return MemberCount<Record, N + 1>();
}

}  // namespace detail

// Whether the list names every member of Record once, in declaration order.
template <class Record>
constexpr bool Listed()
{
    constexpr auto& Fields = Layout<Record>::Fields;
    bool In_Order = true;
    std::size_t End = 0;
    bool First = true;
    Fields.ForEach([&](const auto& Each) {
        if (!First && Each.Offset < End) In_Order = false;
        End = Each.Offset + sizeof(typename std::remove_cvref_t<decltype(Each)>::Value);
        First = false;
    });
    return std::is_standard_layout_v<Record> && std::is_aggregate_v<Record> && In_Order &&
           Fields.Count == detail::MemberCount<Record>();
}

// The bytes of Record's fixed part: its whole size for an entry, the header
// for a table.
template <class Record>
constexpr std::size_t Fixed_Size = Layout<Record>::Fields.Fixed_Size;

// Where Member begins in the file, from the record's first byte.
template <class Record, class Type>
constexpr std::size_t OffsetOf(Type Record::*Member)
{
    return Layout<Record>::Fields.OffsetOf(Member);
}

// ---------------------------------------------------------------------------
// The tables of an information file

// One table of a file kind: its name (the record member's), the member that
// holds it, the header field with its start sector (0: absent) and the
// reader's verdict on it.
template <class Record, class Table>
struct TableEntry {
    using Owner = Record;
    using Value = Table;
    std::string_view Name;
    Table Record::*Member;
    std::uint32_t Record::*Start_Sector;
    bool Record::*OK;
};

// The tables of each file kind, in the order the file keeps them.
template <class Record>
struct Tables;

template <class Record, class Visit>
constexpr void ForEachTable(Visit&& Do)
{
    std::apply([&](const auto&... Each) { (Do(Each), ...); }, Tables<Record>::List);
}

// The entry of the table that Member holds.
template <class Record, class Table>
constexpr TableEntry<Record, Table> TableOf(Table Record::*Member)
{
    TableEntry<Record, Table> Found{};
    ForEachTable<Record>([&](const auto& Each) {
        if constexpr (std::is_same_v<typename std::remove_cvref_t<decltype(Each)>::Value, Table>)
            if (Each.Member == Member) Found = Each;
    });
    return Found.Member != nullptr ? Found : throw "not a table of the record";
}

}  // namespace layout
