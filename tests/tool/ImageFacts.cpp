/*
 * Masters DVD-Video folders into ISO images with genisoimage, then uses libdvdread to check that
 * each VIDEO_TS file lies at the UDF sector its information files give. MisplacedFiles opens the
 * image with a silent logger and reads the video manager first, then each title set. Every
 * expected sector counts from the sector of VIDEO_TS.IFO. Checker gathers one message per mismatch
 * and skips files the image lacks. TitleListing runs lsdvd and keeps only its title and chapter
 * lines.
 */
#include "ImageFacts.h"

#include <dvdread/dvd_reader.h>
#include <dvdread/dvd_udf.h>
#include <dvdread/ifo_read.h>

#include <cstdarg>
#include <memory>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Drops every libdvdread log message, so opening an image prints nothing.
void Quiet(void*, dvd_logger_level_t, const char*, va_list) {}
const dvd_logger_cb Quiet_Logger{Quiet};

struct Located {
    bool Found = false;
    std::uint32_t Sector = 0, Size = 0;
};

// UDFFindFile gives sector 0 for a missing path, so a zero sector counts as not found; Size is the
// file's length in bytes.
Located Locate(dvd_reader_t* Dvd, const std::string& Name)
{
    std::uint32_t Size = 0;
    const std::uint32_t Sector = UDFFindFile(Dvd, ("/VIDEO_TS/" + Name).c_str(), &Size);
    return {Sector != 0, Sector, Size};
}

std::string SetName(int Set, const std::string& Tail)
{
    // Pads set numbers below 10 to two digits: set 3 with tail "1.VOB" gives VTS_03_1.VOB.
    return std::string("VTS_") + (Set < 10 ? "0" : "") + std::to_string(Set) + "_" + Tail;
}

class Checker {
public:
    explicit Checker(dvd_reader_t* Dvd) : Dvd(Dvd) {}
    std::vector<std::string> Faults;

    void Expect(const std::string& Name, std::uint32_t Sector)
    {
        const Located File = Locate(Dvd, Name);
        // A file missing from the image is not reported here.
        if (!File.Found) return;
        if (File.Sector != Sector)
            Faults.push_back(Name + " lies at sector " + std::to_string(File.Sector) + ", its IFO says " +
                             std::to_string(Sector));
    }
    // Rounds bytes up to whole 2048-byte sectors: 2049 bytes give 2 sectors, and a missing file
    // gives 0.
    std::uint32_t SectorsOf(const std::string& Name) { return (Locate(Dvd, Name).Size + 2047) / 2048; }

private:
    dvd_reader_t* Dvd;
};

}  // namespace

RunResult MasterImage(const fs::path& Disc, const fs::path& Image)
{
    return Run("genisoimage", {"-quiet", "-dvd-video", "-o", Image.string(), Disc.string()});
}

std::vector<std::string> MisplacedFiles(const fs::path& Image)
{
    std::unique_ptr<dvd_reader_t, void (*)(dvd_reader_t*)> Dvd(DVDOpen2(nullptr, &Quiet_Logger, Image.c_str()),
                                                               DVDClose);
    if (!Dvd) throw std::runtime_error("libdvdread cannot open " + Image.string());
    std::unique_ptr<ifo_handle_t, void (*)(ifo_handle_t*)> Manager(ifoOpen(Dvd.get(), 0), ifoClose);
    if (!Manager || !Manager->vmgi_mat || !Manager->tt_srpt)
        throw std::runtime_error("libdvdread cannot read the video manager of " + Image.string());

    Checker Check(Dvd.get());
    // The IFO records give sector offsets from the start of the video manager, which is where
    // VIDEO_TS.IFO lies.
    const std::uint32_t Origin = Locate(Dvd.get(), "VIDEO_TS.IFO").Sector;
    const vmgi_mat_t& Vmg = *Manager->vmgi_mat;
    if (Vmg.vmgm_vobs != 0) Check.Expect("VIDEO_TS.VOB", Origin + Vmg.vmgm_vobs);
    // The BUP ends on the video manager's last sector and is sized like the IFO: with a last
    // sector of 31 and a 3-sector IFO, it starts at Origin + 29.
    Check.Expect("VIDEO_TS.BUP", Origin + Vmg.vmg_last_sector + 1 - Check.SectorsOf("VIDEO_TS.IFO"));

    for (int Set = 1; Set <= Vmg.vmg_nr_of_title_sets; ++Set) {
        std::uint32_t Start = 0;
        // Start stays 0 when no title names this set; when several titles do, the last one wins.
        for (int T = 0; T < Manager->tt_srpt->nr_of_srpts; ++T)
            if (Manager->tt_srpt->title[T].title_set_nr == Set) Start = Manager->tt_srpt->title[T].title_set_sector;
        std::unique_ptr<ifo_handle_t, void (*)(ifo_handle_t*)> Title_Set(ifoOpen(Dvd.get(), Set), ifoClose);
        if (!Title_Set || !Title_Set->vtsi_mat)
            throw std::runtime_error("libdvdread cannot read title set " + std::to_string(Set) + " of " +
                                     Image.string());
        const vtsi_mat_t& Vts = *Title_Set->vtsi_mat;
        const std::uint32_t Base = Origin + Start;
        Check.Expect(SetName(Set, "0.IFO"), Base);
        if (Vts.vtsm_vobs != 0) Check.Expect(SetName(Set, "0.VOB"), Base + Vts.vtsm_vobs);
        std::uint32_t Vob = Base + Vts.vtstt_vobs;
        // Title VOBs 1 to 9 are expected back to back from vtstt_vobs, each starting where the
        // previous one ends; missing parts add 0 sectors and are not checked.
        for (int Part = 1; Part <= 9; ++Part) {
            const std::string Name = SetName(Set, std::to_string(Part) + ".VOB");
            Check.Expect(Name, Vob);
            Vob += Check.SectorsOf(Name);
        }
        Check.Expect(SetName(Set, "0.BUP"), Base + Vts.vts_last_sector + 1 - Check.SectorsOf(SetName(Set, "0.IFO")));
    }
    return Check.Faults;
}

std::uint32_t SectorInImage(const fs::path& Image, const std::string& Name)
{
    std::unique_ptr<dvd_reader_t, void (*)(dvd_reader_t*)> Dvd(DVDOpen2(nullptr, &Quiet_Logger, Image.c_str()),
                                                               DVDClose);
    if (!Dvd) throw std::runtime_error("libdvdread cannot open " + Image.string());
    return Locate(Dvd.get(), Name).Sector;
}

std::vector<std::string> TitleListing(const fs::path& Disc)
{
    // -c makes lsdvd list chapters; only lines that start with "Title:" or contain "Chapter:" are
    // kept.
    const RunResult Listing = Run("lsdvd", {"-c", Disc.string()});
    std::vector<std::string> Lines;
    for (const std::string& Line : LinesOf(Listing.Out))
        if (Line.starts_with("Title:") || Line.find("Chapter:") != std::string::npos) Lines.push_back(Line);
    return Lines;
}
