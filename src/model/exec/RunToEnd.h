#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/MachineState.h"
#include "core/Screen.h"
#include "exec/Console.h"
#include "exec/RunTexts.h"
#include "exec/RunTracer.h"
#include "exec/StopMarks.h"

namespace kv4 {

enum class RunEnd : std::uint8_t {
    Halted,        // HALT executed
    Stopped,       // the console asked to stop, or the step limit was reached; CP shows
                   // the instruction the run would go on with
    OutsideMemory, // execution reached an address outside main memory
    Breakpoint,    // the next instruction is at a breakpoint; CP shows it
    WriteWatch,    // an instruction stored into a watched word; CP shows where the run goes on
};

// What the result window shows after a run.
struct RunResult {
    RunEnd end = RunEnd::Halted;
    std::uint64_t steps = 0; // instructions executed
    std::uint16_t A = 0, X = 0, CP = 0, TECL = 0, PANT = 0;
    std::uint8_t Z = 0, EI = 0;
    std::string status = kProcessHalted;
    std::uint16_t watched = 0; // the word whose store stopped a WriteWatch run
};

// How a run goes. A breakpoint stops a run before the instruction at its address, except the
// run's first one (so going on from a breakpoint makes progress); the interrupt entry 4000
// counts as reached when a key is taken. A watch stops it right after an instruction that
// stored into its word, once a key that waits has been taken, so going on from there is exact.
struct RunOptions {
    std::uint64_t maxSteps = 0; // 0: no limit
    ScreenListener* screen = nullptr;
    const StopMarks* marks = nullptr; // null or empty: none
    bool clearRegisters = true;       // false: go on from the registers as they are
    RunRecorder* recorder = nullptr;  // null: nothing recorded
};

// Instructions between two Console::dispatch calls.
inline constexpr std::uint32_t kDispatchInterval = 4096;

// The start address of "entrar": the integer conversion, then the memory range. On failure,
// `message` holds the text to show and `address` is empty.
struct StartAddressParse {
    std::optional<std::uint16_t> address;
    std::string message;
};
StartAddressParse ParseStartAddress(std::string_view text);

// Runs from `start` to HALT, taking a keyboard interrupt whenever a key waits and EI is 1:
// clears A, X, Z, EI, PANT and TECL (unless told to go on from them), opens the console,
// executes one instruction after another with a key check after each, closes the console and
// clears Halted.
// The machine code runs predecoded and threaded where no interrupt can be taken, with the same
// results, stops and interrupts as the plain loop.
RunResult RunToEnd(TMachineState& s, Console& console, std::uint16_t start,
                   const RunOptions& options = {});

// The same run through the plain loop, one ExecuteInstruction body per instruction: the
// reference the fast loop is measured and tested against.
RunResult RunToEndClassic(TMachineState& s, Console& console, std::uint16_t start,
                          const RunOptions& options = {});

} // namespace kv4
