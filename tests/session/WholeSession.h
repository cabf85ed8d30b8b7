#pragma once

#include <string>

#include "files/SourceFile.h"
#include "session/AssembleSession.h"
#include "session/Session.h"

namespace kv4 {

// A Session with the machine and the grid it works on, as a front end starts it.
struct WholeSession {
    TMachineState s;
    MemoryGrid grid;
    Session session{s, grid};

    WholeSession() { InitialiseMachine(s); }

    AssemblyOutcome assemble(const std::string& source) {
        return AssembleIntoSession(session.assembler, session.debugger, s, grid,
                                   SourceLines(source), "");
    }
};

} // namespace kv4
