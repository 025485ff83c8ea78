// Files inside an ISO image, through libdvdread: where each lies (UDF) and
// the bytes of the information files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <dvdread/dvd_reader.h>

namespace quoril_tool {

class ImageReader {
public:
    // Throws PathError when libdvdread cannot open Image as a DVD-Video image.
    explicit ImageReader(const std::filesystem::path& Image);
    ~ImageReader();
    ImageReader(const ImageReader&) = delete;
    ImageReader& operator=(const ImageReader&) = delete;

    struct Placement {
        std::uint32_t Sector = 0;
        std::int64_t Size = 0;
    };
    // The first sector and size of /VIDEO_TS/Name, or nothing when the image
    // has no such file.
    std::optional<Placement> Locate(const std::string& Name) const;

    // The whole IFO (Backup false) or BUP of a set (0: the video manager).
    std::vector<std::uint8_t> ReadInformationFile(int Title_Set, bool Backup, std::int64_t Size) const;

private:
    std::filesystem::path Path;
    dvd_reader_t* Reader = nullptr;
};

}  // namespace quoril_tool
