/*
 * Keeps an undo list by saving, before each instruction or interrupt, the state it is about to
 * overwrite. Entries sit in one deque, oldest first, and the larger screen records in a second
 * one, in the same order as the entries flagged kScreen. back() takes entries from the newest end
 * and restores them, so each is applied to the state its instruction left behind. Recording after
 * the instruction has run would save the new values instead of the old.
 */
#include "exec/StepHistory.h"

#include <algorithm>

#include "core/Decode.h"

namespace kv4 {

namespace {

// The address a store at ExecAddr writes, or nothing when the word there is not a store.
bool StoreTarget(const TMachineState& s, std::uint16_t& ea) {
    // recordStep comes here without testing ExecAddr, so this guards the read of MP.
    if (!IsMemoryAddress(s.ExecAddr))
        return false;
    const std::uint16_t word = s.MP[s.ExecAddr];
    if (!IsStore(word))
        return false;
    ea = EffectiveAddress(s, word);
    return true;
}

void CopyLine(const std::string& line, char* to, std::uint8_t& length) {
    // A line longer than a screen row is cut, and no terminator is written, so the length is
    // needed to read it back.
    length = static_cast<std::uint8_t>(std::min<std::size_t>(line.size(), kScreenRowLength));
    std::copy_n(line.data(), length, to);
}

} // namespace

StepHistory::Entry StepHistory::snapshot(const TMachineState& s) const {
    Entry e{};
    e.A = s.A;
    e.X = s.X;
    e.CP = s.CP;
    e.TECL = s.TECL;
    e.PANT = s.PANT;
    e.ExecAddr = s.ExecAddr;
    e.EA = s.EA;
    e.EI = s.EI;
    e.Z = s.Z;
    e.word = kNoWord;
    e.flags = s.Halted ? kHalted : 0;
    return e;
}

void StepHistory::push(const Entry& e) {
    m_entries.push_back(e);
    if (m_entries.size() <= m_capacity)
        return;
    // A dropped entry takes its screen record along; otherwise the two deques would no longer
    // match up.
    if (m_entries.front().flags & kScreen)
        m_screens.pop_front();
    m_entries.pop_front();
}

// The key an interrupt took is in TECL until the next instruction runs.
void StepHistory::noteKey(const TMachineState& s) {
    if (m_entries.empty())
        return;
    Entry& last = m_entries.back();
    // beforeInterrupt saves the TECL from before the key, so the key itself is filled in here,
    // once; kKeyKnown keeps a later call from replacing it.
    if ((last.flags & kInterrupt) && !(last.flags & kKeyKnown)) {
        last.key = static_cast<std::uint8_t>(s.TECL);
        last.flags |= kKeyKnown;
    }
}

void StepHistory::recordStep(const TMachineState& s, bool fetchPending) {
    record(s);
    Entry& e = m_entries.back();
    e.CP = s.CP;
    if (fetchPending)
        e.flags |= kFetchPending;
}

void StepHistory::beforeInstruction(const TMachineState& s) {
    // A run that reached an address outside memory executes nothing there.
    if (!IsMemoryAddress(s.ExecAddr))
        return;
    record(s);
    // A run leaves CP behind; going back to a run's instruction shows it at CP, as a stop does.
    m_entries.back().CP = s.ExecAddr;
}

void StepHistory::record(const TMachineState& s) {
    // Has to precede push, after which the interrupt's entry is no longer the last one.
    noteKey(s);
    Entry e = snapshot(s);
    std::uint16_t ea = 0;
    if (StoreTarget(s, ea)) {
        // A store that reaches neither main memory nor the screen address leaves word at kNoWord
        // and adds no screen record.
        if (IsMemoryAddress(ea)) {
            e.word = ea;
            e.oldWord = s.MP[ea];
        } else if (ea == kPantAddress) {
            ScreenEntry screen{};
            screen.length = static_cast<std::uint8_t>(s.ScreenText.size());
            screen.removed = s.ScreenText.empty() ? '\0' : s.ScreenText.back();
            CopyLine(s.ScreenLine1, screen.line1, screen.line1Length);
            CopyLine(s.ScreenLine2, screen.line2, screen.line2Length);
            m_screens.push_back(screen);
            e.flags |= kScreen;
        }
    }
    push(e);
}

void StepHistory::beforeInterrupt(const TMachineState& s) {
    Entry e = snapshot(s);
    e.CP = s.ExecAddr;
    e.word = ReturnAddressWord;
    // Taking the interrupt overwrites this word with the return address.
    e.oldWord = s.MP[ReturnAddressWord];
    e.flags |= kInterrupt;
    push(e);
}

bool StepHistory::lastWasInterrupt() const {
    return !m_entries.empty() && (m_entries.back().flags & kInterrupt);
}

std::optional<std::uint16_t> StepHistory::lastWrittenWord() const {
    // Interrupt entries are skipped, since their word is the return address and not a store by the
    // program.
    for (auto e = m_entries.rbegin(); e != m_entries.rend(); ++e)
        if (!(e->flags & kInterrupt))
            return e->word == kNoWord ? std::nullopt : std::optional<std::uint16_t>(e->word);
    return std::nullopt;
}

void StepHistory::restore(const Entry& e, TMachineState& s, Console* console) {
    // Runs before the registers are restored, because the fallback reads the key from the current
    // TECL.
    if ((e.flags & kInterrupt) && console) {
        // A key still in TECL was never overwritten by a later instruction.
        console->unreadKey((e.flags & kKeyKnown) ? e.key : static_cast<std::uint8_t>(s.TECL));
    }
    s.A = e.A;
    s.X = e.X;
    s.CP = e.CP;
    s.TECL = e.TECL;
    s.PANT = e.PANT;
    s.ExecAddr = e.ExecAddr;
    s.EI = e.EI;
    s.Z = e.Z;
    s.Halted = e.flags & kHalted;
    if (e.word != kNoWord)
        s.MP[e.word] = e.oldWord;
    if (e.flags & kScreen) {
        const ScreenEntry& screen = m_screens.back();
        std::string& text = s.ScreenText;
        // With "AB" saved as length 2 and removed 'B', a later "ABC" is cut to "AB", and an "A"
        // left by a backspace gets its 'B' back.
        if (text.size() > screen.length)
            text.resize(screen.length);
        else if (text.size() < screen.length)
            text.push_back(screen.removed);
        s.ScreenLine1.assign(screen.line1, screen.line1Length);
        s.ScreenLine2.assign(screen.line2, screen.line2Length);
        m_screens.pop_back();
    }
    s.EA = e.EA;
}

bool StepHistory::back(TMachineState& s, Console* console, Undone* undone) {
    if (m_entries.empty())
        return false;
    Entry e{};
    // With an instruction and then an interrupt as the newest entries, one call undoes both. The
    // loop also ends on an empty list, as the instruction before an interrupt may already have
    // been dropped for capacity.
    do {
        e = m_entries.back();
        m_entries.pop_back();
        restore(e, s, console);
    } while ((e.flags & kInterrupt) && !m_entries.empty());
    if (undone)
        undone->fetchPending = e.flags & kFetchPending;
    // Entries hold no full decode, so it is worked out again once memory and CP are back.
    DecodeInstruction(s);
    return true;
}

void StepHistory::clear() {
    m_entries.clear();
    m_screens.clear();
}

} // namespace kv4
