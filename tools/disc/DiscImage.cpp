/*
 * Wraps one libdvdread reader for an ISO image. The constructor opens it with a logger that drops
 * every message, Locate finds a file's first sector and size in the image's UDF file system, and
 * ReadInformationFile reads the IFO or BUP of a set in one piece. The destructor closes the
 * reader, and copying is deleted so it is closed only once.
 */
#include "DiscImage.h"

#include <dvdread/dvd_udf.h>

#include <cstdarg>

#include "Disc.h"

namespace quoril_tool {

namespace {

// libdvdread's messages are its own business; the tool reports what failed.
void IgnoreMessage(void*, dvd_logger_level_t, const char*, va_list) {}
const dvd_logger_cb Quiet_Logger{IgnoreMessage};

}  // namespace

ImageReader::ImageReader(const std::filesystem::path& Image) : Path(Image)
{
    Reader = DVDOpen2(nullptr, &Quiet_Logger, Image.c_str());
    if (Reader == nullptr) throw PathError(Image.string() + ": libdvdread cannot open it as a DVD-Video image");
}

ImageReader::~ImageReader()
{
    if (Reader != nullptr) DVDClose(Reader);
}

std::optional<ImageReader::Placement> ImageReader::Locate(const std::string& Name) const
{
    std::uint32_t Size = 0;
    const std::string Full = "/VIDEO_TS/" + Name;
    const std::uint32_t Sector = UDFFindFile(Reader, Full.c_str(), &Size);
    // UDFFindFile returns sector 0 when the file is absent, which is taken to mean that there is
    // no such file.
    if (Sector == 0) return std::nullopt;
    return Placement{Sector, Size};
}

std::vector<std::uint8_t> ImageReader::ReadInformationFile(int Title_Set, bool Backup, std::int64_t Size) const
{
    const std::string Name = Path.string() + ":" + (Backup ? BupName(Title_Set) : IfoName(Title_Set));
    dvd_file_t* File =
        DVDOpenFile(Reader, Title_Set, Backup ? DVD_READ_INFO_BACKUP_FILE : DVD_READ_INFO_FILE);
    if (File == nullptr) throw PathError(Name + ": libdvdread cannot open it");
    // The buffer holds exactly Size bytes, the size the caller passes in; a short read throws
    // instead of returning part of the file.
    std::vector<std::uint8_t> Bytes(static_cast<std::size_t>(Size));
    const ssize_t Read = DVDReadBytes(File, Bytes.data(), Bytes.size());
    // The file is closed before the count is checked, so it is closed on the failure path as well.
    DVDCloseFile(File);
    if (Read != static_cast<ssize_t>(Bytes.size()))
        throw PathError(Name + ": libdvdread read " + std::to_string(Read) + " of its " + std::to_string(Size) +
                        " bytes");
    return Bytes;
}

}  // namespace quoril_tool
