// An IfoStream over another one that gathers the bytes of consecutive writes
// into a block and hands them to the file a block at a time.
//
// A writer that puts a file out field by field writes 1 to 4 bytes at a time;
// passing each of those writes on to the file would cost a virtual call of its
// own. This stream gathers them instead, and hands the block to the file when
// it is full, when the writer moves elsewhere (a seek or a read), and on Flush.
// What the file holds in the end, and where it stands, are as if every write
// had gone to it. The writer must call Flush when done; a writer abandoned by
// an exception hands over what it gathered, as far as the file takes it.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "IfoStream.h"

class WriteGatheringStream : public IfoStream {
public:
    explicit WriteGatheringStream(IfoStream& File) : File(File), Block_Start(File.Position()) {}
    WriteGatheringStream(const WriteGatheringStream&) = delete;
    WriteGatheringStream& operator=(const WriteGatheringStream&) = delete;

    ~WriteGatheringStream() override
    {
        try {
            Flush();
        } catch (...) {
            // The writer is being abandoned for an error of its own; keep that one.
        }
    }

    std::int64_t Write(const void* Buffer, std::int64_t Count) override
    {
        if (Count <= Block_Size - Pending) {
            std::uint8_t* To = Block.data() + Pending;
            switch (Count) {
            case 1: std::memcpy(To, Buffer, 1); Pending += 1; return 1;
            case 2: std::memcpy(To, Buffer, 2); Pending += 2; return 2;
            case 4: std::memcpy(To, Buffer, 4); Pending += 4; return 4;
            default: break;
            }
        }
        return WriteThroughBlock(static_cast<const std::uint8_t*>(Buffer), Count);
    }
    [[gnu::noinline]] std::int64_t Read(void* Buffer, std::int64_t Count) override
    {
        Flush();
        const std::int64_t Delivered = File.Read(Buffer, Count);
        Block_Start = File.Position();
        return Delivered;
    }
    std::int64_t Seek(std::int64_t Position) override
    {
        Flush();
        return Block_Start = File.Seek(Position);
    }
    std::int64_t Position() const override { return Block_Start + Pending; }
    std::int64_t Size() const override
    {
        const std::int64_t Stored = File.Size();
        return Pending > 0 && Block_Start + Pending > Stored ? Block_Start + Pending : Stored;
    }

    // Hands the gathered bytes to the file, which then stands after them.
    void Flush()
    {
        if (Pending == 0) return;
        const std::int64_t Count = Pending;
        Pending = 0;
        File.Write(Block.data(), Count);
        Block_Start = File.Position();
    }

private:
    static constexpr std::int64_t Block_Size = 8192;

    // Any other write: into a fresh block, or straight to the file when it
    // is a block or longer.
    [[gnu::noinline]] std::int64_t WriteThroughBlock(const std::uint8_t* Buffer, std::int64_t Count)
    {
        if (Count <= 0) return 0;
        if (Count > Block_Size - Pending) Flush();
        if (Count >= Block_Size) {
            const std::int64_t Stored = File.Write(Buffer, Count);
            Block_Start = File.Position();
            return Stored;
        }
        std::memcpy(Block.data() + Pending, Buffer, static_cast<std::size_t>(Count));
        Pending += Count;
        return Count;
    }

    IfoStream& File;
    std::int64_t Block_Start;   // where the file stands, and where the gathered bytes go
    std::int64_t Pending = 0;   // bytes gathered in Block
    std::array<std::uint8_t, Block_Size> Block;
};
