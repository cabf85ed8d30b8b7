/*
 * Lets the page fill and inspect a machine: it loads a memory image or assembles a source text,
 * and sets or reads registers. The session is built on the same state and grid that these calls
 * change, so panels holding this machine see the result. Source text is converted to Windows-1252
 * on the way in, and messages and screen text to UTF-8 on the way out.
 */
#include "PanelMachine.h"

#include <emscripten/bind.h>

#include "files/ObjectFile.h"
#include "files/SourceFile.h"
#include "session/AssembleSession.h"

using emscripten::val;

namespace kv4::web {

val PanelMachine::loadObject(const std::string& bytes) {
    const ObjectImage image = ParseObjectImage(bytes);
    // Returns before anything is stored, so a rejected image leaves the machine and the debugger's
    // history as they were.
    if (!image.ok())
        return val(Utf8(image.message));
    // Only the last record is stored, which needs a valid image to have at least one.
    StoreObjectRecord(image.records.back(), m_s, m_grid);
    m_session.debugger.forgetHistory();
    return val::null();
}

val PanelMachine::assemble(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : ModelText(text)) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    // Keeps a last line with no newline: "a\r\nb" gives "a" and "b", while a final newline adds no
    // empty line.
    if (!line.empty())
        lines.push_back(line);
    const AssemblyOutcome o = AssembleIntoSession(m_session.assembler, m_session.debugger, m_s,
                                                  m_grid, lines, "programa.kv4");
    if (o.succeeded())
        return val::null();
    return val(Utf8(AssemblyMessage(o)));
}

void PanelMachine::setRegisters(int cp, int z, int ei) {
    // Keeps the low 16 bits, so 65537 becomes 1; the two flags turn any nonzero value into 1.
    m_s.CP = static_cast<std::uint16_t>(cp);
    m_s.Z = static_cast<std::uint8_t>(z != 0);
    m_s.EI = static_cast<std::uint8_t>(ei != 0);
}

val PanelMachine::registers() const {
    val r = val::object();
    r.set("A", m_s.A);
    r.set("X", m_s.X);
    r.set("CP", m_s.CP);
    r.set("Z", m_s.Z);
    r.set("EI", m_s.EI);
    r.set("screen", Utf8(m_s.ScreenText));
    return r;
}

} // namespace kv4::web

EMSCRIPTEN_BINDINGS(kv4_panel_machine) {
    using kv4::web::PanelMachine;
    using kv4::web::SessionHolder;
    emscripten::class_<SessionHolder>("SessionHolder");
    emscripten::class_<PanelMachine, emscripten::base<SessionHolder>>("PanelMachine")
        .constructor<>()
        .function("loadObject", &PanelMachine::loadObject)
        .function("assemble", &PanelMachine::assemble)
        .function("setRegisters", &PanelMachine::setRegisters)
        .function("registers", &PanelMachine::registers);
}
