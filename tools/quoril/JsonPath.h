// The JSON paths by which the tool names fields ("VTS.PGCIT.PGCs[0].Number_of_Cells")
// count from 0; people count titles, chains and cells from 1.
#pragma once

#include <string>

namespace quoril_tool {

// " (title 2, chapter 3)" for a path with indexes people count, from 1; empty
// for a path without any.
std::string CountedAs(const std::string& Path);

}  // namespace quoril_tool
