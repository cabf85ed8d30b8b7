#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "asm/AssemblyTables.h"
#include "core/MemoryGrid.h"

namespace kv4 {

// The assembly listing: one line per editor line, numbered; each line that produced a stored
// instruction also shows its address and the memory grid's octal text of that address.
// Everything Windows-1252.
std::vector<std::string> BuildListing(const AssemblyRecordList& records,
                                      const std::vector<std::string>& editorLines,
                                      const MemoryGrid& grid);

// Where the source text starts in a listing line (after its number and code fields); -1 when
// the line has no such fields.
int ListingSourceColumn(std::string_view listingLine);

// A listing file's bytes: every line followed by CR LF.
std::string ListingFileText(const std::vector<std::string>& listing);

} // namespace kv4
