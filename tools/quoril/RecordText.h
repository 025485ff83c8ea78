// The text form of a record for `quoril dump`: one line per field,
// "Path = value", every field of every table under its record name
// (VTS_C_ADT.Cell_Addresses[3].Last_Sector), byte runs as hex, character runs
// as hex followed by their printable text.
#pragma once

#include <ostream>

#include "IfoFile.h"

namespace quoril_tool {

void WriteRecordText(std::ostream& Out, const IfoRecord& Record);

}  // namespace quoril_tool
