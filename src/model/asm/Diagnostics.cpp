/*
 * Turns a diagnostic and a source line number into the Spanish text shown to the user, and keeps
 * the first error of a run. One table holds the wording, and both the text builder and the
 * reporter search it by id. The reporter also reads from it whether the message carries a number,
 * so text and reported line stay in step.
 */
#include "asm/Diagnostics.h"

#include <array>

namespace kv4 {

namespace {

struct MessageForm {
    // Rows are found by this id, not by position, so their order need not follow the enum.
    Diagnostic id;
    // A \x escape takes in every hex digit after it, so a digit or a-f right after an accented
    // letter needs a split literal.
    const char* before; // text before the line number, or the whole text
    // An empty string is not nullptr: the number is still printed, with nothing behind it.
    const char* after;  // text after the line number; nullptr: the message has no number
};

// Windows-1252: \xED í, \xE1 á, \xF3 ó, \xE9 é.
constexpr std::array<MessageForm, 23> kMessages = {{
    {Diagnostic::NullLine, " L\xEDnea  ", "  nula. Eliminarla."},
    {Diagnostic::UnknownSymbol, "  S\xEDmbolo desconocido en L\xEDnea  ", " ."},
    {Diagnostic::BadSymbol, " S\xEDmbolo incorrecto en L\xEDnea  ", "."},
    {Diagnostic::BadSyntax, " Sint\xE1xis incorrecta en L\xEDnea  ", "."},
    {Diagnostic::RepeatedHalt, " Instrucci\xF3n \" HALT \" repetida en L\xEDnea  ", "."},
    {Diagnostic::BadRegister, " Registro inv\xE1lido en L\xEDnea  ", "."},
    {Diagnostic::BadInstruction, " Sint\xE1xis de instrucci\xF3n incorrecta en L\xEDnea  ", "."},
    {Diagnostic::BadSmallValue, " Valor inv\xE1lido en L\xEDnea  ", "."},
    {Diagnostic::BadWordValue, " Valor inv\xE1lido en L\xEDnea  ", ""},
    {Diagnostic::SemicolonExpected, " Se espera \" ; \" en L\xEDnea  ", "."},
    {Diagnostic::BadDirective, " Directiva de Ensamblador incorrecta en L\xEDnea  ", "."},
    {Diagnostic::RepeatedOrg, "  Directiva \" .ORG \" repetida en L\xEDnea  ", "."},
    {Diagnostic::InvalidDirective, " Directiva de Ensamblador inv\xE1lida en L\xEDnea  ", "."},
    {Diagnostic::FinsubrExpected, " Se espera \".FINSUBR \".", nullptr},
    {Diagnostic::MissingHalt, " Falta instrucci\xF3n \" HALT \".", nullptr},
    {Diagnostic::BadSymbolDirective, " Directiva de Ensamblador incorrecta en L\xEDnea  ", ""},
    {Diagnostic::RepeatedSymbol, " S\xEDmbolo repetido en L\xEDnea  ", "."},
    {Diagnostic::UndeclaredOrigin, " Referencia a simbolo sin declarar en L\xEDnea 1.", nullptr},
    {Diagnostic::UndeclaredSymbol, " Referencia a simbolo sin declarar en L\xEDnea  ", "."},
    {Diagnostic::BadLabel, " Etiqueta inv\xE1lida en L\xEDnea  ",
     ".\r  Asume un valor incorrecto."},
    {Diagnostic::OutsideMemory, " Direcci\xF3n fuera de memoria en L\xEDnea  ", "."},
    {Diagnostic::AddressTaken, " Direcci\xF3n ya ocupada en L\xEDnea  ", "."},
    {Diagnostic::NoEnd,
     " Falta directiva \" .END \" en las primeras 100 l\xEDneas.\r  No se ensambl\xF3 nada.",
     nullptr},
}};

} // namespace

std::string DiagnosticText(Diagnostic d, int lineNumber) {
    for (const MessageForm& m : kMessages) {
        if (m.id != d)
            continue;
        std::string text = m.before;
        if (m.after != nullptr) {
            text += std::to_string(lineNumber);
            text += m.after;
        }
        return text;
    }
    // Reached only by an id without a row; report() would still store the empty text and count as
    // reported.
    return {};
}

std::string SuccessText(const std::string& fileName) {
    return "      Programa Fuente " + fileName + "\r       ensamblado con \xE9xito.";
}

void ErrorReporter::report(Diagnostic d, int lineNumber) {
    // Returning before either member changes keeps the message and its line from the same error.
    if (m_message)
        return;
    m_message = DiagnosticText(d, lineNumber);
    // The undeclared origin's fixed text names line 1, where it is reported.
    for (const MessageForm& m : kMessages)
        if (m.id == d && (m.after != nullptr || d == Diagnostic::UndeclaredOrigin))
            m_lineNumber = lineNumber;
}

} // namespace kv4
