#pragma once

#include <iosfwd>
#include <string>

#include "core/MachineState.h"
#include "core/MemoryGrid.h"

namespace kv4::cli {

// True for a name ending in ".ob4", in any case.
bool IsObjectFileName(const std::string& file);

// Puts the program of FILE onto start-up memory: `s` and `grid` are first reset as at program
// start. An object image is loaded as "A&brir" with "&Objeto" loads it (StartAddress stays 0);
// any other file is a source file, read as the editor reads it and assembled. Returns an exit
// code: kExitDone, or, with the message written to `err`, kExitUsage for a file error and
// kExitAssemblyError for an assembly error.
int LoadProgram(const std::string& file, TMachineState& s, MemoryGrid& grid, std::ostream& err);

} // namespace kv4::cli
