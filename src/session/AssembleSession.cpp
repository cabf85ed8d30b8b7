/*
 * Assembles into the session's machine state and then brings the debugger in line with the result.
 * The assembler's records, filtered down to placed instructions, tell the debugger where each
 * source line now lies; a failed run drops the step history instead.
 */
#include "session/AssembleSession.h"

#include "asm/Diagnostics.h"

namespace kv4 {

std::string AssemblyMessage(const AssemblyOutcome& outcome) {
    if (outcome.result == AssemblyOutcome::Result::LineLimit)
        return DiagnosticText(Diagnostic::NoEnd, 0);
    return outcome.message;
}

std::vector<LinePlacement> StoredInstructions(const AssemblyRecordList& records) {
    std::vector<LinePlacement> placed;
    // Record 0 is never read, and the first record with an empty Tag ends the walk even if more
    // follow.
    for (std::size_t i = 1; i < records.size() && !records[i].Tag.empty(); ++i) {
        const AssemblyRecord& r = records[i];
        if (r.Tag != kDataTag && r.Placement)
            placed.push_back({r.LineIndex, *r.Placement});
    }
    return placed;
}

AssemblyOutcome AssembleIntoSession(Assembler& assembler, Debugger& debugger, TMachineState& s,
                                    MemoryGrid& grid, const std::vector<std::string>& lines,
                                    const std::string& sourceFileName) {
    const AssemblyOutcome outcome = assembler.AssembleSource(s, grid, lines, sourceFileName);
    // Breakpoints stay on their source lines; a failed run leaves them where they were.
    if (outcome.succeeded())
        debugger.keepBreakpointsOnLines(StoredInstructions(assembler.records()));
    else
        debugger.forgetHistory();
    return outcome;
}

} // namespace kv4
