#pragma once

#include <cstdint>

#include "core/MachineState.h"
#include "core/Screen.h"
#include "exec/RunTexts.h"

namespace kv4 {

// How one "prox. paso" ended.
enum class StepEnd : std::uint8_t {
    Executed,      // the word at ExecAddr ran
    Fetched,       // the first click after "Pa&so a paso": the start word was only brought in
    Halted,        // a HALT ran; CP stays on it, so the next click runs it again
    OutsideMemory, // the word to run lies outside main memory: nothing ran and CP stays
};

// Step-by-step execution on the machine it is given. Its only state of its own says whether
// the next click only fetches: "Pa&so a paso" leaves CP one below the start address, and a
// click that executed there would run a word that is not part of the program.
class Stepper {
public:
    // "Pa&so a paso": CP := StartAddress - 1 and its decode; ExecAddr := CP; the next click
    // only fetches.
    void prepare(TMachineState& s);

    // "prox. paso": CP advances, the word at ExecAddr runs, the word at the (possibly branched)
    // CP is decoded, and ExecAddr := CP. Halted is cleared when a HALT ran. Never polls the
    // keyboard and never takes an interrupt.
    StepEnd step(TMachineState& s, ScreenListener* screen = nullptr);

    // "&reset ": every register 0, the word at 0 decoded, ExecAddr 0; executes nothing, and the
    // next click runs the word at 0.
    void reset(TMachineState& s);

    bool fetchPending() const { return m_fetchPending; }
    // A step taken back may have been the fetch-only one.
    void setFetchPending(bool pending) { m_fetchPending = pending; }

private:
    bool m_fetchPending = false;
};

} // namespace kv4
