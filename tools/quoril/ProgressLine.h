// A progress line on the terminal while VOBs are read, rewritten in place
// and cleared at the end; nothing when standard error is not a terminal, or
// when there is nothing to read.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "VobsScan.h"

namespace quoril_tool {

class ProgressLine {
public:
    // Set names what is read, as the line begins: "VIDEO_TS/VTS_01_0.IFO".
    ProgressLine(std::ostream& Err, std::string Set);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // What the scan calls after each buffer.
    rebuild::Progress Callback();

private:
    void Show(std::uint64_t Done, std::uint64_t Total);

    std::ostream& Err;
    std::string Set;
    bool Shown;
    int Percent = -1;
};

}  // namespace quoril_tool
