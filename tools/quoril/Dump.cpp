// quoril dump and quoril make: a record as text or JSON, and a JSON record
// written back as a file.
#include <fstream>
#include <sstream>

#include "Commands.h"
#include "Disc.h"
#include "DiscPaths.h"
#include "MemoryStream.h"
#include "RecordJson.h"
#include "RecordText.h"
#include "DiscFiles.h"

namespace quoril_tool {

int DumpCommand(const std::string& File, bool Json, std::ostream& Out, std::ostream& Err)
{
    std::vector<std::uint8_t> Bytes;
    try {
        const Target Where = ResolvePath(File);
        if (Where.What != Target::Kind::Information_File)
            throw PathError(File + ": not an information file (an .IFO or .BUP file)");
        MemoryStream Stream;
        Stream.LoadFromFile(Where.Path);
        Bytes = Stream.Bytes();
    } catch (const std::exception& Error) {
        Err << "quoril dump: " << Error.what() << '\n';
        return Exit_Usage;
    }
    try {
        const IfoRecord Record = LoadIfo(Bytes);
        if (Json)
            Out << RecordToJson(Record, discfiles::SectorsTaken(std::ssize(Bytes))).dump(1)
                << '\n';
        else
            WriteRecordText(Out, Record);
    } catch (const IfoRefused& Error) {
        Err << "quoril dump: " << File << ": " << Error.what() << '\n';
        return Exit_Reported;
    }
    return Exit_Clean;
}

int MakeCommand(const std::string& Json_File, const std::string& Output, std::ostream& Out, std::ostream& Err)
{
    std::ifstream In(Json_File, std::ios::binary);
    if (!In) {
        Err << "quoril make: " << Json_File << ": cannot open it for reading\n";
        return Exit_Usage;
    }
    std::ostringstream Text;
    Text << In.rdbuf();
    if (In.bad()) {
        Err << "quoril make: " << Json_File << ": cannot read it\n";
        return Exit_Usage;
    }
    try {
        const IfoDocument Document = RecordFromJson(Text.str());
        MemoryStream Made(MakeFromDocument(Document));
        Made.SaveToFile(Output);
        Out << Output << ": " << Made.Size() / discfiles::Sector_Size << " sectors written\n";
    } catch (const JsonRefused& Error) {
        Err << "quoril make: " << Json_File << ": " << Error.what() << '\n';
        return Exit_Reported;
    } catch (const std::exception& Error) {
        Err << "quoril make: " << Error.what() << '\n';
        return Exit_Reported;
    }
    return Exit_Clean;
}

}  // namespace quoril_tool
