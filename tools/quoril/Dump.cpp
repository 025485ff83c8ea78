// quoril dump: the whole record of an information file, as text or as JSON.
#include "Commands.h"
#include "Disc.h"
#include "DiscFiles.h"
#include "DiscPaths.h"
#include "MemoryStream.h"
#include "RecordJson.h"
#include "RecordText.h"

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

}  // namespace quoril_tool
