// What the rebuild refuses, naming the set and the problem and leaving the
// record as it was: a VOB that the chains need is missing, a file that is not
// a VOB, a cell that no VOB holds, interleaved cells, and hostile VOB bytes
// (cut packs, wrong stream ids, DSI fields naming other cells). DSI address
// fields that point anywhere change nothing: addresses come from where the
// navigation packs lie.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Rebuild.h"
#include "RebuildError.h"
#include "RebuildFixtures.h"
#include "TestDiscs.h"
#include "VobsScan.h"

namespace fs = std::filesystem;
using namespace rebuild_test;

namespace {

// Offsets in a navigation pack written by dvdauthor (no pack stuffing): the
// system header, the PCI and DSI packets, and DSI fields from the first byte
// after the DSI substream byte.
constexpr std::uint32_t System_Header_Length = 0x12;
constexpr std::uint32_t PCI_Stream_Id = 0x29;
constexpr std::uint32_t PCI_Length = 0x2A;
constexpr std::uint32_t DSI_Substream = 0x406;
constexpr std::uint32_t DSI_Data = 0x407;
constexpr std::uint32_t DSI_VOB_ID = DSI_Data + 24;
constexpr std::uint32_t DSI_Cell_ID = DSI_Data + 27;
constexpr std::uint32_t DSI_Seamless_Category = DSI_Data + 32;
constexpr std::uint32_t Pack = 2048;

void Patch(const fs::path& File, std::uint64_t Offset, const std::vector<std::uint8_t>& Bytes)
{
    std::fstream Stream(File, std::ios::in | std::ios::out | std::ios::binary);
    Stream.seekp(static_cast<std::streamoff>(Offset));
    Stream.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
    ASSERT_TRUE(Stream.good()) << File;
}

// The byte offset of the navigation pack of the VOBU in the middle of a
// one-file VOBS.
std::uint64_t MiddleNavPack(const fs::path& Vob)
{
    const rebuild::VobsScan Scan = rebuild::ScanVobs({Vob});
    return std::uint64_t{Scan.Vobus[Scan.Vobus.size() / 2].Sector} * Pack;
}

// Packs with a pack header and a padding packet: MPEG, but no VOB.
std::vector<std::uint8_t> PaddingPacks(int Count)
{
    std::vector<std::uint8_t> Bytes;
    for (int I = 0; I < Count; ++I) {
        std::vector<std::uint8_t> One(Pack, 0xFF);
        const std::uint8_t Header[] = {0x00, 0x00, 0x01, 0xBA, 0x44, 0x00, 0x04, 0x00, 0x04, 0x01,
                                       0x01, 0x89, 0xC3, 0xF8, 0x00, 0x00, 0x01, 0xBE, 0x07, 0xEC};
        std::copy(std::begin(Header), std::end(Header), One.begin());
        Bytes.insert(Bytes.end(), One.begin(), One.end());
    }
    return Bytes;
}

struct RefusalCase {
    const char* Name;
    const char* Disc;
    int Title_Set;
    std::function<void(const fs::path& Folder)> Damage_Folder;
    std::function<void(VTS& Record)> Damage_Record;
    std::vector<std::string> Message_Holds;   // each must appear in the refusal
};

std::ostream& operator<<(std::ostream& Out, const RefusalCase& Case) { return Out << Case.Name; }

const std::vector<RefusalCase>& RefusalCases()
{
    static const std::vector<RefusalCase> Cases{
        {"TitleVobMissing", "menus", 1, [](const fs::path& F) { fs::remove(F / "VTS_01_1.VOB"); }, {},
         {"VTS_01: ", "VTS_01_1.VOB is missing"}},
        {"MenuVobMissing", "menus", 1, [](const fs::path& F) { fs::remove(F / "VTS_01_0.VOB"); }, {},
         {"VTS_01: ", "VTS_01_0.VOB is missing"}},
        {"VideoManagerMenuVobMissing", "menus", 0, [](const fs::path& F) { fs::remove(F / "VIDEO_TS.VOB"); }, {},
         {"VIDEO_TS: ", "VIDEO_TS.VOB is missing"}},
        {"GapInTitleVobs", "single", 1,
         [](const fs::path& F) { fs::rename(F / "VTS_01_1.VOB", F / "VTS_01_2.VOB"); }, {},
         {"VTS_01: ", "VTS_01_1.VOB is missing"}},
        {"FileOfOtherPacks", "single", 1,
         [](const fs::path& F) { WriteWholeFile(F / "VTS_01_1.VOB", PaddingPacks(40)); }, {},
         {"VTS_01: ", "VTS_01_1.VOB: not a VOB: no navigation pack"}},
        {"FileOfNoPacks", "single", 1,
         [](const fs::path& F) { WriteWholeFile(F / "VTS_01_1.VOB", ReadWholeFile(F / "VTS_01_0.IFO")); }, {},
         {"VTS_01: ", "VTS_01_1.VOB: sector 0: not an MPEG-2 pack"}},
        {"EmptyFile", "single", 1, [](const fs::path& F) { WriteWholeFile(F / "VTS_01_1.VOB", {}); }, {},
         {"VTS_01: ", "not a VOB"}},
        {"CellInNoVob", "single", 1, {},
         [](VTS& R) { R.PGCIT.PGCs[0].Cell_Position[0].Cell_ID = 99; },
         {"VTS_01: ", "PGCIT.PGCs[0], cell 1: VOB 1 cell 99 is in no VOB"}},
        {"MenuCellInNoVob", "menus", 1, {},
         [](VTS& R) { R.VTSM_PGCI_UT.Language_Units[0].PGCs[0].Cell_Position[0].VOB_ID = 7; },
         {"VTS_01: ", "VTSM_PGCI_UT.Language_Units[0].PGCs[0], cell 1", "is in no VOB"}},
        {"InterleavedCell", "single", 1, {},
         [](VTS& R) { R.PGCIT.PGCs[0].Cell_Playback[0].Category_Byte_1 |= 0x04; }, {"VTS_01: ", "interleaved"}},
        {"AngleBlock", "single", 1, {},
         [](VTS& R) { R.PGCIT.PGCs[0].Cell_Playback[0].Category_Byte_1 |= 0x50; }, {"VTS_01: ", "angle block"}},
        // Hostile VOB bytes.
        {"CutLastPack", "single", 1,
         [](const fs::path& F) { fs::resize_file(F / "VTS_01_1.VOB", fs::file_size(F / "VTS_01_1.VOB") - 100); }, {},
         {"VTS_01: ", "VTS_01_1.VOB: ends 1948 bytes into a pack"}},
        {"PCIStreamId", "single", 1, [](const fs::path& F) { Patch(F / "VTS_01_1.VOB", PCI_Stream_Id, {0xBD}); }, {},
         {"VTS_01: ", "VTS_01_1.VOB: sector 0: a navigation pack without its PCI packet"}},
        {"PCILength", "single", 1,
         [](const fs::path& F) { Patch(F / "VTS_01_1.VOB", PCI_Length, {0x01, 0x00}); }, {},
         {"sector 0: a navigation pack whose PCI packet is 256 bytes long, not 980"}},
        {"SystemHeaderLength", "single", 1,
         [](const fs::path& F) { Patch(F / "VTS_01_1.VOB", System_Header_Length, {0xFF, 0xFF}); }, {},
         {"sector 0: a navigation pack without its PCI packet"}},
        {"DSISubstream", "single", 1, [](const fs::path& F) { Patch(F / "VTS_01_1.VOB", DSI_Substream, {0x00}); }, {},
         {"sector 0: a navigation pack whose DSI packet has substream 0, not 1"}},
        {"DSIOfMiddleVobuNamesAnotherCell", "single", 1,
         [](const fs::path& F) {
             const fs::path Vob = F / "VTS_01_1.VOB";
             Patch(Vob, MiddleNavPack(Vob) + DSI_Cell_ID, {0x07});
         },
         {}, {"VTS_01: title VOBS: cell 1 of VOB 1 lies in more than one place"}},
        {"DSIOfMiddleVobuNamesAnotherVob", "single", 1,
         [](const fs::path& F) {
             const fs::path Vob = F / "VTS_01_1.VOB";
             Patch(Vob, MiddleNavPack(Vob) + DSI_VOB_ID, {0x00, 0x09});
         },
         {}, {"VTS_01: title VOBS: cell 1 of VOB 1 lies in more than one place"}},
        {"DSIMarksInterleavedUnit", "single", 1,
         [](const fs::path& F) { Patch(F / "VTS_01_1.VOB", DSI_Seamless_Category, {0x40, 0x00}); }, {},
         {"VTS_01: title VOBS: the VOBU at sector 0 is part of an interleaved unit"}},
    };
    return Cases;
}

class Refusal : public testing::TestWithParam<RefusalCase> {};

}  // namespace

TEST_P(Refusal, NamesTheSetAndTheProblemAndLeavesTheRecord)
{
    const RefusalCase& Case = GetParam();
    ScratchFolder Scratch("rebuild-refusal");
    CopyFolder(VideoTsOf(Case.Disc), Scratch.Path());
    if (Case.Damage_Folder) Case.Damage_Folder(Scratch.Path());
    const fs::path Ifo = Scratch.Path() / IfoFileName(Case.Title_Set);
    const std::vector<std::uint8_t> Ifo_Before = ReadWholeFile(Ifo);

    std::string Message;
    if (Case.Title_Set == 0) {
        VMG Record = LoadVMGFile(Ifo);
        const VMG Before = Record;
        try {
            rebuild::RebuildVMGInFolder(Scratch.Path(), Record);
        } catch (const rebuild::RebuildError& Error) {
            Message = Error.what();
        }
        EXPECT_EQ(Record, Before);
    } else {
        VTS Record = LoadVTSFile(Ifo);
        if (Case.Damage_Record) Case.Damage_Record(Record);
        const VTS Before = Record;
        try {
            rebuild::RebuildVTSInFolder(Scratch.Path(), Case.Title_Set, Record);
        } catch (const rebuild::RebuildError& Error) {
            Message = Error.what();
        }
        EXPECT_EQ(Record, Before);
    }
    ASSERT_FALSE(Message.empty()) << "not refused";
    for (const std::string& Part : Case.Message_Holds) EXPECT_NE(Message.find(Part), std::string::npos) << Message;
    EXPECT_EQ(ReadWholeFile(Ifo), Ifo_Before);
}

INSTANTIATE_TEST_SUITE_P(Cases, Refusal, testing::ValuesIn(RefusalCases()),
                         [](const testing::TestParamInfo<RefusalCase>& Info) { return std::string(Info.param.Name); });

// The addresses a DSI gives (its own sector, its VOBU's end, the next and
// previous VOBUs, the interleaved unit's end) are what a re-mux leaves stale;
// the rebuild takes every address from where the packs lie.
TEST(HostileDsiAddresses, ChangeNothing)
{
    ScratchFolder Scratch("rebuild-dsi");
    CopyFolder(VideoTsOf("chapters"), Scratch.Path());
    const fs::path Vob = Scratch.Path() / "VTS_01_1.VOB";
    const rebuild::VobsScan Scan = rebuild::ScanVobs({Vob});
    const std::vector<std::uint8_t> Anywhere(4, 0xFF);
    for (const rebuild::Vobu& Unit : Scan.Vobus) {
        const std::uint64_t At = std::uint64_t{Unit.Sector} * Pack;
        for (std::uint32_t Field : {0u, 4u, 8u, 12u, 16u, 20u})   // nv_pck_scr, nv_pck_lbn, vobu_ea, vobu_*ref_ea
            Patch(Vob, At + DSI_Data + Field, Anywhere);
        Patch(Vob, At + DSI_Data + 34, Anywhere);   // ilvu_ea
        Patch(Vob, At + DSI_Data + 38, Anywhere);   // ilvu_sa
    }
    const fs::path Ifo = Scratch.Path() / IfoFileName(1);
    VTS Record = LoadVTSFile(Ifo);
    const std::vector<std::uint8_t> Authored = Written(Record);
    Blank(Record);
    rebuild::RebuildVTSInFolder(Scratch.Path(), 1, Record);
    EXPECT_EQ(Written(Record), Authored);
}

// Odd button fields in a navigation pack's highlight information and odd
// reserved bytes are none of the rebuild's business: libdvdread, which parses
// the packs, prints nothing about them on standard output, where the tool
// prints its report.
TEST(HostileHighlightInformation, PrintsNothing)
{
    ScratchFolder Scratch("rebuild-buttons");
    CopyFolder(VideoTsOf("menus"), Scratch.Path());
    const fs::path Vob = Scratch.Path() / "VTS_01_0.VOB";
    const rebuild::VobsScan Scan = rebuild::ScanVobs({Vob});
    constexpr std::uint32_t PCI_Highlight_Information = 0x2D + 96;
    constexpr std::uint32_t PCI_Reserved = 0x2D + 6;
    constexpr std::uint32_t DSI_Reserved = DSI_Data + 26;
    for (const rebuild::Vobu& Unit : Scan.Vobus) {
        const std::uint64_t At = std::uint64_t{Unit.Sector} * Pack;
        Patch(Vob, At + PCI_Highlight_Information, std::vector<std::uint8_t>(600, 0xA5));
        Patch(Vob, At + PCI_Reserved, {0x12, 0x34});
        Patch(Vob, At + DSI_Reserved, {0x56});
    }
    VTS Record = LoadVTSFile(Scratch.Path() / IfoFileName(1));
    const std::vector<std::uint8_t> Authored = Written(Record);
    testing::internal::CaptureStdout();
    rebuild::RebuildVTSInFolder(Scratch.Path(), 1, Record);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(Written(Record), Authored);
}

// The progress reports count up to the bytes of all the set's VOBs.
TEST(Progress, CountsEveryByteOfTheSet)
{
    const fs::path Folder = VideoTsOf("menus");
    VTS Record = LoadVTSFile(Folder / IfoFileName(1));
    std::vector<std::pair<std::uint64_t, std::uint64_t>> Seen;
    rebuild::RebuildVTSInFolder(Folder, 1, Record,
                                [&](std::uint64_t Done, std::uint64_t Total) { Seen.emplace_back(Done, Total); });
    const std::uint64_t All = fs::file_size(Folder / "VTS_01_0.VOB") + fs::file_size(Folder / "VTS_01_1.VOB");
    ASSERT_FALSE(Seen.empty());
    EXPECT_EQ(Seen.back(), std::make_pair(All, All));
    for (std::size_t I = 1; I < Seen.size(); ++I) EXPECT_LE(Seen[I - 1].first, Seen[I].first);
}
