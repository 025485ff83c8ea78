// The files of a DVD-Video folder as programs that repair it need them: names
// matched without regard to case, sizes in whole sectors, and the rewrite of
// an information file together with its backup.
//
// Discs name their files in upper case (VIDEO_TS.IFO, VTS_01_1.VOB,
// VTS_01_0.BUP) while copies and the names programs form are often lower
// case; on a case-sensitive file system a name is therefore looked up in its
// folder without regard to case.
#pragma once

#include <cstdint>
#include <filesystem>

#include "structures/Structure_Common.h"

class MemoryStream;

namespace discfiles {

// The existing regular file whose name equals Path's file name without regard
// to case, in Path's folder: Path itself when it exists as written, otherwise
// the first match in name order. Empty when there is none.
std::filesystem::path FindFileIgnoringCase(const std::filesystem::path& Path);

// The backup of an information file: the existing file named like the IFO
// with the extension ".bup" in any case; when there is none, that name with
// ".BUP" if the IFO's own extension is upper case and ".bup" otherwise.
std::filesystem::path BackupFileName(const std::filesystem::path& Ifo);

// The size in bytes of the file at Path, measured in 64 bits on the file
// opened for reading only (a read-only file is measured too); -1 when it
// cannot be opened. Throws std::system_error when it opens but cannot be
// measured.
std::int64_t FileSize(const std::filesystem::path& Path);

// Bytes as whole sectors, a sector begun but not filled not counted; 0 for a
// negative size.
std::uint32_t WholeSectors(std::int64_t Bytes);

// Bytes as the sectors they take on the disc, a sector begun counted whole.
std::uint32_t SectorsTaken(std::int64_t Bytes);

// The sectors an information file takes: the larger of what its header says
// (its last sector + 1) and its file's size in whole sectors. Some authoring
// tools pad the file with zero sectors beyond its last sector, up to where
// the menu VOB starts; the padding belongs to the file. The count is 32-bit
// and wraps, as all sector arithmetic of a set: a last sector of 0xFFFFFFFF
// gives 0 unless the file itself is longer.
std::uint32_t IfoSectors(std::uint32_t Last_Sector_of_IFO, std::int64_t File_Bytes);

// Appends zero bytes to Stream up to Sectors whole sectors; a stream that
// already holds as many bytes or more is left as it is.
void PadToSectors(MemoryStream& Stream, std::uint32_t Sectors);

// Makes the folder's entries, the files renamed into it among them, durable:
// a rename is on the disc only once its folder is. Throws std::system_error
// naming the folder.
void SyncFolder(const std::filesystem::path& Folder);

// Writes an information file and its backup (BackupFileName): the IFO first,
// then the BUP, each replaced atomically, both holding Stream's bytes. When
// the IFO cannot be written, the BUP is not touched. Throws std::system_error
// naming the file.
void SaveIfoAndBackup(const MemoryStream& Stream, const std::filesystem::path& Ifo);

}  // namespace discfiles
