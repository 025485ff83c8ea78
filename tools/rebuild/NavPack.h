// One navigation pack: the 2048-byte pack that starts each VOBU and carries
// its presentation control information (PCI) and data search information
// (DSI) as two private-stream-2 packets:
//
//   0x000  pack header           00 00 01 BA, MPEG-2, 14 bytes + stuffing
//   0x00E  system header         00 00 01 BB, 6 bytes + its length
//   0x026  PCI packet            00 00 01 BF, length 0x3D4, substream 0x00
//   0x400  DSI packet            00 00 01 BF, length 0x3FA, substream 0x01
//
// The packet structure is checked here; the DSI is parsed by libdvdread, and
// of the PCI the VOBU's times and the buttons' commands are read where
// libdvdread's structures place them.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace rebuild {

constexpr std::uint32_t Pack_Size = 2048;

// What the rebuild needs of one navigation pack.
struct NavPackFacts {
    std::uint32_t VOBU_Start_PTM = 0;   // PCI vobu_s_ptm, 90 kHz
    std::uint32_t VOBU_End_PTM = 0;     // PCI vobu_e_ptm
    std::uint32_t VOBU_End_Address = 0; // DSI vobu_ea, sectors after the nav pack
    std::uint16_t VOB_ID = 0;           // DSI vobu_vob_idn
    std::uint8_t Cell_ID = 0;           // DSI vobu_c_idn
    std::uint16_t Seamless_Category = 0;  // DSI sml_pbi.category: ILVU and its start and end flags
    std::uint32_t ILVU_End_Address = 0;   // DSI sml_pbi.ilvu_ea

    bool Interleaved() const { return (Seamless_Category & ILVU_Flag) != 0; }
    static constexpr std::uint16_t ILVU_Flag = 0x4000;

    // The buttons of the PCI's highlight information, when it has any
    // (highlight status not 0): each button's command, as its 8 bytes.
    std::uint8_t Buttons = 0;
    std::array<std::array<std::uint8_t, 8>, 36> Button_Commands{};
};

enum class PackKind {
    Navigation,   // a navigation pack; Facts filled
    Other,        // another pack (video, audio, subpicture, padding)
};

// Reads one pack. A pack whose first packet is a system header or a private
// stream 2 packet claims to be a navigation pack and must be one exactly:
// otherwise Problem describes what is wrong and the result is Other. Bytes
// that are not an MPEG-2 pack at all are a problem too.
struct PackReading {
    PackKind Kind = PackKind::Other;
    NavPackFacts Facts;
    std::string Problem;   // empty when the pack is sound
};

PackReading ReadPack(std::span<const std::uint8_t, Pack_Size> Pack);

}  // namespace rebuild
