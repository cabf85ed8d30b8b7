#pragma once

#include <string>

#include "core/MachineState.h"
#include "exec/Step.h"

namespace kv4 {

// What the register window's panel shows of the machine (Windows-1252): CP, A and X in the
// chosen base, the other registers in decimal, and the instruction's text.
struct RegisterPanelTexts {
    std::string CP, A, X, RI, Z, TECL, PANT, EI, instruction;
};
RegisterPanelTexts PanelTexts(const TMachineState& s, bool decimalMode);

// The status a click on "prox. paso" shows, or null when it leaves the status as it was.
const char* StepStatus(StepEnd end);

} // namespace kv4
