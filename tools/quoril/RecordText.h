// The text form of a record for `quoril dump`: one line per field,
// "Path = value", every field of every table under its JSON path
// (VTS.VTS_C_ADT.Cell_Addresses[3].Last_Sector), byte runs as hex, character
// runs as hex followed by their printable text, navigation commands as their
// text; and beside the value of a field whose meaning the layouts give
// (attributes, playback times, user operations, categories, languages,
// regions) that meaning, as lsdvd would show it.
#pragma once

#include <ostream>

#include "IfoFile.h"

namespace quoril_tool {

void WriteRecordText(std::ostream& Out, const IfoRecord& Record);

}  // namespace quoril_tool
