#include "cli/ProgramRun.h"

#include <sstream>

namespace kv4::cli {

RunResult RunLoadedProgram(TMachineState& s, const RunInputs& inputs, const StopMarks* marks,
                           bool clearRegisters) {
    Console console(0);
    TypeKeys(console, inputs.keys);
    // Without --start, the address "&Pppio. a fin" proposes: 0 after an object image.
    const std::uint16_t from = inputs.start.value_or(s.StartAddress);
    return RunToEnd(s, console, from,
                    {.maxSteps = inputs.maxSteps, .marks = marks, .clearRegisters = clearRegisters});
}

RunPrinted PrintedRun(const RunResult& r, const TMachineState& s) {
    // Read back from the one printer, so that grading compares what `run` shows.
    std::ostringstream out;
    PrintRegisters(out, RegisterLine::Of(r), r.status, s);
    const std::string text = out.str();
    const std::size_t first = text.find('\n');
    const std::size_t second = text.find('\n', first + 1);
    constexpr std::string_view kScreen = "SCREEN=";
    const std::size_t screen = second + 1 + kScreen.size();
    return {text.substr(0, first), text.substr(first + 1, second - first - 1),
            text.substr(screen, text.size() - 1 - screen)};
}

} // namespace kv4::cli
