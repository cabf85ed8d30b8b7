/*
 * Brings a machine to its start-up state and reserves room for its texts, so that they can grow to
 * those lengths without reallocating.
 */
#include "core/MachineState.h"

#include "core/Screen.h"

namespace kv4 {

TMachineState::TMachineState() {
    RIText.reserve(12);
    ScreenText.reserve(kScreenCapacity);
    ScreenLine1.reserve(kScreenRowLength);
    ScreenLine2.reserve(kScreenRowLength);
}

void ResetMemory(TMachineState& s) {
    s.MP.fill(0);
    s.MP[HaltGuardWord] = kHaltWord;
}

void InitialiseMachine(TMachineState& s) {
    // Assigning through the base reference clears the decode results and leaves the registers and
    // memory alone.
    TDecodeInfo& decode = s;
    decode = TDecodeInfo{};
    s.A = s.X = s.CP = s.TECL = s.PANT = s.ExecAddr = 0;
    s.EI = s.Z = 0;
    s.Halted = false;
    s.EA = s.CD = 0;
    s.StartAddress = 0;
    ResetMemory(s);
    ScreenReset(s);
}

} // namespace kv4
