#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "asm/Assembler.h"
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
// With `source`, a source file's assembly and lines are kept there for the caller.
struct SourceProgram {
    bool loaded = false; // FILE was a source file and assembled
    Assembler assembler;
    std::vector<std::string> lines; // as the editor holds them (Windows-1252), line 1 first
};
int LoadProgram(const std::string& file, TMachineState& s, MemoryGrid& grid, std::ostream& err,
                SourceProgram* source = nullptr);

} // namespace kv4::cli
