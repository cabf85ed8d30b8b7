/*
 * Turns machine state and step results into what the register window shows. Both functions only
 * read their arguments, so the panel can be rebuilt at any time without disturbing a step session.
 */
#include "session/StepSession.h"

#include "exec/RegisterEntry.h"
#include "exec/RunTexts.h"

namespace kv4 {

RegisterPanelTexts PanelTexts(const TMachineState& s, bool decimalMode) {
    RegisterPanelTexts t;
    t.CP = RegisterText(s.CP, decimalMode);
    t.A = RegisterText(s.A, decimalMode);
    t.X = RegisterText(s.X, decimalMode);
    // Copied as the text the machine already holds, so the decimal or octal choice does not affect
    // it.
    t.RI = s.RIText;
    t.Z = std::to_string(s.Z);
    t.TECL = std::to_string(s.TECL);
    t.PANT = std::to_string(s.PANT);
    t.EI = std::to_string(s.EI);
    t.instruction = s.MnemonicText + s.OperandText;
    return t;
}

const char* StepStatus(StepEnd end) {
    switch (end) {
    case StepEnd::Halted:
        return kProcessHalted;
    case StepEnd::OutsideMemory:
        return kOutsideMemory;
    // A step that simply went ahead has no status text; callers must test for null before showing
    // it.
    case StepEnd::Executed:
    case StepEnd::Fetched:
        break;
    }
    return nullptr;
}

} // namespace kv4
