// Files named on the command line, where "-" means standard input (for a file
// to read) or standard output (for a file to write), as Unix tools do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quoril_tool {

// How messages name the argument: "standard input" for "-".
std::string ArgumentName(const std::string& Argument);

// The whole file, or standard input for "-". Throws PathError naming it.
std::vector<std::uint8_t> ReadArgumentFile(const std::string& Argument);

// Writes Bytes to the file, replaced atomically, or to standard output for
// "-". Throws std::runtime_error naming the file.
void WriteArgumentFile(const std::string& Argument, const std::vector<std::uint8_t>& Bytes);

}  // namespace quoril_tool
