#pragma once

#include <string>

#include "cli/RunInputs.h"
#include "core/MachineState.h"
#include "exec/RunToEnd.h"
#include "exec/StopMarks.h"

namespace kv4::cli {

// Runs the program loaded into `s` (LoadProgram) as `kv4cli run` does: the keys wait in the
// console, the run starts where --start says or where "&Pppio. a fin" would. With
// `clearRegisters` false the run goes on from the registers as they are (a test's given ones).
RunResult RunLoadedProgram(TMachineState& s, const RunInputs& inputs,
                           const StopMarks* marks = nullptr, bool clearRegisters = true);

// What `run` prints after a run, line by line.
struct RunPrinted {
    std::string registers; // "A=.. X=.. CP=.. Z=.. EI=.. TECL=.. PANT=.."
    std::string status;    // UTF-8
    std::string screen;    // UTF-8, what follows "SCREEN="
};
RunPrinted PrintedRun(const RunResult& r, const TMachineState& s);

} // namespace kv4::cli
