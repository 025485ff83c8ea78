/*
 * Reads and writes the files named on the command line, taking "-" as standard input when reading
 * and standard output when writing. Reading checks that the path exists and is not a folder before
 * loading it through MemoryStream, and turns any failure into PathError. Writing goes through
 * MemoryStream's SaveToFile, or else straight to std::cout.
 */
#include "FileArguments.h"

#include <filesystem>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "Disc.h"
#include "MemoryStream.h"

namespace quoril_tool {

std::string ArgumentName(const std::string& Argument) { return Argument == "-" ? "standard input" : Argument; }

std::vector<std::uint8_t> ReadArgumentFile(const std::string& Argument)
{
    if (Argument == "-") {
        // Reads standard input to its end. Only bad(), not end of file, counts as a failure.
        std::vector<std::uint8_t> Bytes{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
        if (std::cin.bad()) throw PathError("standard input: cannot read it");
        return Bytes;
    }
    std::error_code Error;
    const auto Status = std::filesystem::status(Argument, Error);
    // These checks run before the load so that a missing path and a folder each get their own
    // message.
    if (Error || !std::filesystem::exists(Status)) throw PathError(Argument + ": no such file");
    if (std::filesystem::is_directory(Status)) throw PathError(Argument + ": a folder, not a file");
    MemoryStream Stream;
    try {
        Stream.LoadFromFile(Argument);
    } catch (const std::exception& Failure) {
        // Any failure while loading is passed on as PathError with the same text.
        throw PathError(Failure.what());
    }
    return Stream.Bytes();
}

void WriteArgumentFile(const std::string& Argument, const std::vector<std::uint8_t>& Bytes)
{
    if (Argument == "-") {
        std::cout.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
        // The flush comes before the state check, so errors while writing out also throw.
        std::cout.flush();
        if (!std::cout) throw std::runtime_error("standard output: cannot write to it");
        return;
    }
    MemoryStream(Bytes).SaveToFile(Argument);
}

}  // namespace quoril_tool
