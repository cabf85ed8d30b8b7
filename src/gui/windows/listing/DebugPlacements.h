#pragma once

#include <vector>

#include "asm/AssemblyTables.h"
#include "exec/Debugger.h"

namespace kv4 {

// The instructions the second pass stored, with their source lines: the words the listing
// shows an address for.
std::vector<LinePlacement> InstructionPlacements(const AssemblyRecordList& records);

} // namespace kv4
