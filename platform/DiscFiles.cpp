/*
 * Finds disc files by name without regard to case, measures them in sectors and rewrites an
 * information file together with its backup. BackupFileName relies on FindFileIgnoringCase, and
 * SaveIfoAndBackup settles the backup's name before writing anything, so an existing backup keeps
 * its spelling. WholeSectors drops a partial sector, SectorsTaken counts it whole, and IfoSectors
 * takes the larger of the header's count and the file's.
 */
#include "DiscFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "MemoryStream.h"

namespace discfiles {

namespace fs = std::filesystem;

namespace {

bool SameIgnoringCase(const std::string& A, const std::string& B)
{
    // Bytes go through unsigned char so tolower gets a valid argument; the comparison is byte by
    // byte, so only single-byte letters match across case.
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](unsigned char X, unsigned char Y) {
               return std::tolower(X) == std::tolower(Y);
           });
}

bool IsUpperCase(const std::string& Text)
{
    // Stays false for text with no letters: an extension ".123" does not count as upper case, and
    // BackupFileName then forms ".bup".
    bool Letters = false;
    for (unsigned char C : Text) {
        if (std::islower(C)) return false;
        if (std::isupper(C)) Letters = true;
    }
    return Letters;
}

}  // namespace

fs::path FindFileIgnoringCase(const fs::path& Path)
{
    std::error_code Error;
    if (fs::is_regular_file(Path, Error)) return Path;

    const fs::path Folder = Path.has_parent_path() ? Path.parent_path() : fs::path(".");
    const std::string Name = Path.filename().string();
    std::vector<std::string> Matches;
    // A folder that cannot be listed, or an error part way through, ends the loop; only the
    // matches found so far are kept.
    for (fs::directory_iterator Entry(Folder, Error), End; !Error && Entry != End; Entry.increment(Error)) {
        const std::string Candidate = Entry->path().filename().string();
        std::error_code Ignored;
        if (SameIgnoringCase(Candidate, Name) && Entry->is_regular_file(Ignored)) Matches.push_back(Candidate);
    }
    if (Matches.empty()) return {};
    // Byte order picks the match, so "VIDEO_TS.IFO" wins over "video_ts.ifo", because upper-case
    // letters sort first.
    const std::string First = *std::min_element(Matches.begin(), Matches.end());
    return Path.has_parent_path() ? Path.parent_path() / First : fs::path(First);
}

fs::path BackupFileName(const fs::path& Ifo)
{
    fs::path Formed = Ifo;
    Formed.replace_extension(".bup");
    const fs::path Existing = FindFileIgnoringCase(Formed);
    if (!Existing.empty()) return Existing;

    const std::string Extension = Ifo.extension().string();
    // substr(1) drops the dot: ".IFO" gives "IFO", which is upper case, so the new name ends in
    // ".BUP".
    if (Extension.size() > 1 && IsUpperCase(Extension.substr(1))) Formed.replace_extension(".BUP");
    return Formed;
}

std::int64_t FileSize(const fs::path& Path)
{
    // O_NONBLOCK: a FIFO given by name must not stall the caller.
    const int File = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // A file that cannot be opened gives -1; failures after opening throw.
    if (File < 0) return -1;

    struct stat Info {};
    if (::fstat(File, &Info) != 0) {
        // errno is saved first because close may overwrite it.
        const int Error = errno;
        ::close(File);
        throw std::system_error(Error, std::generic_category(), "cannot measure " + Path.string());
    }
    if (::close(File) != 0) throw std::system_error(errno, std::generic_category(), "cannot close " + Path.string());
    return static_cast<std::int64_t>(Info.st_size);
}

std::uint32_t WholeSectors(std::int64_t Bytes)
{
    return Bytes <= 0 ? 0 : static_cast<std::uint32_t>(Bytes / Sector_Size);
}

std::uint32_t SectorsTaken(std::int64_t Bytes)
{
    return Bytes <= 0 ? 0 : static_cast<std::uint32_t>((Bytes + Sector_Size - 1) / Sector_Size);
}

std::uint32_t IfoSectors(std::uint32_t Last_Sector_of_IFO, std::int64_t File_Bytes)
{
    // Compared before the header's count wraps: a last sector of 0xFFFFFFFF
    // states more sectors than any file holds, and then counts as 0.
    const std::uint64_t Stated = std::uint64_t{Last_Sector_of_IFO} + 1;
    const std::uint32_t Whole = WholeSectors(File_Bytes);
    // A last sector of 5 states 6 sectors, and a file of 8 whole sectors gives 8. A last sector of
    // 0xFFFFFFFF states 2^32, which the cast wraps to 0.
    return Whole > Stated ? Whole : static_cast<std::uint32_t>(Stated);
}

void PadToSectors(MemoryStream& Stream, std::uint32_t Sectors)
{
    const std::int64_t Wanted = std::int64_t{Sectors} * Sector_Size;
    const std::int64_t Size = Stream.Size();
    if (Size >= Wanted) return;
    const std::vector<std::uint8_t> Zeros(static_cast<std::size_t>(Wanted - Size), 0);
    // The position is restored, so the caller keeps writing where it stood, not after the padding.
    const std::int64_t Position = Stream.Position();
    Stream.Seek(Size);
    Stream.Write(Zeros.data(), static_cast<std::int64_t>(Zeros.size()));
    Stream.Seek(Position);
}

void SyncFolder(const fs::path& Folder)
{
    const int Fd = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Fd < 0) throw std::system_error(errno, std::generic_category(), "cannot open the folder " + Folder.string());
    const int Synced = ::fsync(Fd);
    const int Error = errno;
    ::close(Fd);
    if (Synced != 0) throw std::system_error(Error, std::generic_category(), "cannot sync the folder " + Folder.string());
}

void SaveIfoAndBackup(const MemoryStream& Stream, const fs::path& Ifo)
{
    // The backup's name is settled before the IFO is replaced, so that a
    // backup matched without regard to case is the one overwritten.
    const fs::path Backup = BackupFileName(Ifo);
    Stream.SaveToFile(Ifo);
    Stream.SaveToFile(Backup);
}

}  // namespace discfiles
