#include "exec/Step.h"

#include "core/Decode.h"
#include "core/Execute.h"

namespace kv4 {

void Stepper::prepare(TMachineState& s) {
    s.CP = static_cast<std::uint16_t>(s.StartAddress - 1);
    DecodeInstruction(s);
    s.ExecAddr = s.CP;
    m_fetchPending = true;
}

StepEnd Stepper::step(TMachineState& s, ScreenListener* screen) {
    if (m_fetchPending) {
        m_fetchPending = false;
        s.CP = static_cast<std::uint16_t>(s.CP + 1);
        DecodeInstruction(s);
        s.ExecAddr = s.CP;
        return StepEnd::Fetched;
    }

    if (!IsMemoryAddress(s.ExecAddr)) {
        // Nothing to run: stay put, as on a HALT, so every click says so again. ExecAddr
        // follows CP, which "&mod.reg." may have moved back into memory.
        DecodeInstruction(s);
        s.ExecAddr = s.CP;
        return StepEnd::OutsideMemory;
    }

    s.CP = static_cast<std::uint16_t>(s.CP + 1);
    if (ExecuteInstruction(s) == ExecOutcome::ScreenWritten && screen)
        screen->screenWritten();
    DecodeInstruction(s);
    s.ExecAddr = s.CP;
    if (s.Halted) {
        s.Halted = false;
        return StepEnd::Halted;
    }
    return StepEnd::Executed;
}

void Stepper::reset(TMachineState& s) {
    s.A = s.X = s.CP = 0;
    s.EI = s.Z = 0;
    s.TECL = s.PANT = 0;
    DecodeInstruction(s);
    s.ExecAddr = 0;
    m_fetchPending = false;
}

} // namespace kv4
