// The fields of every record, in file order, under the names the records give
// them, as structures/Layout_Common.h and Layout_IFO.h list them. One list per
// record serves every codec of the tool: the text dump, the JSON writer and
// the JSON reader. Fields(Visitor, Record) calls Visitor(Field, Value) once
// for each field, where Field is the layout's entry (its Name and Meaning) and
// Value the record's member; Record may be const or not.
#pragma once

#include <concepts>
#include <type_traits>

#include "structures/Layout_IFO.h"

namespace quoril_tool {

template <typename V, typename R>
    requires layout::HasLayout<std::remove_const_t<R>>
void Fields(V& Visit, R& Record)
{
    layout::Layout<std::remove_const_t<R>>::Fields.ForEach([&](const auto& Field) { Visit(Field, Record.*Field.Member); });
}

// ---------------------------------------------------------------------------
// The shapes a field can take, for the codecs' dispatch.

template <typename T>
struct IsStdArray : std::false_type {};
template <typename T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <typename T>
struct IsStdVector : std::false_type {};
template <typename T, typename A>
struct IsStdVector<std::vector<T, A>> : std::true_type {};

// A run of bytes or characters, written as hex: std::array or std::vector of
// std::uint8_t or char.
template <typename T>
concept ByteRun = (IsStdArray<T>::value || IsStdVector<T>::value) &&
                  (std::same_as<typename T::value_type, std::uint8_t> || std::same_as<typename T::value_type, char>);

// A list of further fields: any other std::array or std::vector.
template <typename T>
concept ElementList = (IsStdArray<T>::value || IsStdVector<T>::value) && !ByteRun<T>;

template <typename T>
concept Number = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>;

}  // namespace quoril_tool
