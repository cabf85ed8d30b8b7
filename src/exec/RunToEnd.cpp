#include "exec/RunToEnd.h"

#include "core/ExecuteInline.h"
#include "core/IntegerText.h"

namespace kv4 {

StartAddressParse ParseStartAddress(std::string_view text) {
    const auto value = StrToInt(text);
    if (!value)
        return {std::nullopt, NotAnIntegerMessage(text)};
    if (*value < 0 || *value >= kMemoryWords)
        return {std::nullopt, kOutOfRange};
    return {static_cast<std::uint16_t>(*value), {}};
}

RunResult RunToEnd(TMachineState& s, Console& console, std::uint16_t start, std::uint64_t maxSteps,
                   ScreenListener* screen) {
    s.ExecAddr = start;
    s.A = s.X = 0;
    s.Z = s.EI = 0;
    s.PANT = s.TECL = 0;
    console.open(kConsoleTitle);

    RunResult result;
    const std::uint64_t limit = maxSteps == 0 ? UINT64_MAX : maxSteps;
    std::uint32_t sinceDispatch = 0;
    std::uint64_t steps = 0;
    DeferredDecode deferred;
    while (!s.Halted) {
        // Instructions up to the next pause: the next dispatch or the step limit.
        const std::uint64_t left = limit - steps;
        const std::uint32_t toDispatch = kDispatchInterval - sinceDispatch;
        const auto burst = static_cast<std::uint32_t>(left < toDispatch ? left : toDispatch);
        std::uint32_t n = 0;
        bool outside = false;
        while (n < burst) {
            const ExecOutcome outcome = ExecuteWith<true>(s, &deferred);
            if (outcome == ExecOutcome::OutsideMemory) {
                outside = true;
                break;
            }
            ++n;
            if (outcome == ExecOutcome::ScreenWritten && screen) {
                Settle(s, deferred);
                screen->screenWritten();
            }
            s.ExecAddr = static_cast<std::uint16_t>(s.ExecAddr + 1);

            if (console.keyPressed() && s.EI == 1) {
                s.MP[ReturnAddressWord] = s.ExecAddr;
                s.ExecAddr = InterruptEntry;
                s.TECL = console.readKey();
            }
            if (s.Halted)
                break;
        }
        steps += n;
        sinceDispatch += n;
        if (outside) {
            result.end = RunEnd::OutsideMemory;
            break;
        }
        if (sinceDispatch == kDispatchInterval) {
            sinceDispatch = 0;
            // Windows may look at the machine while events are dispatched.
            Settle(s, deferred);
            console.dispatch();
            // A program that halted on this very instruction ended by itself.
            if (console.stopRequested() && !s.Halted) {
                result.end = RunEnd::Stopped;
                break;
            }
        }
        if (steps >= limit && !s.Halted) {
            result.end = RunEnd::Stopped;
            break;
        }
    }
    Settle(s, deferred);
    console.close();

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
    }
    s.Halted = false;
    return result;
}

} // namespace kv4
