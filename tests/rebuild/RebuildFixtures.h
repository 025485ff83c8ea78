// What the rebuild tests do with a set of a generated disc: load its IFO
// through the library, blank what the rebuild recomputes, write a record back
// to bytes, and name the sets of every generated disc.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "structures/Structure_IFO.h"

namespace rebuild_test {

// One set of one generated disc; Title_Set 0 is the video manager.
struct DiscSet {
    std::string Disc;
    int Title_Set = 0;
};
std::ostream& operator<<(std::ostream& Out, const DiscSet& Set);
std::string TestName(const DiscSet& Set);

// Every set of every disc that scripts/make-test-dvd makes (checked against
// the folders by a test of its own).
const std::vector<DiscSet>& GeneratedSets();

// The folder of the same discs authored from clips at another bit rate.
std::filesystem::path ReencodedDiscsFolder();

std::string IfoFileName(int Title_Set);

VMG LoadVMGFile(const std::filesystem::path& Path);
VTS LoadVTSFile(const std::filesystem::path& Path);
std::vector<std::uint8_t> Written(const VMG& Record);
std::vector<std::uint8_t> Written(const VTS& Record);

// Empties every VOBU_ADMAP, C_ADT and the time map table, and sets the four
// sectors of every cell of every program chain to 0.
void Blank(VMG& Record);
void Blank(VTS& Record);

// Copies a VIDEO_TS folder's files into Target (which must exist).
void CopyFolder(const std::filesystem::path& From, const std::filesystem::path& Target);

}  // namespace rebuild_test

namespace rebuild_test {

// The sector layout of a set as dvdauthor makes it, from the files in Folder:
// the IFO, then the menu VOBS (where the set has one), then the title VOBS,
// then the BUP, with no gaps; a title set at least 16 sectors, a video
// manager at least 32. Sets the header's VOBS start sectors and last sector.
void LayOutLikeDvdauthor(VTS& Record, const std::filesystem::path& Folder, int Title_Set);
void LayOutLikeDvdauthor(VMG& Record, const std::filesystem::path& Folder);

// Each title's Start_Sector_of_VTS from the title sets' last sectors
// (Last_Sector_of_VTS of set n at index n - 1), the sets following the video
// manager back to back.
void PlaceTitleSets(VMG& Record, const std::vector<std::uint32_t>& Last_Sector_of_VTS);

}  // namespace rebuild_test
