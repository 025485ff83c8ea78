#include "SetWriter.h"

#include "Commands.h"
#include "DiscPaths.h"

namespace quoril_tool {

void PrintChanges(std::ostream& Out, const Disc& Disc, const std::vector<FieldChange>& Changes)
{
    for (const FieldChange& Change : Changes)
        Out << Disc.Describe(IfoName(Change.Title_Set)) << ": " << Change.Field << " " << Change.Old << " -> "
            << Change.New << '\n';
}

bool WriteSet(const Disc& Disc, const SetModel& Set, const std::function<std::vector<std::uint8_t>()>& Make,
              bool Dry_Run, const std::string& Command, std::ostream& Out, std::ostream& Err, int& Status)
{
    try {
        const std::vector<std::uint8_t> Bytes = Make();
        const std::vector<std::filesystem::path> Paths =
            Dry_Run ? FilesToWrite(Disc, Set, Bytes) : SaveSet(Disc, Set, Bytes);
        if (Paths.empty()) return false;
        Out << (Dry_Run ? "would write " : "wrote ") << Paths[0].string();
        if (Paths.size() > 1) Out << " and " << Paths[1].string();
        Out << '\n';
        return true;
    } catch (const std::exception& Error) {
        Err << "quoril " << Command << ": " << IfoPathOf(Disc, Set).string() << ": " << Error.what() << '\n';
        Status = Exit_Reported;
        return false;
    }
}

void PrintOutcome(std::ostream& Out, const Disc& Disc, int Written, int Status, bool Dry_Run,
                  const std::string& Nothing_Done)
{
    if (Written == 0 && Status == Exit_Clean)
        Out << Disc.Where().string() << ": " << Nothing_Done << '\n';
    else if (Dry_Run)
        Out << "dry run: nothing written\n";
}

}  // namespace quoril_tool
