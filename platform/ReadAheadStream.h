// An IfoStream over another one that reads the file ahead a block at a time.
//
// A reader that takes a file field by field asks for 1 to 4 bytes at a time;
// passing each of those reads on to the file would cost a virtual call of its
// own. This stream reads a block of the file at once and serves the small
// reads from it. A read that the block does not hold goes to the file, through
// a fresh block unless it is a block or longer. Positions, sizes and the bytes
// delivered are those of the file. When the stream is destroyed, the file
// stands where the last read ended, as if every read had gone to it.
//
// Writes go straight to the file; the block is forgotten first.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "IfoStream.h"

class ReadAheadStream : public IfoStream {
public:
    explicit ReadAheadStream(IfoStream& File) : File(File), Pos(File.Position()) {}
    ReadAheadStream(const ReadAheadStream&) = delete;
    ReadAheadStream& operator=(const ReadAheadStream&) = delete;

    ~ReadAheadStream() override
    {
        try {
            File.Seek(Pos);
        } catch (...) {
            // The reader is being abandoned for an error of its own; keep that one.
        }
    }

    std::int64_t Read(void* Buffer, std::int64_t Count) override
    {
        if (Pos >= Block_Start && Count <= Block_End - Pos) {
            const std::uint8_t* From = Block.data() + (Pos - Block_Start);
            switch (Count) {
            case 1: std::memcpy(Buffer, From, 1); Pos += 1; return 1;
            case 2: std::memcpy(Buffer, From, 2); Pos += 2; return 2;
            case 4: std::memcpy(Buffer, From, 4); Pos += 4; return 4;
            default: break;
            }
        }
        return ReadThroughBlock(static_cast<std::uint8_t*>(Buffer), Count);
    }
    std::int64_t Write(const void* Buffer, std::int64_t Count) override
    {
        Block_Start = Block_End = 0;
        File.Seek(Pos);
        const std::int64_t Stored = File.Write(Buffer, Count);
        Pos = File.Position();
        return Stored;
    }
    std::int64_t Seek(std::int64_t Position) override { return Pos = File.Seek(Position); }
    std::int64_t Position() const override { return Pos; }
    std::int64_t Size() const override { return File.Size(); }

private:
    static constexpr std::int64_t Block_Size = 8192;

    // Any other read: what the block holds of it, then the rest from the
    // file, through a fresh block unless the rest is a block or longer.
    [[gnu::noinline]] std::int64_t ReadThroughBlock(std::uint8_t* Buffer, std::int64_t Count)
    {
        if (Count <= 0) return 0;
        std::int64_t Delivered = 0;
        if (Pos >= Block_Start && Pos < Block_End) {
            Delivered = std::min(Count, Block_End - Pos);
            std::memcpy(Buffer, Block.data() + (Pos - Block_Start), static_cast<std::size_t>(Delivered));
        }
        const std::int64_t Rest = Count - Delivered;
        if (Rest > 0) {
            const std::int64_t At = Pos + Delivered;
            File.Seek(At);
            if (Rest >= Block_Size) {
                Delivered += std::clamp<std::int64_t>(File.Read(Buffer + Delivered, Rest), 0, Rest);
            } else {
                Block_Start = At;
                Block_End = At + std::clamp<std::int64_t>(File.Read(Block.data(), Block_Size), 0, Block_Size);
                const std::int64_t Taken = std::min(Rest, Block_End - At);
                std::memcpy(Buffer + Delivered, Block.data(), static_cast<std::size_t>(Taken));
                Delivered += Taken;
            }
        }
        Pos += Delivered;
        return Delivered;
    }

    IfoStream& File;
    std::int64_t Pos;
    std::int64_t Block_Start = 0;   // the file's bytes Block_Start up to Block_End are in Block
    std::int64_t Block_End = 0;
    std::array<std::uint8_t, Block_Size> Block;
};
