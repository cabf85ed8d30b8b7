#pragma once

#include <string>
#include <vector>

#include "asm/Assembler.h"
#include "exec/Debugger.h"

namespace kv4 {

// The one message an assembly shows, Windows-1252 with a CR between two lines: the success or
// error text, or, for a hundred lines without «.END», the missing-.END text.
std::string AssemblyMessage(const AssemblyOutcome& outcome);

// "&Ensamblar" on the program's state: assembles the lines into MP and the grid; after a success
// the breakpoints stay on their source lines, after a failure the steps can no longer be taken
// back.
AssemblyOutcome AssembleIntoSession(Assembler& assembler, Debugger& debugger, TMachineState& s,
                                    MemoryGrid& grid, const std::vector<std::string>& lines,
                                    const std::string& sourceFileName);

// The instructions the second pass stored, with their source lines.
std::vector<LinePlacement> StoredInstructions(const AssemblyRecordList& records);

} // namespace kv4
