/*
 * Reads an object file into the session's memory and grid, and words the question that follows.
 * The undo history is dropped before the read's status is returned, so a failed read loses it too.
 */
#include "session/ObjectSession.h"

#include "files/ObjectFile.h"

namespace kv4 {

FileStatus LoadObjectIntoSession(Session& session, const std::string& path) {
    FileStatus read = ReadObjectFile(path, session.state, session.grid);
    session.debugger.forgetHistory();
    return read;
}

std::string ObjectLoadedQuestionText(std::string_view fileName) {
    std::string text = "      Programa Objeto ";
    text += fileName;
    text += " cargado con \xC3\xA9xito\n       en la MP de KORVALE+i4.\n\n"
            "      \xC2\xBF Desea continuar ?";
    return text;
}

} // namespace kv4
