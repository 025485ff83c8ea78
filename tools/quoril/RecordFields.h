// The fields of every record, in file order, under the names the records give
// them. One list per record serves every codec of the tool: the text dump, the
// JSON writer and the JSON reader. Fields(Visitor, Record) calls
// Visitor(Name, Field) once for each field; Record may be const or not.
#pragma once

#include <concepts>
#include <type_traits>

#include "structures/Structure_IFO.h"

namespace quoril_tool {

template <typename R, typename T>
concept RecordOf = std::same_as<std::remove_const_t<R>, T>;

template <typename V, RecordOf<C_PBI> R>
void Fields(V& Visit, R& Record)
{
    Visit("Category_Byte_1", Record.Category_Byte_1);
    Visit("Category_Byte_2", Record.Category_Byte_2);
    Visit("Still_Time", Record.Still_Time);
    Visit("Command_Number", Record.Command_Number);
    Visit("Playback_Time", Record.Playback_Time);
    Visit("First_VOBU_Start_Sector", Record.First_VOBU_Start_Sector);
    Visit("First_ILVU_End_Sector", Record.First_ILVU_End_Sector);
    Visit("Last_VOBU_Start_Sector", Record.Last_VOBU_Start_Sector);
    Visit("Last_VOBU_End_Sector", Record.Last_VOBU_End_Sector);
}

template <typename V, RecordOf<C_POSI> R>
void Fields(V& Visit, R& Record)
{
    Visit("VOB_ID", Record.VOB_ID);
    Visit("Reserved", Record.Reserved);
    Visit("Cell_ID", Record.Cell_ID);
}

template <typename V, RecordOf<PGC> R>
void Fields(V& Visit, R& Record)
{
    Visit("Reserved", Record.Reserved);
    Visit("Number_of_Programs", Record.Number_of_Programs);
    Visit("Number_of_Cells", Record.Number_of_Cells);
    Visit("Playback_Time", Record.Playback_Time);
    Visit("Prohibited_User_Operations", Record.Prohibited_User_Operations);
    Visit("Audio_Stream_Control", Record.Audio_Stream_Control);
    Visit("Subpicture_Stream_Control", Record.Subpicture_Stream_Control);
    Visit("Next_PGC_Number", Record.Next_PGC_Number);
    Visit("Previous_PGC_Number", Record.Previous_PGC_Number);
    Visit("GoUp_PGC_Number", Record.GoUp_PGC_Number);
    Visit("Still_Time", Record.Still_Time);
    Visit("Playback_Mode", Record.Playback_Mode);
    Visit("Palette", Record.Palette);
    Visit("Offset_of_Command_Table", Record.Offset_of_Command_Table);
    Visit("Offset_of_Program_Map", Record.Offset_of_Program_Map);
    Visit("Offset_of_Cell_Playback", Record.Offset_of_Cell_Playback);
    Visit("Offset_of_Cell_Position", Record.Offset_of_Cell_Position);
    Visit("Number_of_Pre_Commands", Record.Number_of_Pre_Commands);
    Visit("Number_of_Post_Commands", Record.Number_of_Post_Commands);
    Visit("Number_of_Cell_Commands", Record.Number_of_Cell_Commands);
    Visit("Command_Table_Last_Byte", Record.Command_Table_Last_Byte);
    Visit("Pre_Commands", Record.Pre_Commands);
    Visit("Post_Commands", Record.Post_Commands);
    Visit("Cell_Commands", Record.Cell_Commands);
    Visit("Program_Map", Record.Program_Map);
    Visit("Cell_Playback", Record.Cell_Playback);
    Visit("Cell_Position", Record.Cell_Position);
}

template <typename V, RecordOf<PGCI_SRP> R>
void Fields(V& Visit, R& Record)
{
    Visit("Category_Byte_1", Record.Category_Byte_1);
    Visit("Category_Byte_2", Record.Category_Byte_2);
    Visit("Parental_Mask", Record.Parental_Mask);
    Visit("Offset_of_PGC", Record.Offset_of_PGC);
}

template <typename V, RecordOf<PGCI_LU> R>
void Fields(V& Visit, R& Record)
{
    Visit("Number_of_PGCs", Record.Number_of_PGCs);
    Visit("Reserved", Record.Reserved);
    Visit("Last_Byte", Record.Last_Byte);
    Visit("PGC_Search_Pointers", Record.PGC_Search_Pointers);
    Visit("PGCs", Record.PGCs);
}

template <typename V, RecordOf<PGCI_LU_SRP> R>
void Fields(V& Visit, R& Record)
{
    Visit("Language_Code", Record.Language_Code);
    Visit("Language_Code_Extension", Record.Language_Code_Extension);
    Visit("Menu_Existence", Record.Menu_Existence);
    Visit("Offset_of_Language_Unit", Record.Offset_of_Language_Unit);
}

template <typename V, RecordOf<PGCI_UT> R>
void Fields(V& Visit, R& Record)
{
    Visit("Number_of_Language_Units", Record.Number_of_Language_Units);
    Visit("Reserved", Record.Reserved);
    Visit("Last_Byte", Record.Last_Byte);
    Visit("Language_Search_Pointers", Record.Language_Search_Pointers);
    Visit("Language_Units", Record.Language_Units);
}

template <typename V, RecordOf<CELL_ADDRESS> R>
void Fields(V& Visit, R& Record)
{
    Visit("VOB_ID", Record.VOB_ID);
    Visit("Cell_ID", Record.Cell_ID);
    Visit("Reserved", Record.Reserved);
    Visit("Start_Sector", Record.Start_Sector);
    Visit("Last_Sector", Record.Last_Sector);
}

template <typename V, RecordOf<C_ADT> R>
void Fields(V& Visit, R& Record)
{
    Visit("Number_of_VOBs", Record.Number_of_VOBs);
    Visit("Reserved", Record.Reserved);
    Visit("Last_Byte", Record.Last_Byte);
    Visit("Cell_Addresses", Record.Cell_Addresses);
}

template <typename V, RecordOf<VOBU_ADMAP> R>
void Fields(V& Visit, R& Record)
{
    Visit("Last_Byte", Record.Last_Byte);
    Visit("VOBU_Start_Sectors", Record.VOBU_Start_Sectors);
}

template <typename V, RecordOf<MENU_ATTRIBUTES> R>
void Fields(V& Visit, R& Record)
{
    Visit("Video_Attributes", Record.Video_Attributes);
    Visit("Number_of_Audio_Streams", Record.Number_of_Audio_Streams);
    Visit("Audio_Attributes", Record.Audio_Attributes);
    Visit("Reserved_1", Record.Reserved_1);
    Visit("Number_of_Subpicture_Streams", Record.Number_of_Subpicture_Streams);
    Visit("Subpicture_Attributes", Record.Subpicture_Attributes);
    Visit("Reserved_2", Record.Reserved_2);
}

template <typename V, RecordOf<TITLE_SET_ATTRIBUTES> R>
void Fields(V& Visit, R& Record)
{
    Visit("Video_Attributes", Record.Video_Attributes);
    Visit("Number_of_Audio_Streams", Record.Number_of_Audio_Streams);
    Visit("Audio_Attributes", Record.Audio_Attributes);
    Visit("Reserved_1", Record.Reserved_1);
    Visit("Number_of_Subpicture_Streams", Record.Number_of_Subpicture_Streams);
    Visit("Subpicture_Attributes", Record.Subpicture_Attributes);
    Visit("Reserved_2", Record.Reserved_2);
    Visit("Multichannel_Extension", Record.Multichannel_Extension);
    Visit("Reserved_3", Record.Reserved_3);
}

template <typename V, RecordOf<TMAP> R>
void Fields(V& Visit, R& Record)
{
    Visit("Time_Unit", Record.Time_Unit);
    Visit("Reserved", Record.Reserved);
    Visit("Number_of_Entries", Record.Number_of_Entries);
    Visit("Entries", Record.Entries);
}

template <typename V, RecordOf<TXTDT_Item> R>
void Fields(V& Visit, R& Record)
{
    Visit("Byte_1", Record.Byte_1);
    Visit("Byte_2", Record.Byte_2);
    Visit("Byte_3", Record.Byte_3);
    Visit("Byte_4", Record.Byte_4);
}

template <typename V, RecordOf<TXTDT_LU> R>
void Fields(V& Visit, R& Record)
{
    Visit("Last_Byte", Record.Last_Byte);
    Visit("Header_Word_1", Record.Header_Word_1);
    Visit("Header_Word_2", Record.Header_Word_2);
    Visit("Header_Bytes", Record.Header_Bytes);
    Visit("Number_of_Items", Record.Number_of_Items);
    Visit("Header_Word_3", Record.Header_Word_3);
    Visit("Items", Record.Items);
    Visit("Text", Record.Text);
}

// ---------------------------------------------------------------------------
// Video manager

template <typename V, RecordOf<TT_SRP> R>
void Fields(V& Visit, R& Record)
{
    Visit("Title_Type", Record.Title_Type);
    Visit("Number_of_Angles", Record.Number_of_Angles);
    Visit("Number_of_Chapters", Record.Number_of_Chapters);
    Visit("Parental_Mask", Record.Parental_Mask);
    Visit("VTS_Number", Record.VTS_Number);
    Visit("VTS_Title_Number", Record.VTS_Title_Number);
    Visit("Start_Sector_of_VTS", Record.Start_Sector_of_VTS);
}

template <typename V, RecordOf<TT_SRPT> R>
void Fields(V& Visit, R& Record)
{
    Visit("Number_of_Titles", Record.Number_of_Titles);
    Visit("Reserved", Record.Reserved);
    Visit("Last_Byte", Record.Last_Byte);
    Visit("Titles", Record.Titles);
}

template <typename V, RecordOf<PTL_MAIT_SRP> R>
void Fields(V& Visit, R& Record)
{
    Visit("Country_Code", Record.Country_Code);
    Visit("Offset_of_PTL_MAI", Record.Offset_of_PTL_MAI);
    Visit("Reserved", Record.Reserved);
}

template <typename V, RecordOf<PTL_MAIT> R>
void Fields(V& Visit, R& Record)
{
    Visit("Number_of_Countries", Record.Number_of_Countries);
    Visit("Number_of_Title_Sets", Record.Number_of_Title_Sets);
    Visit("Last_Byte", Record.Last_Byte);
    Visit("Countries", Record.Countries);
    Visit("PTL_MAIs", Record.PTL_MAIs);
}

template <typename V, RecordOf<VTS_ATR> R>
void Fields(V& Visit, R& Record)
{
    Visit("Last_Byte", Record.Last_Byte);
    Visit("VTS_Category", Record.VTS_Category);
    Visit("Menu_Attributes", Record.Menu_Attributes);
    Visit("Title_Set_Attributes", Record.Title_Set_Attributes);
}

template <typename V, RecordOf<VTS_ATRT> R>
void Fields(V& Visit, R& Record)
{
    Visit("Number_of_Title_Sets", Record.Number_of_Title_Sets);
    Visit("Reserved", Record.Reserved);
    Visit("Last_Byte", Record.Last_Byte);
    Visit("VTS_ATR_Offsets", Record.VTS_ATR_Offsets);
    Visit("VTS_ATRs", Record.VTS_ATRs);
}

template <typename V, RecordOf<TXTDT_LU_SRP> R>
void Fields(V& Visit, R& Record)
{
    Visit("Language_Code", Record.Language_Code);
    Visit("Character_Set", Record.Character_Set);
    Visit("Offset_of_Language_Unit", Record.Offset_of_Language_Unit);
}

template <typename V, RecordOf<TXTDT_MGI> R>
void Fields(V& Visit, R& Record)
{
    Visit("Text_Identifier", Record.Text_Identifier);
    Visit("Number_of_Language_Units", Record.Number_of_Language_Units);
    Visit("Last_Byte", Record.Last_Byte);
    Visit("Language_Search_Pointers", Record.Language_Search_Pointers);
    Visit("Language_Units", Record.Language_Units);
}

template <typename V, RecordOf<VMG> R>
void Fields(V& Visit, R& Record)
{
    Visit("Identifier", Record.Identifier);
    Visit("Last_Sector_of_VMG", Record.Last_Sector_of_VMG);
    Visit("Reserved_1", Record.Reserved_1);
    Visit("Last_Sector_of_VMGI", Record.Last_Sector_of_VMGI);
    Visit("Reserved_2", Record.Reserved_2);
    Visit("Version", Record.Version);
    Visit("Reserved_3", Record.Reserved_3);
    Visit("Region_Mask", Record.Region_Mask);
    Visit("Reserved_4", Record.Reserved_4);
    Visit("Number_of_Volumes", Record.Number_of_Volumes);
    Visit("Volume_Number", Record.Volume_Number);
    Visit("Side_ID", Record.Side_ID);
    Visit("Reserved_5", Record.Reserved_5);
    Visit("Number_of_Title_Sets", Record.Number_of_Title_Sets);
    Visit("Provider_Identifier", Record.Provider_Identifier);
    Visit("POS_Code", Record.POS_Code);
    Visit("Reserved_6", Record.Reserved_6);
    Visit("Last_Byte_of_VMGI_MAT", Record.Last_Byte_of_VMGI_MAT);
    Visit("Start_Byte_of_First_Play_PGC", Record.Start_Byte_of_First_Play_PGC);
    Visit("Reserved_7", Record.Reserved_7);
    Visit("Start_Sector_of_Menu_VOBS", Record.Start_Sector_of_Menu_VOBS);
    Visit("Start_Sector_of_TT_SRPT", Record.Start_Sector_of_TT_SRPT);
    Visit("Start_Sector_of_VMGM_PGCI_UT", Record.Start_Sector_of_VMGM_PGCI_UT);
    Visit("Start_Sector_of_PTL_MAIT", Record.Start_Sector_of_PTL_MAIT);
    Visit("Start_Sector_of_VTS_ATRT", Record.Start_Sector_of_VTS_ATRT);
    Visit("Start_Sector_of_TXTDT_MGI", Record.Start_Sector_of_TXTDT_MGI);
    Visit("Start_Sector_of_VMGM_C_ADT", Record.Start_Sector_of_VMGM_C_ADT);
    Visit("Start_Sector_of_VMGM_VOBU_ADMAP", Record.Start_Sector_of_VMGM_VOBU_ADMAP);
    Visit("Reserved_8", Record.Reserved_8);
    Visit("Menu_Attributes", Record.Menu_Attributes);
    Visit("Reserved_9", Record.Reserved_9);
    Visit("First_Play_PGC", Record.First_Play_PGC);
    Visit("Bytes_after_First_Play_PGC", Record.Bytes_after_First_Play_PGC);
    Visit("VMG_TT_SRPT", Record.VMG_TT_SRPT);
    Visit("VMGM_PGCI_UT", Record.VMGM_PGCI_UT);
    Visit("VMG_PTL_MAIT", Record.VMG_PTL_MAIT);
    Visit("VMG_VTS_ATRT", Record.VMG_VTS_ATRT);
    Visit("VMG_TXTDT_MGI", Record.VMG_TXTDT_MGI);
    Visit("VMGM_C_ADT", Record.VMGM_C_ADT);
    Visit("VMGM_VOBU_ADMAP", Record.VMGM_VOBU_ADMAP);
    Visit("TT_SRPT_OK", Record.TT_SRPT_OK);
    Visit("VMGM_PGCI_UT_OK", Record.VMGM_PGCI_UT_OK);
    Visit("PTL_MAIT_OK", Record.PTL_MAIT_OK);
    Visit("VTS_ATRT_OK", Record.VTS_ATRT_OK);
    Visit("TXTDT_MGI_OK", Record.TXTDT_MGI_OK);
    Visit("VMGM_C_ADT_OK", Record.VMGM_C_ADT_OK);
    Visit("VMGM_VOBU_ADMAP_OK", Record.VMGM_VOBU_ADMAP_OK);
    Visit("Last_Byte_Read", Record.Last_Byte_Read);
}

// ---------------------------------------------------------------------------
// Title set

template <typename V, RecordOf<PTT_SRP> R>
void Fields(V& Visit, R& Record)
{
    Visit("PGCN", Record.PGCN);
    Visit("PGN", Record.PGN);
}

template <typename V, RecordOf<VTS_PTT_SRPT> R>
void Fields(V& Visit, R& Record)
{
    Visit("Number_of_Titles", Record.Number_of_Titles);
    Visit("Reserved", Record.Reserved);
    Visit("Last_Byte", Record.Last_Byte);
    Visit("Title_Offsets", Record.Title_Offsets);
    Visit("Parts", Record.Parts);
}

template <typename V, RecordOf<VTS_PGCIT> R>
void Fields(V& Visit, R& Record)
{
    Visit("Number_of_PGCs", Record.Number_of_PGCs);
    Visit("Reserved", Record.Reserved);
    Visit("Last_Byte", Record.Last_Byte);
    Visit("PGC_Search_Pointers", Record.PGC_Search_Pointers);
    Visit("PGCs", Record.PGCs);
}

template <typename V, RecordOf<VTS_TMAPT> R>
void Fields(V& Visit, R& Record)
{
    Visit("Number_of_TMAPs", Record.Number_of_TMAPs);
    Visit("Reserved", Record.Reserved);
    Visit("Last_Byte", Record.Last_Byte);
    Visit("TMAP_Offsets", Record.TMAP_Offsets);
    Visit("TMAPs", Record.TMAPs);
}

template <typename V, RecordOf<VTS> R>
void Fields(V& Visit, R& Record)
{
    Visit("Identifier", Record.Identifier);
    Visit("Last_Sector_of_VTS", Record.Last_Sector_of_VTS);
    Visit("Reserved_1", Record.Reserved_1);
    Visit("Last_Sector_of_VTSI", Record.Last_Sector_of_VTSI);
    Visit("Reserved_2", Record.Reserved_2);
    Visit("Version", Record.Version);
    Visit("VTS_Category", Record.VTS_Category);
    Visit("Reserved_3", Record.Reserved_3);
    Visit("Last_Byte_of_VTSI_MAT", Record.Last_Byte_of_VTSI_MAT);
    Visit("Reserved_4", Record.Reserved_4);
    Visit("Start_Sector_of_Menu_VOBS", Record.Start_Sector_of_Menu_VOBS);
    Visit("Start_Sector_of_Title_VOBS", Record.Start_Sector_of_Title_VOBS);
    Visit("Start_Sector_of_PTT_SRPT", Record.Start_Sector_of_PTT_SRPT);
    Visit("Start_Sector_of_PGCIT", Record.Start_Sector_of_PGCIT);
    Visit("Start_Sector_of_VTSM_PGCI_UT", Record.Start_Sector_of_VTSM_PGCI_UT);
    Visit("Start_Sector_of_TMAPT", Record.Start_Sector_of_TMAPT);
    Visit("Start_Sector_of_VTSM_C_ADT", Record.Start_Sector_of_VTSM_C_ADT);
    Visit("Start_Sector_of_VTSM_VOBU_ADMAP", Record.Start_Sector_of_VTSM_VOBU_ADMAP);
    Visit("Start_Sector_of_VTS_C_ADT", Record.Start_Sector_of_VTS_C_ADT);
    Visit("Start_Sector_of_VTS_VOBU_ADMAP", Record.Start_Sector_of_VTS_VOBU_ADMAP);
    Visit("Reserved_5", Record.Reserved_5);
    Visit("Menu_Attributes", Record.Menu_Attributes);
    Visit("Title_Set_Attributes", Record.Title_Set_Attributes);
    Visit("Reserved_6", Record.Reserved_6);
    Visit("PTT_SRPT", Record.PTT_SRPT);
    Visit("PGCIT", Record.PGCIT);
    Visit("VTSM_PGCI_UT", Record.VTSM_PGCI_UT);
    Visit("TMAPT", Record.TMAPT);
    Visit("VTSM_C_ADT", Record.VTSM_C_ADT);
    Visit("VTSM_VOBU_ADMAP", Record.VTSM_VOBU_ADMAP);
    Visit("VTS_C_ADT", Record.VTS_C_ADT);
    Visit("VTS_VOBU_ADMAP", Record.VTS_VOBU_ADMAP);
    Visit("PTT_SRPT_OK", Record.PTT_SRPT_OK);
    Visit("PGCIT_OK", Record.PGCIT_OK);
    Visit("VTSM_PGCI_UT_OK", Record.VTSM_PGCI_UT_OK);
    Visit("TMAPT_OK", Record.TMAPT_OK);
    Visit("VTSM_C_ADT_OK", Record.VTSM_C_ADT_OK);
    Visit("VTSM_VOBU_ADMAP_OK", Record.VTSM_VOBU_ADMAP_OK);
    Visit("VTS_C_ADT_OK", Record.VTS_C_ADT_OK);
    Visit("VTS_VOBU_ADMAP_OK", Record.VTS_VOBU_ADMAP_OK);
    Visit("Last_Byte_Read", Record.Last_Byte_Read);
}

// ---------------------------------------------------------------------------
// The shapes a field can take, for the codecs' dispatch.

template <typename T>
struct IsStdArray : std::false_type {};
template <typename T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <typename T>
struct IsStdVector : std::false_type {};
template <typename T, typename A>
struct IsStdVector<std::vector<T, A>> : std::true_type {};

// A run of bytes or characters, written as hex: std::array or std::vector of
// std::uint8_t or char.
template <typename T>
concept ByteRun = (IsStdArray<T>::value || IsStdVector<T>::value) &&
                  (std::same_as<typename T::value_type, std::uint8_t> || std::same_as<typename T::value_type, char>);

// A list of further fields: any other std::array or std::vector.
template <typename T>
concept FieldList = (IsStdArray<T>::value || IsStdVector<T>::value) && !ByteRun<T>;

template <typename T>
concept Number = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>;

}  // namespace quoril_tool
