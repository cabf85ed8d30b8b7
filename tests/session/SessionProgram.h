#pragma once

#include <gtest/gtest.h>

#include <string>

#include "files/SourceFile.h"
#include "session/AssembleSession.h"

namespace kv4 {

// The program's state as a front end holds it, with a source assembled into it.
struct SessionState {
    TMachineState s;
    MemoryGrid grid;
    Assembler assembler;
    Debugger debugger;

    SessionState() { InitialiseMachine(s); }

    AssemblyOutcome assemble(const std::string& source) {
        return AssembleIntoSession(assembler, debugger, s, grid, SourceLines(source), "");
    }
};

// Counts down from 3 at 10, storing the counter at 0 each time round; the BZ is at 13.
inline constexpr const char* kCountdown = ".ORG 10;\r\n"
                                          "INI: LD A,#3;\r\n"
                                          "OTRA: SUB A,#1;\r\n"
                                          "ST A,/0;\r\n"
                                          "BZ /FIN;\r\n"
                                          "BR /OTRA;\r\n"
                                          "FIN: HALT;\r\n"
                                          ".END;\r\n";
// A symbol nobody declared, on line 2.
inline constexpr const char* kUndeclared = ".ORG 10;\r\nLD A,/NADA;\r\nHALT;\r\n.END;\r\n";

} // namespace kv4
