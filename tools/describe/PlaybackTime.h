// The playback time of a program chain (PGC.Playback_Time) and of a cell
// (C_PBI.Playback_Time): four BCD bytes, hours, minutes, seconds and frames,
// the top two bits of the frame byte giving the frame rate.
#pragma once

#include <cstdint>
#include <string>

namespace quoril_describe {

// Time, as the record holds it (hours in the high byte), as
// "0:01:23.12 @ 25 fps" or "1:30:00.00 @ 29.97 fps": hours without padding,
// then minutes, seconds and frames of two digits. Frame rate code 1 is 25 fps
// and 3 is 29.97 fps; codes 0 and 2 read "frame rate code 0 (reserved)",
// except that an all-zero time is just "0:00:00.00". A digit above 9, a tens
// digit of minutes or seconds above 5, or a frame byte whose bits 5-0 are not
// BCD reads "invalid BCD 0x00015a40", the raw value.
std::string DescribePlaybackTime(std::uint32_t Time);

}  // namespace quoril_describe
