#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "asm/Assembler.h"
#include "core/MachineState.h"
#include "core/MemoryGrid.h"
#include "support/Golden.h"

namespace kv4::test {

// Editor lines from a text with '\n' between them ("" is an empty editor).
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}

// A start-up machine, its memory grid and an assembler, as the program has them.
struct Bench {
    TMachineState state;
    MemoryGrid grid;
    Assembler assembler;

    Bench() { InitialiseMachine(state); }

    AssemblyOutcome assemble(const std::string& text, const std::string& fileName = "") {
        return assembler.AssembleSource(state, grid, Lines(text), fileName);
    }
};

} // namespace kv4::test
