/*
 * Joins the version and the licence notice into one string at compile time, which needs
 * KV4_VERSION to be a string literal.
 */
#include "session/VersionText.h"

namespace kv4 {

std::string VersionText() {
    // One literal a printed line; the text is UTF-8.
    return "KORVALE+i4 " KV4_VERSION "\n"
           "Copyright (C) 2026 El equipo de KORVALE+i4\n"
           "Este programa es software libre: puede redistribuirlo y modificarlo seg\u00FAn\n"
           "los t\u00E9rminos de la Licencia P\u00FAblica General de GNU, versi\u00F3n 3 o (a su\n"
           "elecci\u00F3n) cualquier versi\u00F3n posterior, publicada por la Free Software\n"
           "Foundation. Se distribuye SIN NINGUNA GARANT\u00CDA. Vea\n"
           "<https://www.gnu.org/licenses/gpl-3.0.html>.\n";
}

} // namespace kv4
