// The one way the tests match an error's message: by the words it must
// contain (a table's or a field's name, a path), never by the whole text.
#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace quoril_test {

inline bool Mentions(std::string_view Message, std::string_view Part)
{
    return Message.find(Part) != std::string_view::npos;
}

inline bool Mentions(const std::exception& Error, std::string_view Part)
{
    return Mentions(std::string_view(Error.what()), Part);
}

// Expects Message to contain every one of Words.
inline void ExpectMentions(const std::string& Message, const std::vector<std::string>& Words)
{
    for (const std::string& Word : Words)
        EXPECT_TRUE(Mentions(Message, Word)) << "\"" << Message << "\" does not mention " << Word;
}

// Runs Call, which must throw E; returns the message.
template <class E, class F>
std::string MessageOf(F&& Call)
{
    try {
        Call();
    } catch (const E& Error) {
        return Error.what();
    } catch (const std::exception& Other) {
        ADD_FAILURE() << "threw another kind of error: " << Other.what();
        return {};
    }
    ADD_FAILURE() << "threw nothing";
    return {};
}

// Expects Call to throw E with every one of Words in its message.
template <class E, class F>
void ExpectRefusal(F&& Call, const std::vector<std::string>& Words)
{
    ExpectMentions(MessageOf<E>(Call), Words);
}

}  // namespace quoril_test
