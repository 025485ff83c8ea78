/*
 * Turns information-file bytes into records and records back into bytes, and reads the header
 * fields whose names differ between the video manager and a title set. LoadIfo tells the kind by
 * its identifier and wraps any loader failure in IfoRefused, naming a rule of the catalogue.
 * MakeIfo writes a record and pads it to the given sector count.
 */
#include "IfoFile.h"

#include "MemoryStream.h"
#include "Quoril.h"
#include "DiscFiles.h"

namespace quoril_tool {

IfoRecord LoadIfo(const std::vector<std::uint8_t>& Bytes)
{
    MemoryStream Stream(Bytes);
    const std::uint8_t Type = IdentifyType(Stream);
    // IdentifyType reads from the stream, so it is rewound before the loader starts at byte 0. An
    // exception from IdentifyType is outside the try and passes on unchanged.
    Stream.Seek(0);
    try {
        if (Type == Ifo_Type_VMG) {
            VMG Record;
            LoadIfoVMG(Stream, Record);
            return Record;
        }
        if (Type == Ifo_Type_VTS) {
            VTS Record;
            LoadIfoVTS(Stream, Record);
            return Record;
        }
    } catch (const std::exception& Error) {
        // Any exception from either loader becomes a file.refused finding that carries its text.
        throw IfoRefused(RuleNamed("file.refused"), std::string("refused by the loader: ") + Error.what());
    }
    // This is reached only when the type is neither a video manager nor a title set.
    throw IfoRefused(RuleNamed("file.identifier"),
                     "not a DVD-Video information file (no DVDVIDEO-VMG or DVDVIDEO-VTS identifier)");
}

std::vector<std::uint8_t> MakeIfo(const IfoRecord& Record, std::uint32_t Sectors)
{
    MemoryStream Stream;
    if (const VMG* Manager = std::get_if<VMG>(&Record))
        MakeIfoVMG(Stream, *Manager);
    else
        MakeIfoVTS(Stream, std::get<VTS>(Record));
    discfiles::PadToSectors(Stream, Sectors);
    return Stream.Bytes();
}

std::vector<TableFacts> TablesOf(const IfoRecord& Record)
{
    return std::visit([](const auto& R) { return TablesOf(R); }, Record);
}

std::uint32_t LastSectorOfSet(const IfoRecord& Record)
{
    if (const VMG* Manager = std::get_if<VMG>(&Record)) return Manager->Last_Sector_of_VMG;
    return std::get<VTS>(Record).Last_Sector_of_VTS;
}

std::uint32_t LastSectorOfInformation(const IfoRecord& Record)
{
    if (const VMG* Manager = std::get_if<VMG>(&Record)) return Manager->Last_Sector_of_VMGI;
    return std::get<VTS>(Record).Last_Sector_of_VTSI;
}

std::string InformationSizeFault(const IfoRecord& Record, std::int64_t File_Bytes)
{
    // The +1 is done in 64 bits, so a last sector of 0xFFFFFFFF does not wrap to 0. A last sector
    // of 2 states 3 sectors.
    const std::uint64_t Stated = std::uint64_t{LastSectorOfInformation(Record)} + 1;
    const std::uint32_t Held = discfiles::SectorsTaken(File_Bytes);
    // An empty string means no fault, and a file longer than stated is not one.
    if (Stated <= Held) return {};
    return "Last_Sector_of_" + KindName(Record) + "I is " + std::to_string(Stated - 1) + ", but the file holds " +
           std::to_string(Held) + " sectors";
}

// This gives the prefix for field names such as Last_Sector_of_VTSI.
std::string KindName(const IfoRecord& Record)
{
    return std::holds_alternative<VMG>(Record) ? "VMG" : "VTS";
}

}  // namespace quoril_tool
