/*
 * Reads a VOBS's files pack by pack and records each navigation pack as the start of a VOBU,
 * numbering sectors across all files as one run. ScanVobs checks every file's size, then calls
 * BeginFile, TakePack for each pack, and EndFile for each file, and calls Finish once at the end.
 * A VOBU's Last_Sector is set only when the next navigation pack or Finish arrives. Problems throw
 * RebuildError naming the file.
 */
#include "VobsScan.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>

#include "RebuildError.h"

namespace rebuild {

namespace fs = std::filesystem;

// Refusals give the sector counted from this file's start, not from the start of the VOBS.
void NavPackScanner::Refuse(const std::string& Problem) const
{
    throw RebuildError(File + ": sector " + std::to_string(File_Sector) + ": " + Problem);
}

// Only per-file state is reset; Scan and its sector count run on across files, so VOBU sectors
// stay relative to the whole VOBS.
void NavPackScanner::BeginFile(const std::string& Name)
{
    File = Name;
    File_Sector = 0;
    File_Has_Nav_Pack = false;
}

void NavPackScanner::TakePack(std::span<const std::uint8_t, Pack_Size> Pack)
{
    if (Scan.Sectors >= std::numeric_limits<std::uint32_t>::max())
        Refuse("the VOB set is longer than sector addresses can reach");
    const PackReading Reading = ReadPack(Pack);
    if (!Reading.Problem.empty()) Refuse(Reading.Problem);
    if (Reading.Kind == PackKind::Navigation) {
        const std::uint32_t Sector = static_cast<std::uint32_t>(Scan.Sectors);
        // A new navigation pack closes the previous VOBU one sector before it: packs at 0 and 40
        // give the first VOBU sectors 0 to 39.
        if (!Scan.Vobus.empty()) Scan.Vobus.back().Last_Sector = Sector - 1;
        Vobu Unit;
        Unit.Sector = Sector;
        Unit.Last_Sector = Sector;
        Unit.Start_PTM = Reading.Facts.VOBU_Start_PTM;
        Unit.End_PTM = Reading.Facts.VOBU_End_PTM;
        Unit.VOB_ID = Reading.Facts.VOB_ID;
        Unit.Cell_ID = Reading.Facts.Cell_ID;
        Unit.Interleaved = Reading.Facts.Interleaved();
        Scan.Vobus.push_back(Unit);
        File_Has_Nav_Pack = true;
        TakeButtons(Reading.Facts, Sector);
    }
    ++Scan.Sectors;
    ++File_Sector;
    // A file must show a navigation pack within its first Nav_Pack_Search_Sectors sectors, so a
    // file that is not a VOB is refused early rather than read to its end.
    if (!File_Has_Nav_Pack && File_Sector >= Nav_Pack_Search_Sectors)
        throw RebuildError(File + ": not a VOB: no navigation pack in its first " +
                           std::to_string(Nav_Pack_Search_Sectors) + " sectors");
}

void NavPackScanner::TakeButtons(const NavPackFacts& Facts, std::uint32_t Sector)
{
    if (Facts.Buttons == 0) return;
    const std::vector<std::array<std::uint8_t, 8>> Commands(Facts.Button_Commands.begin(),
                                                            Facts.Button_Commands.begin() + Facts.Buttons);
    // A button set is kept only when it differs from the last one kept in VOB_ID, Cell_ID or
    // commands, with the sector of the pack that first carried it.
    if (!Scan.Buttons.empty()) {
        const ButtonSet& Last = Scan.Buttons.back();
        if (Last.VOB_ID == Facts.VOB_ID && Last.Cell_ID == Facts.Cell_ID && Last.Commands == Commands) return;
    }
    Scan.Buttons.push_back({Sector, Facts.VOB_ID, Facts.Cell_ID, Commands});
}

void NavPackScanner::EndFile()
{
    // Catches a file shorter than the search window that has no navigation pack, which TakePack
    // alone lets through.
    if (!File_Has_Nav_Pack)
        throw RebuildError(File + ": not a VOB: no navigation pack in its " + std::to_string(File_Sector) +
                           " sectors");
}

VobsScan NavPackScanner::Finish()
{
    // The last VOBU runs to the final sector of the whole VOBS, since no later navigation pack
    // closes it.
    if (!Scan.Vobus.empty()) Scan.Vobus.back().Last_Sector = static_cast<std::uint32_t>(Scan.Sectors - 1);
    return std::move(Scan);
}

namespace {

// Packs read at once: a fixed buffer whatever the size of the files.
constexpr std::size_t Packs_per_Read = 64;

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const fs::path& Path) : Path(Path), Descriptor(::open(Path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        if (Descriptor < 0) Fail("cannot be opened");
        ::posix_fadvise(Descriptor, 0, 0, POSIX_FADV_SEQUENTIAL);
    }
    ~ReadOnlyFile() { ::close(Descriptor); }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // Fills Buffer as far as the file goes; returns the bytes read.
    std::size_t Read(std::uint8_t* Buffer, std::size_t Count)
    {
        std::size_t Done = 0;
        while (Done < Count) {
            const ssize_t Got = ::read(Descriptor, Buffer + Done, Count - Done);
            // A read interrupted by a signal is retried; end of file stops the loop, so a short
            // count means the file ran out.
            if (Got < 0 && errno == EINTR) continue;
            if (Got < 0) Fail("cannot be read");
            if (Got == 0) break;
            Done += static_cast<std::size_t>(Got);
        }
        return Done;
    }

private:
    [[noreturn]] void Fail(const char* What) const
    {
        throw RebuildError(Path.string() + ": " + What + " (" + std::strerror(errno) + ")");
    }

    fs::path Path;
    int Descriptor;
};

std::uint64_t SizeOf(const fs::path& Path)
{
    std::error_code Error;
    const std::uintmax_t Size = fs::file_size(Path, Error);
    if (Error) throw RebuildError(Path.string() + ": cannot be measured (" + Error.message() + ")");
    return Size;
}

}  // namespace

std::uint64_t VobsBytes(const std::vector<fs::path>& Files)
{
    std::uint64_t Total = 0;
    for (const fs::path& File : Files) Total += SizeOf(File);
    return Total;
}

VobsScan ScanVobs(const std::vector<fs::path>& Files, const Progress& Report)
{
    // Every size is checked before any file is opened, so a file that ends partway through a pack
    // refuses the set before anything is read.
    for (const fs::path& File : Files)
        if (const std::uint64_t Size = SizeOf(File); Size % Pack_Size != 0)
            throw RebuildError(File.string() + ": ends " + std::to_string(Size % Pack_Size) +
                               " bytes into a pack: its size is not a whole number of 2048-byte packs");
    const std::uint64_t Total = VobsBytes(Files);

    // Page-aligned, so that the kernel copies whole pages into it.
    struct Aligned {
        alignas(4096) std::uint8_t Bytes[Packs_per_Read * Pack_Size];
    };
    const auto Storage = std::make_unique<Aligned>();
    std::uint8_t* const Buffer = Storage->Bytes;
    NavPackScanner Scanner;
    std::uint64_t Done = 0;
    for (const fs::path& Path : Files) {
        ReadOnlyFile File(Path);
        Scanner.BeginFile(Path.string());
        for (;;) {
            const std::size_t Got = File.Read(Buffer, Packs_per_Read * Pack_Size);
            // Got can fall short of a whole pack only if the file changed size after its size was
            // checked.
            if (Got % Pack_Size != 0)
                throw RebuildError(Path.string() + ": changed while it was read (it ends inside a pack)");
            for (std::size_t At = 0; At < Got; At += Pack_Size)
                Scanner.TakePack(std::span<const std::uint8_t, Pack_Size>(Buffer + At, Pack_Size));
            Done += Got;
            if (Report && Got != 0) Report(Done, Total);
            // A short read means the file has ended; a full buffer may be followed by an empty
            // read, which reports nothing.
            if (Got < Packs_per_Read * Pack_Size) break;
        }
        Scanner.EndFile();
    }
    return Scanner.Finish();
}

}  // namespace rebuild
