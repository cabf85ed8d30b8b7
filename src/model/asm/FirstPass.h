#pragma once

#include <string>
#include <vector>

#include "asm/AssemblyTables.h"
#include "asm/Diagnostics.h"

namespace kv4 {

// How the first pass ended.
enum class FirstPassEnd {
    EndRead,   // «.END» read after a «HALT»: the second pass follows
    LineLimit, // a hundred lines read without «.END»: nothing more happens
    Error,     // the reporter holds the message
};

struct FirstPassResult {
    FirstPassEnd end = FirstPassEnd::Error;
    bool originGiven = false;
};

// Reads the editor's lines (Windows-1252, one byte a character) into symbols and records;
// stops at the first error, which goes to the reporter.
FirstPassResult ReadSource(const std::vector<std::string>& lines, SymbolTable& symbols,
                           AssemblyRecordList& records, ErrorReporter& errors);

} // namespace kv4
