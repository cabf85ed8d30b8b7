#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "asm/AssemblyTables.h"
#include "core/MachineState.h"
#include "core/MemoryGrid.h"

namespace kv4 {

struct AssemblyOutcome {
    enum class Result {
        Success,   // message: the success text, for an information box
        Error,     // message: the first error, for an error box
        LineLimit, // a hundred lines without «.END»: no message, nothing stored
    };
    Result result = Result::Error;
    std::string message; // Windows-1252, CR between the lines of a two-line message
    int errorLine = 0;   // the source line an error message names (1-based); 0 for none

    bool succeeded() const { return result == Result::Success; }
};

// The assembler lives as long as the program: the listing reads the last run's symbols and
// records.
class Assembler {
public:
    // Assembles the editor's lines (Windows-1252, one byte a character) into MP and the memory
    // grid. sourceFileName is the document's path (UTF-8, empty when untitled); the success
    // text names its file part.
    AssemblyOutcome AssembleSource(TMachineState& state, MemoryGrid& grid,
                                   const std::vector<std::string>& lines,
                                   const std::string& sourceFileName);

    const SymbolTable& symbolTable() const { return m_symbols; }
    // Record 1 (the «.ORG» operand) first, then the program's words.
    const AssemblyRecordList& records() const { return m_records; }
    std::uint16_t codeOrigin() const { return m_codeOrigin; }

private:
    SymbolTable m_symbols;
    AssemblyRecordList m_records{1};
    std::uint16_t m_codeOrigin = 0;
};

// The file part of a path as Windows-1252; characters the code page lacks become '?'.
std::string FileNameForMessage(const std::string& path);

} // namespace kv4
