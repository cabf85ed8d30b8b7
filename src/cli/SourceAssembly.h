#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "asm/Assembler.h"
#include "core/MachineState.h"
#include "core/MemoryGrid.h"

namespace kv4::cli {

// Reads a source file as the editor does. On failure writes the message to `err`, naming the
// file ("kv4cli: FILE: Text greater than 32K"), and returns nullopt.
std::optional<std::string> ReadSource(const std::string& file, std::ostream& err);

// The editor's lines of an editor text, as the assembler and the listing read them.
std::vector<std::string> ModelLines(const std::string& editorText);

// Assembles an editor text as "&Ensamblar" does. On failure writes the message to `err` (a CR
// inside it as a line feed, one line feed at the end) and returns kExitAssemblyError.
int AssembleEditorText(const std::string& file, const std::vector<std::string>& modelLines,
                       Assembler& assembler, TMachineState& s, MemoryGrid& grid, std::ostream& err);

} // namespace kv4::cli
