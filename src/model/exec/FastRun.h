#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/ExecuteInline.h"
#include "exec/StopMarks.h"

// The threaded loop jumps from handler to handler through labels as values where the compiler
// has them (GCC, Clang for the processor), and through one switch elsewhere: for WebAssembly,
// whose code generator has no computed jumps, or when built with KV4_SWITCH_DISPATCH (the CMake
// option of that name).
#if defined(__GNUC__) && !defined(__wasm__) && !defined(KV4_SWITCH_DISPATCH)
#define KV4_LABELS_AS_VALUES 1
#else
#define KV4_LABELS_AS_VALUES 0
#endif

namespace kv4 {

// The predecoded code of one run: an entry per word of main memory, decoded the first time it
// runs into a handler for its operation, register and mode, direct-threaded (each handler ends
// in its own jump to the next one); frequent pairs of instructions run as one entry, valid while
// both words stay as they were. Stores invalidate the entries their word is part of; code
// that runs outside the threaded loop must say what it changed (invalidate, revalidate).
class FastCode {
public:
#if KV4_LABELS_AS_VALUES
    using Handler = const void*; // the handler's label
#else
    using Handler = std::uint8_t; // the handler's case in the dispatch switch
#endif
    struct Entry {
        Handler handler;
        std::uint16_t cd;
        std::uint16_t word;  // the word the entry was decoded from
        std::uint16_t cd2;   // the next word's CD, for a pair
        std::uint16_t word2; // the next word when the entry was decoded (0 past main memory)
    };

    explicit FastCode(const StopMarks* marks);
    ~FastCode();
    FastCode(const FastCode&) = delete;
    FastCode& operator=(const FastCode&) = delete;

    // Runs at most `budget` instructions from s.ExecAddr, as ExecuteWith<true> and the step to
    // the next address would, without a key check: the run loop calls it only where no
    // interrupt can be taken (RunToEnd.cpp says why none can become due inside). Returns how many
    // ran; fewer than `budget` when the instruction at ExecAddr needs the exact path (HALT, EI, DI,
    // a breakpoint, a store that may hit a watch, a screen store with a listener that looks at the
    // machine, an address outside main memory). A listener that only notes is told in place. A, X,
    // Z, ExecAddr, CP, CD, EA and `d` are up to date after.
    std::uint32_t run(TMachineState& s, DeferredDecode& d, std::uint32_t budget,
                      ScreenListener* screen);

    // A store outside the threaded code changed the word at `address`.
    void invalidate(std::uint16_t address);
    // Code outside the run may have changed memory or the stop marks: drop every entry whose
    // word changed, and all of them when the marks changed.
    void revalidate(const TMachineState& s);

private:
    std::uint32_t threaded(TMachineState& s, DeferredDecode& d, std::uint32_t budget,
                           ScreenListener* screen);
    void resetAll();

    std::unique_ptr<Entry[]> m_storage;
    Entry* m_entries; // 4096 entries, m_entries[-1] valid
    std::vector<std::uint16_t> m_decoded;
    std::vector<std::uint8_t> m_listed;
    const StopMarks* m_marks;
    std::uint64_t m_marksVersion = 0;
    Handler m_decode{};   // the decode stub's handler, known once the threaded loop first ran
    bool m_ready = false; // the entries point at it
};

} // namespace kv4
