// "Parámetros de TRACE" and "Trace" for the page: the boxes checked and the trace run by the
// trace session the desktop window calls, with a console of keys typed into the page for
// "RUTINA PERIFERICO".
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "PanelMachine.h"
#include "exec/Console.h"
#include "session/TraceSession.h"

using emscripten::val;

namespace kv4::web {
namespace {

class TracePanel {
public:
    explicit TracePanel(SessionHolder& machine) : m_machine(machine) {}

    // "TRACE" (peripheral false) or "RUTINA PERIFERICO": the trace window's lines 1 to n, or
    // the message the boxes get instead.
    val run(const std::string& start, const std::string& steps, bool peripheral) {
        const TraceSession::Request request = m_trace.check(ModelText(start), ModelText(steps));
        val o = val::object();
        if (!request.parameters) {
            o.set("message", Utf8(request.message));
            return o;
        }
        const std::vector<std::string> lines = m_trace.run(m_machine.session(), *request.parameters,
                                                           peripheral ? &keys() : nullptr, nullptr);
        val out = val::array();
        int n = 0;
        for (const std::string& line : lines)
            out.set(n++, Utf8(line));
        o.set("lines", out);
        return o;
    }
    // Going back to the parameters: the lines of the trace window to blank.
    int linesToBlank() const { return m_trace.linesToBlank(); }

    // A key typed into the console (its Windows-1252 code): false when the queue is full.
    bool typeKey(int code) { return keys().typeKey(static_cast<std::uint8_t>(code)); }
    int waitingKeys() { return static_cast<int>(keys().waitingKeys()); }

private:
    Console& keys() {
        Console* page = m_machine.console();
        return page ? *page : m_console;
    }

    SessionHolder& m_machine;
    TraceSession m_trace;
    Console m_console;
};

val TraceTexts() {
    val t = val::object();
    t.set("enterParameters", Utf8(kEnterParameters));
    t.set("maxSteps", kTraceMaxSteps);
    t.set("windowLines", kTraceWindowLines);
    return t;
}

} // namespace
} // namespace kv4::web

EMSCRIPTEN_BINDINGS(kv4_trace) {
    using kv4::web::TracePanel;
    emscripten::function("traceTexts", &kv4::web::TraceTexts);
    emscripten::class_<TracePanel>("TracePanel")
        .constructor<kv4::web::SessionHolder&>()
        .function("run", &TracePanel::run)
        .function("linesToBlank", &TracePanel::linesToBlank)
        .function("typeKey", &TracePanel::typeKey)
        .function("waitingKeys", &TracePanel::waitingKeys);
}
