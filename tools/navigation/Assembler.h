// The assembler: one line of command text (CommandText.h gives the grammar)
// to the command's 8 bytes.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "structures/Structure_Common.h"

namespace navigation {

// Text that does not assemble. The message is one line: "column N: reason",
// N counting from 1 in the text given to AssembleCommand; it names the
// offending token and never a file (the caller adds where the text came from).
class CommandRefused : public std::runtime_error {
public:
    CommandRefused(int Column, const std::string& Reason);
    int Column() const { return At; }
    // The reason without the column.
    const std::string& Reason() const { return Why; }

private:
    int At;
    std::string Why;
};

// The command Text describes. Text is one command of the grammar, optionally
// followed by [raw XXXXXXXXXXXXXXXX]; or exactly 16 hex digits, taken as the
// bytes themselves (as older documents hold commands). With [raw ...] the
// result is the raw bytes, after checking that the text before them says what
// they say; Unknown needs them. Throws CommandRefused.
VM_Command AssembleCommand(std::string_view Text);

}  // namespace navigation
