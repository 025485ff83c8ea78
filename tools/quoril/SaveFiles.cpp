/*
 * Writes one byte buffer twice, first as an IFO and then as its BUP. The BUP's name follows the
 * case of the IFO's extension, or matches a BUP the folder already lists.
 */
#include "SaveFiles.h"

#include "Disc.h"
#include "MemoryStream.h"

namespace quoril_tool {

std::filesystem::path BackupPathOf(const std::filesystem::path& Ifo)
{
    const std::filesystem::path Folder = Ifo.has_parent_path() ? Ifo.parent_path() : ".";
    const Disc Files = Disc::OfFolder(Folder);
    std::filesystem::path Wanted = Ifo;
    const std::string Extension = Ifo.extension().string();
    // The extension's case picks the BUP's: "IFO" gives ".BUP" and "ifo" gives ".bup".
    Wanted.replace_extension(Extension == UpperCase(Extension) ? ".BUP" : ".bup");
    // A file found under the uppercased BUP name is written at its own path, so an existing BUP
    // keeps its spelling.
    if (const DiscFile* Existing = Files.Find(UpperCase(Wanted.filename().string()))) return Existing->Path;
    return Wanted;
}

void SaveIfoAndBackup(const std::vector<std::uint8_t>& Bytes, const std::filesystem::path& Ifo)
{
    const MemoryStream Stream(Bytes);
    Stream.SaveToFile(Ifo);
    Stream.SaveToFile(BackupPathOf(Ifo));
}

}  // namespace quoril_tool
