/*
 * Fills a machine and its memory grid from a program file, choosing the object reader or the
 * assembler by the file name's ending. LoadProgram resets both targets, then hands over to
 * loadObject or loadSource, which return an exit code the caller can pass on.
 */
#include "cli/ProgramLoader.h"

#include <algorithm>
#include <cctype>
#include <ostream>

#include "files/ObjectFile.h"
#include "files/SourceFile.h"
#include "cli/Command.h"
#include "cli/Options.h"
#include "cli/SourceAssembly.h"

namespace kv4::cli {

namespace {

int loadObject(const std::string& file, TMachineState& s, MemoryGrid& grid, std::ostream& err) {
    const FileStatus status = ReadObjectFile(file, s, grid);
    if (!status) {
        err << "kv4cli: " << file << ": " << status.message << '\n';
        return kExitUsage;
    }
    return kExitDone;
}

// The one place where source files join the tool: the text arrives as the editor holds it.
int assembleSource(const std::string& file, const std::string& editorText, TMachineState& s,
                   MemoryGrid& grid, std::ostream& err, SourceProgram* source) {
    // Stands in when the caller passes no SourceProgram, so the assembly below has somewhere to
    // work either way.
    SourceProgram own;
    SourceProgram& program = source ? *source : own;
    program.lines = ModelLines(editorText);
    const int result = AssembleEditorText(file, program.lines, program.assembler, s, grid, err);
    // Set only by a successful assembly, although lines is filled before that. DebugCommand tests
    // it before using the symbols and records.
    program.loaded = result == kExitDone;
    return result;
}

int loadSource(const std::string& file, TMachineState& s, MemoryGrid& grid, std::ostream& err,
               SourceProgram* source) {
    const std::optional<std::string> text = ReadSource(file, err);
    if (!text)
        return kExitUsage;
    return assembleSource(file, *text, s, grid, err, source);
}

} // namespace

bool IsObjectFileName(const std::string& file) {
    constexpr std::string_view kEnding = ".ob4";
    // Without this check, a name shorter than the ending would move the iterator below before the
    // start of the string.
    if (file.size() < kEnding.size())
        return false;
    // Only the file's characters are lowered, as kEnding is already lower case: "PROG.OB4" matches
    // too.
    return std::equal(
        kEnding.begin(), kEnding.end(), file.end() - kEnding.size(),
        [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

int LoadProgram(const std::string& file, TMachineState& s, MemoryGrid& grid, std::ostream& err,
                SourceProgram* source) {
    InitialiseMachine(s);
    grid.reset();
    // An object file leaves source untouched, so a new SourceProgram keeps its initial state, and
    // DebugCommand then refuses labels.
    if (IsObjectFileName(file))
        return loadObject(file, s, grid, err);
    return loadSource(file, s, grid, err, source);
}

} // namespace kv4::cli
