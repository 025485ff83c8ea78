// The verdict against independent readers: single-fault variants of the
// generated discs, each written to both the IFO and the BUP of a set, and
// every variant that libdvdread complains about (a message, a table or file it
// refuses, a crash) or on which lsdvd fails must be reported by check. The
// variants are the numeric fields of each record, changed through the writer,
// and the bytes of each file, changed in place; the unchanged discs report
// nothing at all.
//
// check runs in this process; libdvdread and lsdvd run in child processes,
// since some variants crash them, and only for the variants check is silent
// on (a variant check reports needs no oracle).
#include <gtest/gtest.h>

#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <iostream>
#include <limits>

#include "DiscModel.h"
#include "Findings.h"
#include "RecordFields.h"
#include "TestDiscs.h"

namespace fs = std::filesystem;
using namespace quoril_tool;

namespace {

// ---------------------------------------------------------------------------
// The oracles

// libdvdread's warnings and errors go to standard output, but for two about the reader
// itself (no library to decrypt discs with; a folder is no device); the
// banner it prints on standard error for the first is no complaint either.
void LogToStandardOutput(void*, dvd_logger_level_t Level, const char* Format, va_list Arguments)
{
    if (Level > DVD_LOGGER_LEVEL_WARN) return;
    char Message[1024];
    std::vsnprintf(Message, sizeof Message, Format, Arguments);
    for (const char* About_The_Reader : {"Encrypted DVD support unavailable", "Couldn't find device name"})
        if (std::string_view(Message).find(About_The_Reader) != std::string_view::npos) return;
    std::printf("%s\n", Message);
}

// A process of its own for Child, with its standard output captured; several
// run at once, one for each core.
struct ChildProcess {
    pid_t Pid = -1;
    int Output = -1;
};

ChildProcess StartChild(const std::function<int()>& Child)
{
    int Pipe[2];
    if (::pipe(Pipe) != 0) return {};
    const pid_t Pid = ::fork();
    if (Pid == 0) {
        ::close(Pipe[0]);
        ::dup2(Pipe[1], STDOUT_FILENO);
        const int Null = ::open("/dev/null", O_WRONLY);
        ::dup2(Null, STDERR_FILENO);
        ::_exit(Child());
    }
    ::close(Pipe[1]);
    return {Pid, Pipe[0]};
}

// What the child printed, and whether it ended with exit status 0.
std::pair<std::string, bool> FinishChild(const ChildProcess& Child)
{
    if (Child.Pid < 0) return {"fork failed", false};
    std::string Output;
    char Buffer[4096];
    for (ssize_t Got; (Got = ::read(Child.Output, Buffer, sizeof Buffer)) > 0;) Output.append(Buffer, Got);
    ::close(Child.Output);
    int Status = 0;
    ::waitpid(Child.Pid, &Status, 0);
    return {Output, WIFEXITED(Status) && WEXITSTATUS(Status) == 0};
}

// Everything libdvdread says about the disc in Folder while it opens the
// video manager and every title set, as lsdvd and players do; a crash counts
// as a complaint.
ChildProcess StartDvdread(const fs::path& Folder, int Title_Sets)
{
    return StartChild([Folder, Title_Sets] {
        const dvd_logger_cb Logger{LogToStandardOutput};
        dvd_reader_t* Reader = DVDOpen2(nullptr, &Logger, Folder.c_str());
        if (Reader == nullptr) return 3;
        int Status = 0;
        for (int Set = 0; Set <= Title_Sets; ++Set) {
            ifo_handle_t* Handle = ifoOpen(Reader, Set);
            if (Handle == nullptr) {
                std::printf("ifoOpen(%d) failed\n", Set);
                Status = 4;
                continue;
            }
            ifoClose(Handle);
        }
        DVDClose(Reader);
        std::fflush(stdout);
        return Status;
    });
}

std::string DvdreadComplaint(const ChildProcess& Child)
{
    const auto [Output, Clean] = FinishChild(Child);
    if (!Clean) return "libdvdread: " + (Output.empty() ? std::string("crashed") : Output);
    if (!Output.empty()) return "libdvdread: " + Output;
    return {};
}

ChildProcess StartLsdvd(const fs::path& Disc)
{
    return StartChild([Disc] {
        ::execlp("lsdvd", "lsdvd", "-x", Disc.c_str(), static_cast<char*>(nullptr));
        return 127;
    });
}

std::string LsdvdComplaint(const ChildProcess& Child)
{
    const auto [Output, Clean] = FinishChild(Child);
    if (!Clean) return "lsdvd failed";
    if (Output.find("CHECK_VALUE") != std::string::npos) return "lsdvd: libdvdread complains";
    return {};
}

// ---------------------------------------------------------------------------
// The variants

struct Variant {
    std::string What;                     // "VTS_01_0: VTS.PGCIT.PGCs[0].Number_of_Cells = 0"
    std::vector<std::uint8_t> Bytes;      // the information file as the variant has it
};

// Calls Visit(Path, Value&) for every number of a record that is in the file.
struct NumberWalker {
    std::function<void(const std::string&, std::uint64_t&, std::uint64_t)> Visit;   // path, value, largest

    template <typename T>
    void Walk(const std::string& Path, T& Field)
    {
        if constexpr (Number<T>) {
            std::uint64_t Value = Field;
            Visit(Path, Value, std::numeric_limits<T>::max());
            Field = static_cast<T>(Value);
        } else if constexpr (ByteRun<T> || std::same_as<T, bool>) {
        } else if constexpr (ElementList<T>) {
            for (std::size_t I = 0; I < Field.size(); ++I) Walk(Path + "[" + std::to_string(I) + "]", Field[I]);
        } else {
            layout::Layout<T>::Fields.ForEach([&](const auto& Each) {
                if (Each.What != layout::Meaning::Verdict) Walk(Path + "." + std::string(Each.Name), Field.*Each.Member);
            });
        }
    }
};

// The record with one number changed to each of 0, 1, one more, and the
// largest it can hold, laid out by the writer; variants that the writer
// refuses or that come out as the file was are left out.
void AddRecordVariants(const std::string& Set, const std::vector<std::uint8_t>& Original, std::vector<Variant>& Into)
{
    const IfoRecord Record = LoadIfo(Original);
    std::size_t Count = 0;
    std::visit([&](auto R) { NumberWalker{[&](const std::string&, std::uint64_t&, std::uint64_t) { ++Count; }}.Walk(KindName(Record), R); },
               IfoRecord(Record));
    for (std::size_t Index = 0; Index < Count; ++Index)
        for (int Change = 0; Change < 4; ++Change) {
            IfoRecord Changed = Record;
            std::string What;
            std::size_t Seen = 0;
            bool Same = false;
            std::visit(
                [&](auto& R) {
                    NumberWalker{[&](const std::string& Path, std::uint64_t& Value, std::uint64_t Largest) {
                        if (Seen++ != Index) return;
                        const std::uint64_t Values[] = {0, 1, Value + 1 > Largest ? 0 : Value + 1, Largest};
                        Same = Values[Change] == Value;
                        Value = Values[Change];
                        What = Set + ": " + Path + " = " + std::to_string(Value);
                    }}.Walk(KindName(Record), R);
                },
                Changed);
            if (Same) continue;
            std::vector<std::uint8_t> Bytes;
            try {
                Bytes = MakeIfo(Changed, static_cast<std::uint32_t>(Original.size() / Sector_Size));
            } catch (const std::exception&) {
                continue;   // the writer refuses the record: no file to judge
            }
            if (Bytes != Original) Into.push_back({What, std::move(Bytes)});
        }
}

// Each byte of the header and of every table (its first 4 KiB), changed to
// 0 and to its complement.
void AddByteVariants(const std::string& Set, const std::vector<std::uint8_t>& Original, std::vector<Variant>& Into)
{
    std::vector<std::pair<std::size_t, std::size_t>> Regions{{0, std::min<std::size_t>(Original.size(), 0x500)}};
    for (const TableFacts& Table : TablesOf(LoadIfo(Original)))
        if (Table.Start_Sector != 0) {
            const std::size_t Start = std::size_t{Table.Start_Sector} * Sector_Size;
            const std::size_t Extent = std::min<std::uint64_t>(Table.Size, 4096);
            Regions.push_back({Start, std::min<std::size_t>(Original.size(), Start + Extent)});
        }
    for (const auto& [Begin, End] : Regions)
        for (std::size_t At = Begin; At < End; ++At)
            for (const std::uint8_t Value : {std::uint8_t{0}, static_cast<std::uint8_t>(~Original[At])}) {
                if (Value == Original[At]) continue;
                std::vector<std::uint8_t> Bytes = Original;
                Bytes[At] = Value;
                char What[96];
                std::snprintf(What, sizeof What, ": byte 0x%zx = 0x%02x", At, Value);
                Into.push_back({Set + What, std::move(Bytes)});
            }
}

std::vector<Finding> CheckFolder(const fs::path& Folder)
{
    const Disc Copy = Disc::OfFolder(Folder);
    return DiscFindings(Copy, ReadSets(Copy));
}

struct Tally {
    std::size_t Variants = 0, Reported = 0;
    std::vector<std::string> Misses;
};

// A copy of a generated disc to write variants into.
struct DiscCopy {
    fs::path Video_Ts;
    void Write(int Set, const std::vector<std::uint8_t>& Bytes) const
    {
        WriteWholeFile(Video_Ts / IfoName(Set), Bytes);
        WriteWholeFile(Video_Ts / BupName(Set), Bytes);
    }
};

// The oracles on variants that check is silent on, as many at once as there
// are copies: each copy holds one variant, judged by libdvdread and then, if
// it is silent too, by lsdvd.
void JudgeSilent(const std::vector<DiscCopy>& Copies, int Set, int Title_Sets,
                 const std::vector<const Variant*>& Silent, const std::string& Disc, Tally& Count)
{
    std::vector<ChildProcess> Children;
    for (std::size_t I = 0; I < Silent.size(); ++I) {
        Copies[I].Write(Set, Silent[I]->Bytes);
        Children.push_back(StartDvdread(Copies[I].Video_Ts, Title_Sets));
    }
    std::vector<std::string> Complaints;
    for (const ChildProcess& Child : Children) Complaints.push_back(DvdreadComplaint(Child));
    Children.clear();
    for (std::size_t I = 0; I < Silent.size(); ++I)
        Children.push_back(Complaints[I].empty() ? StartLsdvd(Copies[I].Video_Ts.parent_path()) : ChildProcess{});
    for (std::size_t I = 0; I < Silent.size(); ++I) {
        if (Complaints[I].empty()) Complaints[I] = LsdvdComplaint(Children[I]);
        if (!Complaints[I].empty()) Count.Misses.push_back(Disc + "/" + Silent[I]->What + ": " + Complaints[I].substr(0, 300));
    }
}

// Every variant of every information file of Disc, judged by check and, where
// check is silent, by libdvdread and lsdvd.
void JudgeDisc(const std::string& Name, Tally& Count)
{
    ScratchFolder Work("verdict-" + Name);
    std::vector<DiscCopy> Copies;
    for (int Copy = 0; Copy < 2; ++Copy) {
        const fs::path Folder = Work.Path() / std::to_string(Copy) / Name;
        fs::create_directories(Folder.parent_path());
        fs::copy(TestDiscsFolder() / Name, Folder, fs::copy_options::recursive);
        Copies.push_back({Folder / "VIDEO_TS"});
    }
    const fs::path& Video_Ts = Copies[0].Video_Ts;
    const int Title_Sets = static_cast<int>(TitleSetsIn(Video_Ts).size());
    ASSERT_EQ(CheckFolder(Video_Ts).size(), 0u) << Name << " unchanged";
    EXPECT_EQ(DvdreadComplaint(StartDvdread(Video_Ts, Title_Sets)), "") << Name << " unchanged";
    EXPECT_EQ(LsdvdComplaint(StartLsdvd(Video_Ts.parent_path())), "") << Name << " unchanged";

    for (int Set = 0; Set <= Title_Sets; ++Set) {
        const std::vector<std::uint8_t> Original = ReadWholeFile(Video_Ts / IfoName(Set));
        std::vector<Variant> Variants;
        AddRecordVariants(SetStem(Set), Original, Variants);
        AddByteVariants(SetStem(Set), Original, Variants);
        std::vector<const Variant*> Silent;
        for (const Variant& Each : Variants) {
            ++Count.Variants;
            Copies[0].Write(Set, Each.Bytes);
            if (!CheckFolder(Video_Ts).empty()) {
                ++Count.Reported;
                continue;
            }
            Silent.push_back(&Each);
            if (Silent.size() == Copies.size()) {
                JudgeSilent(Copies, Set, Title_Sets, Silent, Name, Count);
                Silent.clear();
            }
        }
        if (!Silent.empty()) JudgeSilent(Copies, Set, Title_Sets, Silent, Name, Count);
        for (const DiscCopy& Copy : Copies) Copy.Write(Set, Original);
    }
}

}  // namespace

TEST(Verdict, CheckReportsEveryVariantThatLibdvdreadOrLsdvdComplainsAbout)
{
    Tally Count;
    for (const std::string& Disc : GeneratedDiscNames()) JudgeDisc(Disc, Count);
    std::cout << "variants: " << Count.Variants << ", reported by check: " << Count.Reported
              << ", silent but complained about by libdvdread or lsdvd (misses): " << Count.Misses.size() << '\n';
    std::string Listed;
    for (std::size_t I = 0; I < Count.Misses.size() && I < 60; ++I) Listed += Count.Misses[I] + "\n";
    EXPECT_TRUE(Count.Misses.empty()) << Listed;
}
