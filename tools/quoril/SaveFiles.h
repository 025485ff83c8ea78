// Writes an information file and its backup: the IFO first, then the BUP,
// each replaced atomically, both holding the same bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace quoril_tool {

std::filesystem::path BackupPathOf(const std::filesystem::path& Ifo);
void SaveIfoAndBackup(const std::vector<std::uint8_t>& Bytes, const std::filesystem::path& Ifo);

}  // namespace quoril_tool
