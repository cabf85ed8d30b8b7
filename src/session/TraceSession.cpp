/*
 * Turns the two parameter boxes into a trace request and runs it, keeping between calls just the
 * last step count read.
 */
#include "session/TraceSession.h"

namespace kv4 {

TraceSession::Request TraceSession::check(std::string_view startText, std::string_view stepsText) {
    TraceCheck check = CheckTraceParameters(startText, stepsText);
    // Stored even when the request comes back without parameters, so a later blanking still
    // matches the count typed.
    if (check.lineCount)
        m_lineCount = *check.lineCount;
    return {check.parameters, std::move(check.message)};
}

std::vector<std::string> TraceSession::run(Session& session, const TraceParameters& parameters,
                                           Console* console, ScreenListener* screen) {
    session.debugger.forgetHistory();
    TraceResult result = console ? PeripheralRoutineRun(session.state, *console, parameters, screen)
                                 : TraceRun(session.state, parameters, screen);
    return std::move(result.lines);
}

} // namespace kv4
