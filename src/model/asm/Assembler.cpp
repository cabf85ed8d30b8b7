#include "asm/Assembler.h"

#include "asm/Diagnostics.h"
#include "asm/FirstPass.h"
#include "asm/SecondPass.h"
#include "core/Charset.h"

namespace kv4 {

AssemblyOutcome Assembler::AssembleSource(TMachineState& state, MemoryGrid& grid,
                                          const std::vector<std::string>& lines,
                                          const std::string& sourceFileName) {
    ErrorReporter errors;
    const FirstPassResult read = ReadSource(lines, m_symbols, m_records, errors);

    AssemblyOutcome outcome;
    if (read.end == FirstPassEnd::LineLimit) {
        outcome.result = AssemblyOutcome::Result::LineLimit;
        return outcome;
    }
    if (read.end == FirstPassEnd::EndRead)
        m_codeOrigin = PlaceWords(m_symbols, m_records, read.originGiven, state, grid, errors);

    if (errors.reported()) {
        outcome.result = AssemblyOutcome::Result::Error;
        outcome.message = errors.message();
        outcome.errorLine = errors.lineNumber();
    } else {
        outcome.result = AssemblyOutcome::Result::Success;
        outcome.message = SuccessText(FileNameForMessage(sourceFileName));
    }
    return outcome;
}

std::string FileNameForMessage(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return Utf8ToCp1252Replacing(slash == std::string::npos ? path : path.substr(slash + 1), '?');
}

} // namespace kv4
