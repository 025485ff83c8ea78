#include "IfoFile.h"

#include "MemoryStream.h"
#include "Quoril.h"
#include "DiscFiles.h"

namespace quoril_tool {

IfoRecord LoadIfo(const std::vector<std::uint8_t>& Bytes)
{
    MemoryStream Stream(Bytes);
    const std::uint8_t Type = IdentifyType(Stream);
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
        throw IfoRefused(std::string("refused by the loader: ") + Error.what());
    }
    throw IfoRefused("not a DVD-Video information file (no DVDVIDEO-VMG or DVDVIDEO-VTS identifier)");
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

std::vector<TableFacts> TablesOf(const VMG& R)
{
    return {
        {"VMG_TT_SRPT", R.Start_Sector_of_TT_SRPT, R.VMG_TT_SRPT.Last_Byte + 1ull, R.TT_SRPT_OK},
        {"VMGM_PGCI_UT", R.Start_Sector_of_VMGM_PGCI_UT, R.VMGM_PGCI_UT.Last_Byte + 1ull, R.VMGM_PGCI_UT_OK},
        {"VMG_PTL_MAIT", R.Start_Sector_of_PTL_MAIT, R.VMG_PTL_MAIT.Last_Byte + 1ull, R.PTL_MAIT_OK},
        {"VMG_VTS_ATRT", R.Start_Sector_of_VTS_ATRT, R.VMG_VTS_ATRT.Last_Byte + 1ull, R.VTS_ATRT_OK},
        {"VMG_TXTDT_MGI", R.Start_Sector_of_TXTDT_MGI, R.VMG_TXTDT_MGI.Last_Byte + 1ull, R.TXTDT_MGI_OK},
        {"VMGM_C_ADT", R.Start_Sector_of_VMGM_C_ADT, R.VMGM_C_ADT.Last_Byte + 1ull, R.VMGM_C_ADT_OK},
        {"VMGM_VOBU_ADMAP", R.Start_Sector_of_VMGM_VOBU_ADMAP, R.VMGM_VOBU_ADMAP.Last_Byte + 1ull,
         R.VMGM_VOBU_ADMAP_OK},
    };
}

std::vector<TableFacts> TablesOf(const VTS& R)
{
    return {
        {"PTT_SRPT", R.Start_Sector_of_PTT_SRPT, R.PTT_SRPT.Last_Byte + 1ull, R.PTT_SRPT_OK},
        {"PGCIT", R.Start_Sector_of_PGCIT, R.PGCIT.Last_Byte + 1ull, R.PGCIT_OK},
        {"VTSM_PGCI_UT", R.Start_Sector_of_VTSM_PGCI_UT, R.VTSM_PGCI_UT.Last_Byte + 1ull, R.VTSM_PGCI_UT_OK},
        {"TMAPT", R.Start_Sector_of_TMAPT, R.TMAPT.Last_Byte + 1ull, R.TMAPT_OK},
        {"VTSM_C_ADT", R.Start_Sector_of_VTSM_C_ADT, R.VTSM_C_ADT.Last_Byte + 1ull, R.VTSM_C_ADT_OK},
        {"VTSM_VOBU_ADMAP", R.Start_Sector_of_VTSM_VOBU_ADMAP, R.VTSM_VOBU_ADMAP.Last_Byte + 1ull,
         R.VTSM_VOBU_ADMAP_OK},
        {"VTS_C_ADT", R.Start_Sector_of_VTS_C_ADT, R.VTS_C_ADT.Last_Byte + 1ull, R.VTS_C_ADT_OK},
        {"VTS_VOBU_ADMAP", R.Start_Sector_of_VTS_VOBU_ADMAP, R.VTS_VOBU_ADMAP.Last_Byte + 1ull,
         R.VTS_VOBU_ADMAP_OK},
    };
}

bool AllTablesSound(const IfoRecord& Record)
{
    const std::vector<TableFacts> Tables =
        std::visit([](const auto& R) { return TablesOf(R); }, Record);
    for (const TableFacts& Table : Tables)
        if (Table.Start_Sector != 0 && !Table.OK) return false;
    return true;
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
    const std::uint64_t Stated = std::uint64_t{LastSectorOfInformation(Record)} + 1;
    const std::uint32_t Held = discfiles::SectorsTaken(File_Bytes);
    if (Stated <= Held) return {};
    return "Last_Sector_of_" + KindName(Record) + "I is " + std::to_string(Stated - 1) + ", but the file holds " +
           std::to_string(Held) + " sectors";
}

std::string KindName(const IfoRecord& Record)
{
    return std::holds_alternative<VMG>(Record) ? "VMG" : "VTS";
}

}  // namespace quoril_tool
