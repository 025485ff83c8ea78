#include "NavPack.h"

#include <dvdread/nav_read.h>
#include <dvdread/nav_types.h>

#include <algorithm>
#include <array>
#include <cstddef>

namespace rebuild {

namespace {

constexpr std::uint8_t Pack_Start_Code = 0xBA;
constexpr std::uint8_t System_Header_Code = 0xBB;
constexpr std::uint8_t Private_Stream_2 = 0xBF;
constexpr std::uint8_t PCI_Substream = 0x00;
constexpr std::uint8_t DSI_Substream = 0x01;
constexpr std::uint32_t Pack_Header_Size = 14;    // MPEG-2, before its stuffing bytes
constexpr std::uint32_t Packet_Header_Size = 6;   // start code prefix, stream id, 16-bit length

bool StartCodeAt(std::span<const std::uint8_t, Pack_Size> Pack, std::uint32_t At, std::uint8_t Code)
{
    return At + 4 <= Pack_Size && Pack[At] == 0 && Pack[At + 1] == 0 && Pack[At + 2] == 1 && Pack[At + 3] == Code;
}

std::uint32_t PacketLength(std::span<const std::uint8_t, Pack_Size> Pack, std::uint32_t At)
{
    return std::uint32_t{Pack[At + 4]} << 8 | Pack[At + 5];
}

// Checks a private-stream-2 packet at At: its stream id, its length (the
// format fixes it) and its substream byte. Returns the position after it, or
// 0 with Problem set.
std::uint32_t CheckNavPacket(std::span<const std::uint8_t, Pack_Size> Pack, std::uint32_t At, const char* Name,
                             std::uint32_t Length, std::uint8_t Substream, std::string& Problem)
{
    if (At + Packet_Header_Size > Pack_Size || !StartCodeAt(Pack, At, Private_Stream_2)) {
        Problem = std::string("a navigation pack without its ") + Name + " packet (no private stream 2 at byte " +
                  std::to_string(At) + ")";
        return 0;
    }
    const std::uint32_t Found = PacketLength(Pack, At);
    if (Found != Length) {
        Problem = std::string("a navigation pack whose ") + Name + " packet is " + std::to_string(Found) +
                  " bytes long, not " + std::to_string(Length);
        return 0;
    }
    const std::uint32_t End = At + Packet_Header_Size + Length;
    if (End > Pack_Size) {
        Problem = std::string("a navigation pack whose ") + Name + " packet runs past the end of the pack";
        return 0;
    }
    if (Pack[At + Packet_Header_Size] != Substream) {
        Problem = std::string("a navigation pack whose ") + Name + " packet has substream " +
                  std::to_string(Pack[At + Packet_Header_Size]) + ", not " + std::to_string(Substream);
        return 0;
    }
    return End;
}

// libdvdread parses from the byte after the substream byte and reads the
// structure's fixed size; it gets a copy of exactly the packet's bytes.
template <std::size_t Bytes>
std::array<std::uint8_t, Bytes> PacketBody(std::span<const std::uint8_t, Pack_Size> Pack, std::uint32_t At)
{
    std::array<std::uint8_t, Bytes> Body{};
    const std::uint32_t First = At + Packet_Header_Size + 1;
    std::copy_n(Pack.begin() + First, Bytes - 1, Body.begin());
    return Body;
}

// Of the PCI the rebuild needs the VOBU's start and end times, two 32-bit
// fields of its general information, read where libdvdread's pci_gi_t puts
// them; libdvdread's full parse of the PCI, every field of 36 buttons bit by
// bit, would take most of the time of a scan. The reserved byte of the DSI
// general information is left out of the copy that libdvdread parses: it
// reports every such field it finds odd on standard output, where the tool
// prints its own report.
constexpr std::size_t VOBU_Start_PTM_At = offsetof(pci_gi_t, vobu_s_ptm);
constexpr std::size_t VOBU_End_PTM_At = offsetof(pci_gi_t, vobu_e_ptm);
static_assert(VOBU_Start_PTM_At == 12 && VOBU_End_PTM_At == 16, "the PCI general information as the format has it");
constexpr std::size_t DSI_Reserved = 26;   // between vobu_vob_idn and vobu_c_idn

template <std::size_t Bytes>
std::uint32_t Number32(const std::array<std::uint8_t, Bytes>& Body, std::size_t At)
{
    return std::uint32_t{Body[At]} << 24 | std::uint32_t{Body[At + 1]} << 16 | std::uint32_t{Body[At + 2]} << 8 |
           Body[At + 3];
}

// The highlight information of the PCI, from its first byte after the
// substream byte: its general part (status in the low 2 bits of its first
// word, the number of buttons at byte 17), the button colours, and 36
// buttons of 18 bytes, each ending in its 8-byte command.
constexpr std::size_t Highlight_At = sizeof(pci_gi_t) + sizeof(nsml_agli_t);
constexpr std::size_t Highlight_Status_At = Highlight_At + 1, Button_Count_At = Highlight_At + 17;
constexpr std::size_t Buttons_At = Highlight_At + 22 + 24, Button_Size = 18, Button_Command_At = 10;

void ReadButtons(const std::array<std::uint8_t, PCI_BYTES>& Body, NavPackFacts& Facts)
{
    if ((Body[Highlight_Status_At] & 0x03) == 0) return;   // no highlight information
    Facts.Buttons = std::min<std::uint8_t>(Body[Button_Count_At], 36);
    for (std::size_t I = 0; I < Facts.Buttons; ++I)
        std::copy_n(Body.begin() + Buttons_At + I * Button_Size + Button_Command_At, 8, Facts.Button_Commands[I].begin());
}

}  // namespace

PackReading ReadPack(std::span<const std::uint8_t, Pack_Size> Pack)
{
    PackReading Reading;
    if (!StartCodeAt(Pack, 0, Pack_Start_Code) || (Pack[4] & 0xC0) != 0x40) {
        Reading.Problem = "not an MPEG-2 pack (no pack header)";
        return Reading;
    }
    std::uint32_t At = Pack_Header_Size + (Pack[13] & 0x07);
    const bool System_Header = StartCodeAt(Pack, At, System_Header_Code);
    if (!System_Header && !StartCodeAt(Pack, At, Private_Stream_2)) return Reading;   // an ordinary pack

    if (!System_Header) {
        Reading.Problem = "a navigation pack without its system header";
        return Reading;
    }
    At += Packet_Header_Size + PacketLength(Pack, At);
    const std::uint32_t PCI_At = At;
    At = CheckNavPacket(Pack, At, "PCI", PCI_BYTES, PCI_Substream, Reading.Problem);
    if (At == 0) return Reading;
    const std::uint32_t DSI_At = At;
    if (CheckNavPacket(Pack, At, "DSI", DSI_BYTES, DSI_Substream, Reading.Problem) == 0) return Reading;

    std::array<std::uint8_t, PCI_BYTES> PCI_Body = PacketBody<PCI_BYTES>(Pack, PCI_At);
    std::array<std::uint8_t, DSI_BYTES> DSI_Body = PacketBody<DSI_BYTES>(Pack, DSI_At);
    ReadButtons(PCI_Body, Reading.Facts);
    DSI_Body[DSI_Reserved] = 0;
    dsi_t DSI{};
    navRead_DSI(&DSI, DSI_Body.data());

    Reading.Kind = PackKind::Navigation;
    Reading.Facts.VOBU_Start_PTM = Number32(PCI_Body, VOBU_Start_PTM_At);
    Reading.Facts.VOBU_End_PTM = Number32(PCI_Body, VOBU_End_PTM_At);
    Reading.Facts.VOBU_End_Address = DSI.dsi_gi.vobu_ea;
    Reading.Facts.VOB_ID = DSI.dsi_gi.vobu_vob_idn;
    Reading.Facts.Cell_ID = DSI.dsi_gi.vobu_c_idn;
    Reading.Facts.Seamless_Category = DSI.sml_pbi.category;
    Reading.Facts.ILVU_End_Address = DSI.sml_pbi.ilvu_ea;
    return Reading;
}

}  // namespace rebuild
