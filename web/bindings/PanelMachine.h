#pragma once

// The machine the datapath and trace panels work on, with the session around it, and the text
// and byte conversions their bindings share.
#include <emscripten/val.h>

#include <string>
#include <string_view>

#include "core/Charset.h"
#include "core/MachineState.h"
#include "core/MemoryGrid.h"
#include "exec/Console.h"
#include "session/Session.h"

namespace kv4::web {

inline std::string Utf8(std::string_view modelText) {
    return Cp1252ToUtf8(modelText);
}
inline std::string ModelText(std::string_view utf8) {
    return Utf8ToCp1252Replacing(utf8, '?');
}

// What the panels' bindings work on: whatever holds the page's session. The page's own machine
// derives from it (with `emscripten::base<SessionHolder>` in its binding) to give the panels
// the same machine.
class SessionHolder {
public:
    virtual ~SessionHolder() = default;
    virtual Session& session() = 0;
    // The console whose keys "RUTINA PERIFERICO" takes: the page's own, or none (the trace
    // panel then keeps one of its own).
    virtual Console* console() { return nullptr; }
};

// The panels' own machine, for their page.
class PanelMachine : public SessionHolder {
public:
    PanelMachine() : m_session(m_s, m_grid) { InitialiseMachine(m_s); }
    PanelMachine(const PanelMachine&) = delete;
    PanelMachine& operator=(const PanelMachine&) = delete;

    // A memory image's bytes, as "A&brir" with "&Objeto" reads them: null, or the message.
    emscripten::val loadObject(const std::string& bytes);
    // "&Ensamblar" of a source text (lines separated by \n): null, or the message.
    emscripten::val assemble(const std::string& text);
    void setRegisters(int cp, int z, int ei);
    emscripten::val registers() const;

    Session& session() override { return m_session; }

private:
    TMachineState m_s;
    MemoryGrid m_grid;
    Session m_session;
};

} // namespace kv4::web
