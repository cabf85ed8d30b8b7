#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/MachineState.h"
#include "core/Screen.h"
#include "exec/Console.h"
#include "exec/RunTexts.h"

namespace kv4 {

inline constexpr const char* kEnterParameters = "ingrese parametros para continuar.";

// The trace window holds line 0 (always blank) and one line per step, at most 255 steps.
inline constexpr int kTraceMaxSteps = 255;
inline constexpr int kTraceWindowLines = kTraceMaxSteps + 1;

// The line of a step in which the machine is halted.
inline constexpr const char* kHaltedTraceLine = " ";

struct TraceParameters {
    std::uint16_t start = 0;
    std::uint8_t steps = 1; // 1-255
};

// The two boxes of the parameters window, checked in order: both filled, the step count
// (converted, 1-255), the start address (converted, 0-4091). On failure `message` is the text to
// show and `parameters` is empty. `lineCount` is set once the step count was accepted, even when
// the start address is then refused: it is the number of trace lines to blank next time.
struct TraceCheck {
    std::optional<TraceParameters> parameters;
    std::optional<std::uint8_t> lineCount;
    std::string message;
};
TraceCheck CheckTraceParameters(std::string_view startText, std::string_view stepsText);

// Lines 1 to n of the trace window; shorter than the step count when execution left main memory,
// the last line then being "dirección fuera de memoria".
struct TraceResult {
    std::vector<std::string> lines;
    bool outsideMemory = false;
};

// The line of one step: the registers after it, then CP, RI and the instruction text of the word
// the next step executes.
std::string TraceLine(const TMachineState& s);

// "TRACE": clears A and X, starts at `start` (the first step only fetches), runs the steps
// without looking at the keyboard, then clears Halted.
TraceResult TraceRun(TMachineState& s, const TraceParameters& p, ScreenListener* screen = nullptr);

// "RUTINA PERIFERICO": as TraceRun, with a key poll after every step that takes a keyboard
// interrupt when a key waits and EI is 1; closes the console at the end.
TraceResult PeripheralRoutineRun(TMachineState& s, Console& console, const TraceParameters& p,
                                 ScreenListener* screen = nullptr);

} // namespace kv4
