#include "session/StudentCheck.h"

#include <memory>
#include <optional>

#include "asm/Assembler.h"
#include "core/Charset.h"
#include "core/MachineState.h"
#include "core/MemoryGrid.h"
#include "files/ObjectFile.h"
#include "session/AssembleSession.h"
#include "session/GradeTable.h"
#include "session/GradeTests.h"
#include "session/Grading.h"

namespace kv4 {

namespace {

// What a program put on start-up memory by `load` gets from the visible tests of the file.
// `load` returns the failure's text, or nothing when the program is in memory.
template <typename Load>
StudentCheck check(const std::string& testsPath, const std::string& name, bool image, Load load) {
    const GradeTestsRead read = ReadGradeTests(testsPath);
    if (!read)
        return {{}, "El archivo de pruebas no sirve:\n" + read.error};
    std::vector<const GradeTest*> visible;
    for (const GradeTest& t : read.tests)
        if (!t.hidden)
            visible.push_back(&t);
    if (visible.empty())
        return {{}, "El archivo de pruebas no tiene ninguna prueba visible."};

    // Half a megabyte of grid texts and the whole machine: not on the stack.
    auto s = std::make_unique<TMachineState>();
    auto grid = std::make_unique<MemoryGrid>();
    InitialiseMachine(*s);
    grid->reset();
    const std::optional<std::string> failure = load(*s, *grid);
    const Submission program{name, {}, {}, {}};
    std::vector<SubmissionOutcome> outcomes;
    outcomes.push_back(GradeLoadedProgram(program, failure ? nullptr : s.get(), image,
                                          failure.value_or(std::string()), visible));
    return {GradeTableText(visible, outcomes), {}};
}

} // namespace

StudentCheck CheckSourceProgram(const std::string& testsPath, const std::string& name,
                                const std::vector<std::string>& modelLines,
                                const std::string& sourceFileName) {
    return check(testsPath, name, false,
                 [&](TMachineState& s, MemoryGrid& grid) -> std::optional<std::string> {
                     Assembler assembler;
                     const AssemblyOutcome outcome =
                         assembler.AssembleSource(s, grid, modelLines, sourceFileName);
                     if (outcome.result == AssemblyOutcome::Result::Success)
                         return std::nullopt;
                     // The message the editor shows, its CR as a line break.
                     std::string text = Cp1252ToUtf8(AssemblyMessage(outcome));
                     for (char& c : text)
                         if (c == '\r')
                             c = '\n';
                     return text;
                 });
}

StudentCheck CheckObjectImage(const std::string& testsPath, const std::string& name,
                              const std::string& imagePath) {
    return check(testsPath, name, true,
                 [&](TMachineState& s, MemoryGrid& grid) -> std::optional<std::string> {
                     const FileStatus read = ReadObjectFile(imagePath, s, grid);
                     if (read)
                         return std::nullopt;
                     return read.message;
                 });
}

} // namespace kv4
