// The file's stream as the loaders see it: read ahead a block at a time, and
// a read that delivers fewer bytes than it asked for is noted.
//
// Missing bytes read as zero, and zeros can make a table cut short by the end
// of the file look whole: a count of 0 with a Last_Byte of 0 matches the one
// byte that was there, and a part list whose last title is empty ends where
// the seek to that title lands, wherever the file ends. The loaders clear
// Came_Up_Short before each table and judge the table by it afterwards.
#pragma once

#include <cstdint>

#include "platform/ReadAheadStream.h"

namespace quoril {

class ShortReadWatch final : public ReadAheadStream {
public:
    using ReadAheadStream::ReadAheadStream;

    std::int64_t Read(void* Buffer, std::int64_t Count) override
    {
        const std::int64_t Delivered = ReadAheadStream::Read(Buffer, Count);
        if (Delivered < Count) Came_Up_Short = true;
        return Delivered;
    }

    bool Came_Up_Short = false;
};

}  // namespace quoril
