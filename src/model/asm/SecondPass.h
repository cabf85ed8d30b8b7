#pragma once

#include <cstdint>

#include "asm/AssemblyTables.h"
#include "asm/Diagnostics.h"
#include "core/MachineState.h"
#include "core/MemoryGrid.h"

namespace kv4 {

// Builds every record's word and stores it into MP and the memory grid; errors do not stop
// the loop, only the first one reaches the reporter. Sets StartAddress and the records'
// Placement; returns the code origin it ended with.
std::uint16_t PlaceWords(const SymbolTable& symbols, AssemblyRecordList& records, bool originGiven,
                         TMachineState& state, MemoryGrid& grid, ErrorReporter& errors);

} // namespace kv4
