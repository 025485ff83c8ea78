/*
 * Turns a rebuild report into printable lines, one per table whose changed, added or removed count
 * is not zero, each beginning with Name.
 */
#include "ReportText.h"

namespace rebuild {

std::vector<std::string> ReportLines(const SetReport& Report, const std::string& Name)
{
    std::vector<std::string> Lines;
    for (const TableChange& Table : Report.Tables)
        if (Table.Changed + Table.Added + Table.Removed != 0)
            Lines.push_back(Name + ": " + Table.Table + ": " + std::to_string(Table.Changed) + " changed, " +
                            std::to_string(Table.Added) + " added, " + std::to_string(Table.Removed) + " removed");
    return Lines;
}

}  // namespace rebuild
