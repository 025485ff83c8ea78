/*
 * Prints the list of header changes and writes each set's files, counting what was written so that
 * Finish can choose the closing line. Call Write or Changed for each set, then Finish once.
 */
#include "SetWriter.h"

namespace quoril_tool {

void PrintChanges(Run& This, const Disc& Folder, const std::vector<FieldChange>& Changes)
{
    for (const FieldChange& Change : Changes)
        This.Out << Folder.Describe(IfoName(Change.Title_Set)) << ": " << Change.Field << " " << Change.Old << " -> "
                 << Change.New << '\n';
}

void SetWriter::Write(const SetModel& Set, const std::function<std::vector<std::uint8_t>()>& Make)
{
    try {
        const std::vector<std::uint8_t> Bytes = Make();
        const std::vector<std::filesystem::path> Paths =
            Dry_Run ? FilesToWrite(Folder, Set, Bytes) : SaveSet(Folder, Set, Bytes);
        // An empty path list means nothing needed writing: no line is printed and the count stays
        // the same.
        if (Paths.empty()) return;
        This.Out << (Dry_Run ? "would write " : "wrote ") << Paths[0].string();
        if (Paths.size() > 1) This.Out << " and " << Paths[1].string();
        This.Out << '\n';
        ++Written;
    } catch (const std::exception& Error) {
        This.Fail(IfoPathOf(Folder, Set).string() + ": " + Error.what());
    }
}

void SetWriter::Finish(const std::string& Nothing_Done) const
{
    // A command that has already failed never prints Nothing_Done, even when it wrote nothing.
    if (Written == 0 && This.Status() == Exit_Clean)
        This.Out << Folder.Where().string() << ": " << Nothing_Done << '\n';
    else if (Dry_Run)
        This.Out << "dry run: nothing written\n";
}

}  // namespace quoril_tool
