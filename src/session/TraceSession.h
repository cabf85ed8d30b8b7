#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exec/Console.h"
#include "exec/Trace.h"
#include "session/Session.h"

namespace kv4 {

class ScreenListener;

// "Parámetros de TRACE": what "TRACE" and "RUTINA PERIFERICO" do with the two boxes, for every
// front end. Going back to the parameters blanks as many lines of the trace window as the last
// step count read, which a refused start address does not forget.
class TraceSession {
public:
    // The boxes read: the trace to run, or the message to show instead.
    struct Request {
        std::optional<TraceParameters> parameters;
        std::string message;
    };
    Request check(std::string_view startText, std::string_view stepsText);

    // Runs a checked trace and returns the trace window's lines: with `console`, as "RUTINA
    // PERIFERICO" (a key poll after every step), else as "TRACE". The history of "paso atrás"
    // is forgotten first: the trace changes the machine outside it.
    std::vector<std::string> run(Session& session, const TraceParameters& parameters,
                                 Console* console, ScreenListener* screen);

    // The lines to blank when the parameters are shown again.
    std::uint8_t linesToBlank() const { return m_lineCount; }

private:
    std::uint8_t m_lineCount = 0;
};

} // namespace kv4
