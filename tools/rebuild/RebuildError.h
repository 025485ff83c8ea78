// The refusal of a rebuild: the VOB files cannot give the addresses the
// information file needs (a file missing, a file that is not a VOB, a cell
// that no VOB holds, interleaved cells, damaged navigation packs). The message
// names the set or the file and the problem; nothing has been written.
#pragma once

#include <stdexcept>
#include <string>

namespace rebuild {

class RebuildError : public std::runtime_error {
public:
    explicit RebuildError(const std::string& Message) : std::runtime_error(Message) {}
};

// A refusal because the set uses what this rebuild does not do (interleaved
// cells, angle blocks), not because anything is wrong with it.
class RebuildUnsupported : public RebuildError {
public:
    using RebuildError::RebuildError;
};

}  // namespace rebuild
