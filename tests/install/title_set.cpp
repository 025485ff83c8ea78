// The install test's title set: `title_set make FILE` writes a small title
// set with a VOBU address map through the installed library; `title_set check
// FILE` tells whether FILE is that title set with Last_Sector_of_VTS 123456,
// as the README's example leaves it.
#include <Quoril.h>
#include <platform/MemoryStream.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    const std::string Command = argv[1];
    if (Command == "make") {
        VTS Fresh;
        std::memcpy(Fresh.Identifier.data(), "DVDVIDEO-VTS", 12);
        Fresh.Start_Sector_of_VTS_VOBU_ADMAP = 1;
        Fresh.VTS_VOBU_ADMAP.VOBU_Start_Sectors = {0, 10, 20};
        MemoryStream Out;
        MakeIfoVTS(Out, Fresh);
        Out.SaveToFile(argv[2]);
        return 0;
    }
    MemoryStream In;
    In.LoadFromFile(argv[2]);
    const bool Title_Set = IdentifyType(In) == Ifo_Type_VTS;
    VTS Record;
    LoadIfoVTS(In, Record);
    const bool Corrected = Title_Set && Record.Last_Sector_of_VTS == 123456 &&
                           Record.VTS_VOBU_ADMAP_OK && Record.VTS_VOBU_ADMAP.VOBU_Start_Sectors.size() == 3;
    std::printf("%s: Last_Sector_of_VTS %u%s\n", argv[2], Record.Last_Sector_of_VTS,
                Corrected ? "" : ", not the example's result");
    return Corrected ? 0 : 1;
}
