// What a PATH on the command line names: one information file (IFO or BUP),
// a VIDEO_TS folder, the folder above one, or an ISO image.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "Disc.h"

namespace quoril_tool {

struct Target {
    enum class Kind { Information_File, Folder, Image };
    Kind What = Kind::Folder;
    // The information file, the VIDEO_TS folder itself, or the image.
    std::filesystem::path Path;
};

// A file is known by its content (an information file under any name, an ISO
// 9660 or UDF image), or by an information file's name when it is neither.
// "-" is an information file read from standard input. Throws PathError
// naming Argument when it does not exist or is of no kind above.
Target ResolvePath(const std::string& Argument);

// Whether the file Argument names begins with an MPEG-2 pack, as every VOB
// does ("-" never: standard input is an information file).
bool HoldsVob(const std::string& Argument);

// The disc in the VIDEO_TS folder that Argument names (the folder or the one
// above it), for a command that writes to it: Command says what it does in
// the refusal of an image or a single file ("fix repairs"). Throws PathError.
Disc OpenFolderToWrite(const std::string& Argument, const std::string& Command);

// The VIDEO_TS folder that Folder is, or holds (matched without regard to
// case); nothing when it is neither.
std::optional<std::filesystem::path> VideoTsFolderOf(const std::filesystem::path& Folder);

}  // namespace quoril_tool
