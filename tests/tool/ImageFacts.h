// ISO images of DVD-Video folders as the tests judge them, with tools that are
// not quoril: genisoimage masters the image, libdvdread reads where its files
// lie and where the information files place them, lsdvd lists its titles.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ToolRun.h"

// genisoimage -dvd-video of Disc (the folder that holds VIDEO_TS) into Image.
RunResult MasterImage(const std::filesystem::path& Disc, const std::filesystem::path& Image);

// Every file of the image's VIDEO_TS folder that does not lie at the sector
// its information files give, as libdvdread reads both; one line each.
// Throws when libdvdread cannot open the image or its information files.
std::vector<std::string> MisplacedFiles(const std::filesystem::path& Image);

// The first sector of /VIDEO_TS/Name in Image, as libdvdread finds it; 0 when absent.
std::uint32_t SectorInImage(const std::filesystem::path& Image, const std::string& Name);

// lsdvd -c's titles, chapters and lengths of a disc (a folder or an image).
std::vector<std::string> TitleListing(const std::filesystem::path& Disc);
