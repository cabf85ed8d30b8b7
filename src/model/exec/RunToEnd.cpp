#include "exec/RunToEnd.h"

#include <type_traits>

#include "core/ExecuteInline.h"
#include "core/IntegerText.h"
#include "exec/FastRun.h"

namespace kv4 {

StartAddressParse ParseStartAddress(std::string_view text) {
    const auto value = StrToInt(text);
    if (!value)
        return {std::nullopt, NotAnIntegerMessage(text)};
    if (*value < 0 || *value >= kMemoryWords)
        return {std::nullopt, kOutOfRange};
    return {static_cast<std::uint16_t>(*value), {}};
}

namespace {

// Why the loop ended, for the result.
struct LoopEnd {
    RunEnd end = RunEnd::Halted;
    std::uint16_t watched = 0;
};

// The plain loop's stand-in for the predecoded code: it runs nothing, so every instruction takes
// the exact step.
struct NoFastCode {
    explicit NoFastCode(const StopMarks*) {}
    std::uint32_t run(TMachineState&, DeferredDecode&, std::uint32_t, ScreenListener*) { return 0; }
    void invalidate(std::uint16_t) {}
    void revalidate(const TMachineState&) {}
};

// The run loop: bursts up to the next dispatch or the step limit, each instruction an exact step
// (breakpoint, execution, screen, interrupt, watch) unless the predecoded code runs it. With
// kMarks it stops at breakpoints and watches; with kFast the predecoded, threaded code runs
// every stretch where no interrupt can be taken, and the exact step only what it leaves (with
// watches, the stores that may hit one).
template <bool kMarks, bool kFast>
LoopEnd RunLoop(TMachineState& s, Console& console, const RunOptions& o, std::uint64_t& steps) {
    const StopMarks* marks = o.marks;
    ScreenListener* screen = o.screen;
    const std::uint64_t limit = o.maxSteps == 0 ? UINT64_MAX : o.maxSteps;
    std::uint32_t sinceDispatch = 0;
    DeferredDecode deferred;
    std::conditional_t<kFast, FastCode, NoFastCode> code(marks);
    LoopEnd end;
    while (!s.Halted) {
        // Instructions up to the next pause: the next dispatch or the step limit.
        const std::uint64_t left = limit - steps;
        const std::uint32_t toDispatch = kDispatchInterval - sinceDispatch;
        const auto burst = static_cast<std::uint32_t>(left < toDispatch ? left : toDispatch);
        std::uint32_t n = 0;
        bool stop = false;
        while (n < burst) {
            if constexpr (kFast) {
                // The predecoded code checks no key, and need not: a key is taken when one
                // waits and EI is 1, and neither can become true inside it. Keys arrive only
                // while the console dispatches, which is between bursts; a screen listener that
                // looks at the machine (and might type) makes it stop before the store, which
                // the exact step below runs; one that only notes touches nothing. EI changes
                // only through EI and DI, which it leaves to the exact step too.
                if (!(s.EI == 1 && console.keyPressed())) {
                    n += code.run(s, deferred, burst - n, screen);
                    if (n == burst)
                        break;
                }
            }
            if constexpr (kMarks) {
                if (steps + n != 0 && IsMemoryAddress(s.ExecAddr) && marks->breakAt(s.ExecAddr)) {
                    end.end = RunEnd::Breakpoint;
                    stop = true;
                    break;
                }
            }
            const bool store =
                (kMarks || kFast) && IsMemoryAddress(s.ExecAddr) && IsStore(s.MP[s.ExecAddr]);
            const ExecOutcome outcome = ExecuteWith<true>(s, &deferred);
            if (outcome == ExecOutcome::OutsideMemory) {
                end.end = RunEnd::OutsideMemory;
                stop = true;
                break;
            }
            ++n;
            if (store)
                code.invalidate(s.EA);
            if (outcome == ExecOutcome::ScreenWritten && screen) {
                if (!screen->onlyNotes()) {
                    Settle(s, deferred);
                    screen->screenWritten();
                    // The listener may have changed memory or the stop marks.
                    code.revalidate(s);
                } else {
                    // It looks at the machine at the next dispatch, which settles it.
                    screen->screenWritten();
                }
            }
            s.ExecAddr = static_cast<std::uint16_t>(s.ExecAddr + 1);

            if (console.keyPressed() && s.EI == 1) {
                s.MP[ReturnAddressWord] = s.ExecAddr;
                code.invalidate(ReturnAddressWord);
                s.ExecAddr = InterruptEntry;
                s.TECL = console.readKey();
                if (o.recorder)
                    o.recorder->keyTaken(steps + n, static_cast<std::uint8_t>(s.TECL));
            }
            // The marks as they are now: a screen listener may have just set one.
            if constexpr (kMarks) {
                if (store && s.EA < StopMarks::kAddresses && marks->watchAt(s.EA)) {
                    end = {RunEnd::WriteWatch, s.EA};
                    stop = true;
                    break;
                }
            }
            if (s.Halted)
                break;
        }
        steps += n;
        sinceDispatch += n;
        if (stop)
            break;
        if (sinceDispatch == kDispatchInterval) {
            sinceDispatch = 0;
            // Windows may look at the machine while events are dispatched, and change memory
            // or the stop marks.
            Settle(s, deferred);
            console.dispatch();
            code.revalidate(s);
            if (o.recorder)
                o.recorder->dispatched(s, steps);
            // A program that halted on this very instruction ended by itself.
            if (console.stopRequested() && !s.Halted) {
                end.end = RunEnd::Stopped;
                break;
            }
        }
        if (steps >= limit && !s.Halted) {
            end.end = RunEnd::Stopped;
            break;
        }
    }
    Settle(s, deferred);
    return end;
}

} // namespace

namespace {

// Which loop a run takes.
enum class Loop : std::uint8_t { Fast, Plain };

RunResult RunToEndWith(Loop loop, TMachineState& s, Console& console, std::uint16_t start,
                       const RunOptions& options) {
    s.ExecAddr = start;
    if (options.clearRegisters) {
        s.A = s.X = 0;
        s.Z = s.EI = 0;
        s.PANT = s.TECL = 0;
    }
    console.open(kConsoleTitle);

    // Marks may be set while the run dispatches: an empty set still gets checked.
    const bool marks = options.marks != nullptr;
    std::uint64_t steps = 0;
    LoopEnd end;
    if (loop == Loop::Fast)
        end = marks ? RunLoop<true, true>(s, console, options, steps)
                    : RunLoop<false, true>(s, console, options, steps);
    else
        end = marks ? RunLoop<true, false>(s, console, options, steps)
                    : RunLoop<false, false>(s, console, options, steps);
    console.close();

    RunResult result;
    result.end = end.end;
    result.steps = steps;
    result.A = s.A;
    result.X = s.X;
    result.Z = s.Z;
    result.TECL = s.TECL;
    result.PANT = s.PANT;
    result.EI = s.EI;
    switch (result.end) {
    case RunEnd::Halted:
        result.CP = static_cast<std::uint16_t>(s.ExecAddr - 1);
        result.status = kProcessHalted;
        break;
    case RunEnd::Stopped:
        // Where the run would go on: after a branch, ExecAddr - 1 is neither the instruction
        // just run nor the next one.
        result.CP = s.ExecAddr;
        result.status = kProcessInterrupted;
        break;
    case RunEnd::OutsideMemory:
        // The address that could not be executed, not the instruction before it.
        result.CP = s.ExecAddr;
        result.status = kOutsideMemory;
        break;
    case RunEnd::Breakpoint:
        result.CP = s.ExecAddr;
        result.status = kBreakpointStop;
        break;
    case RunEnd::WriteWatch:
        result.CP = s.ExecAddr;
        result.watched = end.watched;
        result.status = WatchStopText(end.watched);
        break;
    }
    s.Halted = false;
    return result;
}

} // namespace

RunResult RunToEnd(TMachineState& s, Console& console, std::uint16_t start,
                   const RunOptions& options) {
    return RunToEndWith(Loop::Fast, s, console, start, options);
}

RunResult RunToEndClassic(TMachineState& s, Console& console, std::uint16_t start,
                          const RunOptions& options) {
    return RunToEndWith(Loop::Plain, s, console, start, options);
}

} // namespace kv4
