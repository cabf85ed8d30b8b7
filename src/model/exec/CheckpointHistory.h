#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "core/MachineState.h"
#include "exec/Console.h"
#include "exec/RunTracer.h"

namespace kv4 {

// The history of "paso atrás" by checkpoints and replay. The machine is a function of where it
// was and of what came from outside: so the history keeps a copy of the whole machine every so
// often (a checkpoint, some 9 KB), what the debugger did since (clicks of "prox. paso" and runs
// of "continuar", by their length) and the keys the runs took, with the instruction after which
// each was taken. Going back restores the last checkpoint before the target and runs the same
// clicks and runs again up to it, which gives exactly the machine of that many fewer steps. A run
// is recorded without watching its instructions, so "continuar" keeps the fast loop.
//
// A step is one click or one instruction of a run; an interrupt goes with the instruction before
// it. A checkpoint is taken when replaying from the last one would cost about a million
// instructions (a click or a "continuar" counts for more than an instruction), and the oldest go
// once the whole history passes kBudgetBytes: going back reaches billions of instructions of a
// run, whatever it prints.
class CheckpointHistory : public RunRecorder {
public:
    // Instructions of a run between two checkpoints, and what a click and a call of "continuar"
    // count for in that reckoning.
    static constexpr std::uint64_t kInterval = std::uint64_t{1} << 20;
    static constexpr std::uint64_t kClickCost = 64;
    static constexpr std::uint64_t kRunCost = 256;
    // The closest checkpoints a replay leaves on its way.
    static constexpr std::uint64_t kReplayStride = 4096;
    // The most memory the history holds.
    static constexpr std::size_t kBudgetBytes = std::size_t{24} << 20;
    // Clicks that change nothing (on a HALT, before a word outside memory) worth recording in a
    // row: going back over more of them changes nothing either.
    static constexpr std::uint64_t kRepeatedClicks = 262144;

    CheckpointHistory() = default;

    // Before a "prox. paso" on `s`, and whether that click only fetches.
    void beforeClick(const TMachineState& s, bool fetchPending);

    // Around a "continuar" of `s`: before it (with the stepper's state), then after its run of
    // `steps` instructions, when the debugger has set CP where the next step goes on.
    void beforeRun(const TMachineState& s, bool fetchPending);
    void afterRun(const TMachineState& s, std::uint64_t steps,
                  std::optional<std::uint16_t> written);
    // Whether the running run took a key right after its `steps`-th instruction.
    bool tookKeyAfter(std::uint64_t steps) const;

    void keyTaken(std::uint64_t step, std::uint8_t key) override;
    void dispatched(const TMachineState& s, std::uint64_t steps) override;

    // A window changed memory or the registers while the run is paused or between two of its
    // slices: from the next step on, the history replays from the machine as it is then.
    void noteEdit();

    // Takes `count` steps back (fewer when the history reaches less far back), putting the keys
    // the runs took back at the front of the console's queue. Leaves the machine as the
    // register window shows it: CP where the next step goes on, the decode results those of the
    // word at CP. Returns how many steps it went back; `fetchPending` says whether the next click
    // only fetches.
    std::uint64_t back(TMachineState& s, Console* console, std::uint64_t count, bool& fetchPending);

    // The memory word the last instruction stored into, when it is known to have stored.
    std::optional<std::uint16_t> lastWrittenWord() const { return m_lastWritten; }

    void clear();
    bool empty() const { return size() == 0; }
    // Steps it can go back.
    std::uint64_t size() const;
    // Steps recorded since the history was last cleared.
    std::uint64_t steps() const { return m_steps; }
    // What it holds now, in bytes.
    std::size_t bytes() const;
    std::size_t checkpoints() const { return m_checkpoints.size(); }

private:
    struct Checkpoint {
        std::uint64_t step;
        TMachineState machine;
        bool fetchPending;
        bool inRun; // taken at a dispatch of a run, before the debugger saw where it ended
    };
    // Clicks in a row, or one run, covering steps (start, start + length].
    struct Action {
        std::uint64_t start;
        std::uint64_t length;
        bool run;
        std::uint16_t endCP; // a run's CP once the debugger set it after the run
    };
    struct Key {
        std::uint64_t step;
        std::uint8_t key;
    };

    void ensureBase(const TMachineState& s, bool fetchPending);
    void checkpoint(const TMachineState& s, bool fetchPending);
    void keep(const TMachineState& s, std::uint64_t step, bool fetchPending, bool inRun);
    static std::size_t bytesOf(const Checkpoint& c);
    void trim();
    // Replays from the last checkpoint at or before `target` up to it.
    void replay(TMachineState& s, std::uint64_t target, bool& fetchPending);
    void replayRun(TMachineState& s, std::uint64_t from, std::uint64_t count);

    std::deque<Checkpoint> m_checkpoints;
    std::deque<Action> m_actions;
    std::deque<Key> m_keys;
    std::size_t m_checkpointBytes = 0;
    std::uint64_t m_steps = 0;    // steps recorded
    std::uint64_t m_cost = 0;     // replay cost since the last checkpoint
    std::uint64_t m_runStart = 0; // the running run's first step, less one
    std::uint64_t m_runSeen = 0;  // its instructions counted in m_cost
    bool m_edited = false;        // an edit waits for its checkpoint
    std::optional<std::uint16_t> m_lastWritten;
};

} // namespace kv4
