#include "ReportText.h"

namespace rebuild {

std::vector<std::string> ReportLines(const SetReport& Report)
{
    std::vector<std::string> Lines;
    for (const TableChange& Table : Report.Tables)
        if (Table.Changed + Table.Added + Table.Removed != 0)
            Lines.push_back(Report.Set + ": " + Table.Table + ": " + std::to_string(Table.Changed) + " changed, " +
                            std::to_string(Table.Added) + " added, " + std::to_string(Table.Removed) + " removed");
    if (Lines.empty()) Lines.push_back(Report.Set + ": every address agrees with the VOBs");
    return Lines;
}

}  // namespace rebuild
