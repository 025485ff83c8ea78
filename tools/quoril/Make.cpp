// quoril make: the information file that a JSON record describes.
#include <fstream>
#include <sstream>

#include "Commands.h"
#include "DiscFiles.h"
#include "MemoryStream.h"
#include "RecordJson.h"

namespace quoril_tool {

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
