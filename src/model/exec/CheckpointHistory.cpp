#include "exec/CheckpointHistory.h"

#include <algorithm>

#include "core/Decode.h"
#include "core/InstructionSet.h"
#include "exec/RunToEnd.h"
#include "exec/Step.h"

namespace kv4 {

namespace {

// The memory word a click on the word at ExecAddr stores into, if it stores into one.
std::optional<std::uint16_t> ClickStore(const TMachineState& s) {
    if (!IsMemoryAddress(s.ExecAddr) || !IsStore(s.MP[s.ExecAddr]))
        return std::nullopt;
    const std::uint16_t ea = EffectiveAddress(s, s.MP[s.ExecAddr]);
    return IsMemoryAddress(ea) ? std::optional<std::uint16_t>(ea) : std::nullopt;
}

// The memory word the last instruction of a run stored into, from its decode results.
std::optional<std::uint16_t> RunStore(const TMachineState& s) {
    return s.ClassST && IsMemoryAddress(s.EA) ? std::optional<std::uint16_t>(s.EA) : std::nullopt;
}

// Runs below this length replay through the plain loop, which needs no predecoding first.
constexpr std::uint64_t kPlainReplay = 65536;

} // namespace

std::size_t CheckpointHistory::bytesOf(const Checkpoint& c) {
    return sizeof(Checkpoint) + c.machine.ScreenText.capacity() + c.machine.ScreenLine1.capacity() +
           c.machine.ScreenLine2.capacity();
}

std::size_t CheckpointHistory::bytes() const {
    return m_checkpointBytes + m_actions.size() * sizeof(Action) + m_keys.size() * sizeof(Key);
}

std::uint64_t CheckpointHistory::size() const {
    return m_checkpoints.empty() ? 0 : m_steps - m_checkpoints.front().step;
}

void CheckpointHistory::clear() {
    m_checkpoints.clear();
    m_actions.clear();
    m_keys.clear();
    m_checkpointBytes = 0;
    m_steps = m_cost = m_runStart = m_runSeen = 0;
    m_edited = false;
    m_lastWritten.reset();
}

void CheckpointHistory::checkpoint(const TMachineState& s, bool fetchPending) {
    keep(s, m_steps, fetchPending, false);
    m_cost = 0;
    m_edited = false;
}

void CheckpointHistory::keep(const TMachineState& s, std::uint64_t step, bool fetchPending,
                             bool inRun) {
    m_checkpoints.push_back({step, s, fetchPending, inRun});
    m_checkpointBytes += bytesOf(m_checkpoints.back());
    trim();
}

void CheckpointHistory::trim() {
    while (m_checkpoints.size() > 1 && bytes() > kBudgetBytes) {
        m_checkpointBytes -= bytesOf(m_checkpoints.front());
        m_checkpoints.pop_front();
        const std::uint64_t oldest = m_checkpoints.front().step;
        while (!m_actions.empty() && m_actions.front().start + m_actions.front().length <= oldest)
            m_actions.pop_front();
        while (!m_keys.empty() && m_keys.front().step <= oldest)
            m_keys.pop_front();
    }
}

// The machine before an action: the first one after a clear or an edit, or a replay from the
// last checkpoint that would cost too much.
void CheckpointHistory::ensureBase(const TMachineState& s, bool fetchPending) {
    if (m_checkpoints.empty() || m_edited || m_cost >= kInterval)
        checkpoint(s, fetchPending);
}

void CheckpointHistory::noteEdit() {
    m_edited = true;
}

void CheckpointHistory::beforeClick(const TMachineState& s, bool fetchPending) {
    ensureBase(s, fetchPending);
    m_lastWritten = fetchPending ? std::nullopt : ClickStore(s);
    if (!m_actions.empty() && !m_actions.back().run &&
        m_actions.back().start + m_actions.back().length == m_steps)
        ++m_actions.back().length;
    else
        m_actions.push_back({m_steps, 1, false, 0});
    ++m_steps;
    m_cost += kClickCost;
}

void CheckpointHistory::beforeRun(const TMachineState& s, bool fetchPending) {
    ensureBase(s, fetchPending);
    m_runStart = m_steps;
    m_runSeen = 0;
}

void CheckpointHistory::keyTaken(std::uint64_t step, std::uint8_t key) {
    m_keys.push_back({m_runStart + step, key});
    m_cost += kRunCost;
}

bool CheckpointHistory::tookKeyAfter(std::uint64_t steps) const {
    return steps > 0 && !m_keys.empty() && m_keys.back().step == m_runStart + steps;
}

void CheckpointHistory::dispatched(const TMachineState& s, std::uint64_t steps) {
    m_cost += steps - m_runSeen;
    m_runSeen = steps;
    // A run that halted here ends with this dispatch; the debugger records its end.
    if (s.Halted || (!m_edited && m_cost < kInterval))
        return;
    keep(s, m_runStart + steps, false, true);
    m_cost = 0;
    m_edited = false;
}

void CheckpointHistory::afterRun(const TMachineState& s, std::uint64_t steps,
                                 std::optional<std::uint16_t> written) {
    if (steps == 0)
        return;
    m_actions.push_back({m_runStart, steps, true, s.CP});
    m_steps = m_runStart + steps;
    m_cost += steps - m_runSeen + kRunCost;
    m_lastWritten = written;
}

std::uint64_t CheckpointHistory::back(TMachineState& s, Console* console, std::uint64_t count,
                                      bool& fetchPending) {
    const std::uint64_t n = std::min(count, size());
    if (n == 0)
        return 0;
    const std::uint64_t target = m_steps - n;
    // The keys taken after the target wait again, in the order they were typed.
    while (!m_keys.empty() && m_keys.back().step > target) {
        if (console)
            console->unreadKey(m_keys.back().key);
        m_keys.pop_back();
    }
    while (m_checkpoints.back().step > target) {
        m_checkpointBytes -= bytesOf(m_checkpoints.back());
        m_checkpoints.pop_back();
    }
    replay(s, target, fetchPending);
    while (!m_actions.empty() && m_actions.back().start >= target)
        m_actions.pop_back();
    if (!m_actions.empty() && m_actions.back().start + m_actions.back().length > target) {
        Action& cut = m_actions.back();
        cut.length = target - cut.start;
        cut.endCP = s.CP;
    }
    m_steps = target;
    m_cost = target - m_checkpoints.back().step;
    m_edited = false;
    return n;
}

void CheckpointHistory::replay(TMachineState& s, std::uint64_t target, bool& fetchPending) {
    // The last checkpoint, at or before the target: after an edit there are two at one step, and
    // the later one holds the edit.
    const Checkpoint& cp = m_checkpoints.back();
    s = cp.machine;
    Stepper stepper;
    stepper.setFetchPending(cp.fetchPending);
    m_lastWritten.reset();
    std::uint64_t at = cp.step;
    bool midRun = cp.inRun;
    // Checkpoints left along the replay, so the next "paso atrás" replays an eighth as far.
    const std::uint64_t stride = std::max<std::uint64_t>(kReplayStride, (target - at) / 8);
    std::uint64_t mark = at + stride;
    // What the debugger does once a run has ended: CP where the next step goes on.
    const auto endRun = [&](const Action& run) {
        s.Halted = false;
        s.CP = run.endCP;
        s.ExecAddr = s.CP;
        DecodeInstruction(s);
    };
    // The first action not over by the checkpoint; one taken inside a run may be at its end.
    auto a = std::partition_point(m_actions.begin(), m_actions.end(),
                                  [&](const Action& x) { return x.start + x.length < at; });
    if (a != m_actions.end() && a->start + a->length == at) {
        if (midRun)
            endRun(*a);
        midRun = false;
        ++a;
    }
    for (; at < target && a != m_actions.end(); ++a) {
        const std::uint64_t end = a->start + a->length;
        while (at < std::min(end, target)) {
            const std::uint64_t count = std::min({end, target, mark}) - at;
            if (!a->run) {
                for (std::uint64_t i = 0; i < count; ++i) {
                    m_lastWritten = stepper.fetchPending() ? std::nullopt : ClickStore(s);
                    stepper.step(s);
                }
            } else {
                replayRun(s, at, count);
                m_lastWritten = RunStore(s);
                stepper.setFetchPending(false);
                if (at + count == end)
                    endRun(*a);
            }
            at += count;
            midRun = a->run && at < end;
            if (at == mark && at < target) {
                keep(s, at, stepper.fetchPending(), midRun);
                mark += stride;
            }
        }
    }
    // Inside a run: CP at the instruction it goes on with, as a stop there shows it.
    if (midRun) {
        s.Halted = false;
        s.CP = s.ExecAddr;
    }
    DecodeInstruction(s);
    s.ExecAddr = s.CP;
    fetchPending = stepper.fetchPending();
}

void CheckpointHistory::replayRun(TMachineState& s, std::uint64_t from, std::uint64_t count) {
    Console keys(0);
    const auto run = [&](std::uint64_t n) {
        if (n == 0)
            return;
        RunOptions options;
        options.maxSteps = n;
        options.clearRegisters = false;
        if (n < kPlainReplay)
            RunToEndClassic(s, keys, s.ExecAddr, options);
        else
            RunToEnd(s, keys, s.ExecAddr, options);
    };
    std::uint64_t at = from;
    auto k = std::partition_point(m_keys.begin(), m_keys.end(),
                                  [&](const Key& x) { return x.step <= from; });
    for (; k != m_keys.end() && k->step <= from + count; ++k) {
        run(k->step - at - 1);
        keys.typeKey(k->key);
        run(1);
        at = k->step;
    }
    run(from + count - at);
}

} // namespace kv4
