#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "core/MachineState.h"
#include "exec/Console.h"
#include "exec/RunTracer.h"

namespace kv4 {

// The undo history of "paso atrás": one fixed-size entry for every instruction executed by a
// step or a "continuar", holding what that instruction can change (the registers, one memory
// word, the screen text, a key taken by the interrupt after it), so going back never needs a
// copy of the machine.
class StepHistory : public RunTracer {
public:
    // Instructions kept; the oldest go first.
    static constexpr std::size_t kDefaultCapacity = 262144;

    explicit StepHistory(std::size_t capacity = kDefaultCapacity) : m_capacity(capacity) {}

    // Before a "prox. paso", and whether that click only fetches.
    void recordStep(const TMachineState& s, bool fetchPending);

    void beforeInstruction(const TMachineState& s) override;
    void beforeInterrupt(const TMachineState& s) override;

    // Takes the last instruction back, with the interrupt taken right after it, and puts the key
    // that interrupt read at the front of the console's queue. Leaves the machine as the register
    // window shows it: the decode results are those of the word at CP. Returns whether the step
    // was a fetch-only one, or nothing when there is nothing to take back.
    struct Undone {
        bool fetchPending = false;
    };
    bool back(TMachineState& s, Console* console, Undone* undone = nullptr);

    // Whether the last entry is an interrupt taken after the last instruction.
    bool lastWasInterrupt() const;
    // The memory word the last instruction kept here stored into, if it stored into one.
    std::optional<std::uint16_t> lastWrittenWord() const;

    void clear();
    bool empty() const { return m_entries.empty(); }
    // The most entries kept.
    std::size_t capacity() const { return m_capacity; }
    // Entries kept (an instruction and the interrupt after it count two).
    std::size_t size() const { return m_entries.size(); }

    // What one entry costs; a store to the screen adds one ScreenEntry.
    static constexpr std::size_t kEntryBytes = 22;
    static constexpr std::size_t kScreenEntryBytes = 84;
    // The bytes the kept entries and their screen records take.
    std::size_t bytes() const {
        return m_entries.size() * kEntryBytes + m_screens.size() * kScreenEntryBytes;
    }

private:
    struct Entry {
        std::uint16_t A, X, CP, TECL, PANT, ExecAddr, EA;
        std::uint16_t word;    // the memory word the instruction writes, kNoWord when none
        std::uint16_t oldWord; // its value before
        std::uint8_t EI, Z;
        std::uint8_t flags;
        std::uint8_t key; // the key an interrupt took
    };
    // The screen as a store to 4095 found it: the text is the new one cut to the old length,
    // plus the character a backspace removed; the two lines are copied whole.
    struct ScreenEntry {
        std::uint8_t length;
        char removed;
        std::uint8_t line1Length, line2Length;
        char line1[kScreenRowLength];
        char line2[kScreenRowLength];
    };
    static_assert(sizeof(Entry) == kEntryBytes);
    static_assert(sizeof(ScreenEntry) == kScreenEntryBytes);

    static constexpr std::uint16_t kNoWord = 0xFFFF;
    enum Flag : std::uint8_t {
        kHalted = 1,
        kFetchPending = 2,
        kScreen = 4,
        kInterrupt = 8, // taken after the entry before it; undone together
        kKeyKnown = 16,
    };

    Entry snapshot(const TMachineState& s) const;
    void record(const TMachineState& s);
    void push(const Entry& e);
    void noteKey(const TMachineState& s);
    void restore(const Entry& e, TMachineState& s, Console* console);

    std::size_t m_capacity;
    std::deque<Entry> m_entries;
    std::deque<ScreenEntry> m_screens;
};

} // namespace kv4
