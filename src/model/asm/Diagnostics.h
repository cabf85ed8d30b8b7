#pragma once

#include <optional>
#include <string>

namespace kv4 {

// Every message an assembly run can show. The texts are the program's own, blanks and missing
// periods included.
enum class Diagnostic {
    NullLine,           // " Línea  N  nula. Eliminarla."
    UnknownSymbol,      // "  Símbolo desconocido en Línea  N ."
    BadSymbol,          // " Símbolo incorrecto en Línea  N."
    BadSyntax,          // " Sintáxis incorrecta en Línea  N."
    RepeatedHalt,       // " Instrucción " HALT " repetida en Línea  N."
    BadRegister,        // " Registro inválido en Línea  N."
    BadInstruction,     // " Sintáxis de instrucción incorrecta en Línea  N."
    BadSmallValue,      // " Valor inválido en Línea  N."
    BadWordValue,       // " Valor inválido en Línea  N"
    SemicolonExpected,  // " Se espera " ; " en Línea  N."
    BadDirective,       // " Directiva de Ensamblador incorrecta en Línea  N."
    RepeatedOrg,        // "  Directiva " .ORG " repetida en Línea  N."
    InvalidDirective,   // " Directiva de Ensamblador inválida en Línea  N."
    FinsubrExpected,    // " Se espera ".FINSUBR "."
    MissingHalt,        // " Falta instrucción " HALT "."
    BadSymbolDirective, // " Directiva de Ensamblador incorrecta en Línea  N"
    RepeatedSymbol,     // " Símbolo repetido en Línea  N."
    UndeclaredOrigin,   // " Referencia a simbolo sin declarar en Línea 1."
    UndeclaredSymbol,   // " Referencia a simbolo sin declarar en Línea  N."
    BadLabel,           // " Etiqueta inválida en Línea  N." CR "  Asume un valor incorrecto."
    OutsideMemory,      // " Dirección fuera de memoria en Línea  N."
    AddressTaken,       // " Dirección ya ocupada en Línea  N."
    // Never reported by a run, which simply ends: shown by the editor after a hundred lines
    // read without «.END».
    NoEnd, // " Falta directiva " .END " en las primeras 100 líneas." CR "  No se ensambló nada."
};

// The message's text (Windows-1252) for source line N (1-based); messages without a line
// number ignore it.
std::string DiagnosticText(Diagnostic d, int lineNumber);

// "      Programa Fuente NAME" CR "       ensamblado con éxito."; name is already Windows-1252.
std::string SuccessText(const std::string& fileName);

// The first error of a run, and only the first: later reports are dropped.
class ErrorReporter {
public:
    void report(Diagnostic d, int lineNumber);
    bool reported() const { return m_message.has_value(); }
    const std::string& message() const { return *m_message; }
    // The line the message names (1-based); 0 when it names none.
    int lineNumber() const { return m_lineNumber; }

private:
    std::optional<std::string> m_message;
    int m_lineNumber = 0;
};

} // namespace kv4
