// The rules of one information file by itself: its header, every table, every
// program chain and cell, and every reference from one part of the file to
// another. They are at least as strict as the readers players use
// (libdvdread, libdvdnav) and lsdvd: every value those complain about, refuse
// or crash on is a finding here.
#pragma once

#include <cstdint>

#include "Findings.h"
#include "IfoFile.h"

namespace quoril_tool {

// Adds to Report every finding about Record, loaded from a file of File_Bytes bytes.
void CheckRecord(const IfoRecord& Record, std::int64_t File_Bytes, FindingList& Report);

}  // namespace quoril_tool
