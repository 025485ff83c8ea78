// The user operations a program chain forbids (PGC.Prohibited_User_Operations):
// a 32-bit mask, bit n set when user operation n is prohibited.
#pragma once

#include <cstdint>
#include <string>

namespace quoril_describe {

// Mask as the names of its set bits, from bit 0 up: title or time play,
// chapter search or play, title play, stop, go up, time or chapter search,
// prev or top PG search, next PG search, forward scan, backward scan, title
// menu call, root menu call, subpicture menu call, audio menu call, angle menu
// call, chapter menu call, resume, button select or activate, still off,
// pause on, audio stream change, subpicture stream change, angle change,
// karaoke audio mix change, video presentation mode change; e.g.
// "forward scan, backward scan". Bits 31-25 are reserved and read
// "reserved bits 0x02000000". No bit set reads "none"; all 25 operations
// "all".
std::string DescribeProhibitedUserOperations(std::uint32_t Mask);

}  // namespace quoril_describe
