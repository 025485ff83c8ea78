#include "MemoryStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <system_error>

namespace {

[[noreturn]] void ThrowFileError(int Error, const std::string& What, const std::filesystem::path& Path)
{
    throw std::system_error(Error, std::generic_category(), What + " " + Path.string());
}

// Closes a descriptor when it goes out of scope.
struct FileDescriptor {
    int Fd = -1;
    explicit FileDescriptor(int F) : Fd(F) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { if (Fd >= 0) ::close(Fd); }
    int Release() { int F = Fd; Fd = -1; return F; }
};

// Creates a new file named Prefix followed by six random letters and digits,
// for writing, and stores its name in Name. It is created with the
// permissions 0666, less what the process's umask takes away: the kernel
// applies the umask, which is never read or changed here, so a threaded
// caller never sees it change. Returns the descriptor, or -1 with errno set.
int CreateUniqueFile(const std::string& Prefix, std::string& Name)
{
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device Seed;
    std::mt19937 Generator(Seed());
    std::uniform_int_distribution<std::size_t> Pick(0, sizeof Letters - 2);
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        Name = Prefix;
        for (int I = 0; I < 6; ++I) Name += Letters[Pick(Generator)];
        const int Fd = ::open(Name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (Fd >= 0 || errno != EEXIST) return Fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

std::int64_t MemoryStream::Read(void* Buffer, std::int64_t Count)
{
    if (Count <= 0 || Pos >= Size()) return 0;
    const std::int64_t Delivered = std::min(Count, Size() - Pos);
    std::memcpy(Buffer, Data.data() + Pos, static_cast<std::size_t>(Delivered));
    Pos += Delivered;
    return Delivered;
}

std::int64_t MemoryStream::Write(const void* Buffer, std::int64_t Count)
{
    if (Count <= 0) return 0;
    const std::int64_t End = Pos + Count;
    const auto* Bytes = static_cast<const std::uint8_t*>(Buffer);
    if (Pos == Size()) {
        Data.insert(Data.end(), Bytes, Bytes + Count);   // appending: no zero fill to overwrite
    } else {
        if (End > Size()) Data.resize(static_cast<std::size_t>(End));   // a gap after a seek past the end reads as zeros
        std::memcpy(Data.data() + Pos, Bytes, static_cast<std::size_t>(Count));
    }
    Pos = End;
    return Count;
}

std::int64_t MemoryStream::Seek(std::int64_t NewPosition)
{
    Pos = std::max<std::int64_t>(NewPosition, 0);
    return Pos;
}

void MemoryStream::LoadFromFile(const std::filesystem::path& Path)
{
    FileDescriptor File(::open(Path.c_str(), O_RDONLY | O_CLOEXEC));
    if (File.Fd < 0) ThrowFileError(errno, "cannot open", Path);
    struct stat Info {};
    if (::fstat(File.Fd, &Info) != 0) ThrowFileError(errno, "cannot measure", Path);
    if (S_ISDIR(Info.st_mode)) ThrowFileError(EISDIR, "cannot read", Path);

    std::vector<std::uint8_t> Content;
    Content.reserve(static_cast<std::size_t>(std::max<off_t>(Info.st_size, 0)));
    std::uint8_t Chunk[65536];
    for (;;) {
        const ssize_t Got = ::read(File.Fd, Chunk, sizeof Chunk);
        if (Got < 0) {
            if (errno == EINTR) continue;
            ThrowFileError(errno, "cannot read", Path);
        }
        if (Got == 0) break;
        Content.insert(Content.end(), Chunk, Chunk + Got);
    }
    Data = std::move(Content);
    Pos = 0;
}

void MemoryStream::SaveToFile(const std::filesystem::path& Path) const
{
    // Replace the file a symbolic link points to, not the link.
    std::error_code Ignored;
    std::filesystem::path Target = Path;
    if (std::filesystem::is_symlink(Path, Ignored)) Target = std::filesystem::weakly_canonical(Path, Ignored);
    if (Target.empty()) ThrowFileError(ENOENT, "cannot write", Path);

    const std::filesystem::path Folder = Target.has_parent_path() ? Target.parent_path() : ".";
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) about "." + std::string.
    std::string Name = ".";
    Name += Target.filename().string();
    Name += ".";
    std::string Temporary_Name;
    FileDescriptor Temp(CreateUniqueFile((Folder / Name).string(), Temporary_Name));
    if (Temp.Fd < 0) ThrowFileError(errno, "cannot create a temporary file beside", Path);

    auto Fail = [&](int Error, const char* What) {
        ::unlink(Temporary_Name.c_str());
        ThrowFileError(Error, What, Path);
    };

    // Keep the permission bits of the file being replaced; a new file keeps
    // those it was created with, the usual 0666 less the umask.
    struct stat Old {};
    if (::stat(Target.c_str(), &Old) == 0 && ::fchmod(Temp.Fd, Old.st_mode & 07777) != 0)
        Fail(errno, "cannot set the permissions of");

    const std::uint8_t* Next = Data.data();
    std::size_t Left = Data.size();
    while (Left > 0) {
        const ssize_t Put = ::write(Temp.Fd, Next, Left);
        if (Put < 0) {
            if (errno == EINTR) continue;
            Fail(errno, "cannot write");
        }
        Next += Put;
        Left -= static_cast<std::size_t>(Put);
    }
    if (::fsync(Temp.Fd) != 0) Fail(errno, "cannot write");
    if (::close(Temp.Release()) != 0) Fail(errno, "cannot write");
    if (::rename(Temporary_Name.c_str(), Target.c_str()) != 0) Fail(errno, "cannot replace");
}
