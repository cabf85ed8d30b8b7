/*
 * Assembles source lines in two passes and words the outcome, with file names reduced to
 * Windows-1252 for the message. The first pass fills the symbols and records that the second
 * places into the machine state and grid, and both report into one ErrorReporter.
 */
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
    // Hitting the line limit returns at once, with an empty message and no word placed.
    if (read.end == FirstPassEnd::LineLimit) {
        outcome.result = AssemblyOutcome::Result::LineLimit;
        return outcome;
    }
    // Without EndRead nothing is placed and m_codeOrigin keeps its earlier value.
    if (read.end == FirstPassEnd::EndRead)
        m_codeOrigin = PlaceWords(m_symbols, m_records, read.originGiven, state, grid, errors);

    if (errors.reported()) {
        outcome.result = AssemblyOutcome::Result::Error;
        outcome.message = errors.message();
    } else {
        outcome.result = AssemblyOutcome::Result::Success;
        outcome.message = SuccessText(FileNameForMessage(sourceFileName));
    }
    return outcome;
}

std::string FileNameForMessage(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (auto exact = Utf8ToCp1252(name))
        return *exact;
    // Decode what can be decoded; every other byte or character shows as '?'.
    std::string out;
    for (std::size_t i = 0; i < name.size();) {
        const auto b = static_cast<unsigned char>(name[i]);
        // The lead byte gives the length: 0xC3 >> 5 is 6, so two bytes; a stray continuation byte
        // such as 0x80 gives 0.
        std::size_t length = b < 0x80         ? 1
                             : (b >> 5) == 6  ? 2
                             : (b >> 4) == 14 ? 3
                             : (b >> 3) == 30 ? 4
                                              : 0;
        // A bad byte costs one '?' and one step, so reading resumes at the next byte: 'a', 0xFF,
        // 'b' gives "a?b".
        if (length == 0 || i + length > name.size() || !IsValidUtf8(name.substr(i, length))) {
            out += '?';
            ++i;
            continue;
        }
        const auto one = Utf8ToCp1252(name.substr(i, length));
        out += one ? *one : std::string("?");
        i += length;
    }
    return out;
}

} // namespace kv4
