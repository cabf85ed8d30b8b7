#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/Decode.h"
#include "core/Execute.h"
#include "core/InstructionSet.h"
#include "core/Screen.h"

namespace kv4 {

// A run loop executes hundreds of millions of instructions a second and nobody looks at the
// decode results until it pauses, so a branch there only notes what its decode would have
// written; Settle writes it when someone is about to look. The notes cover everything that
// touches the decode results after the branch: a store sets ClassST, an LD #n rewrites
// OperandText, and any later instruction rewrites CD.
struct DeferredDecode {
    bool pending = false;
    bool inMemory = false;      // the branch target had a word to decode
    std::uint16_t word = 0;     // that word, as it was at the branch
    bool stored = false;        // an ST ran since the branch
    bool executed = false;      // an instruction ran since the branch (its CD stands)
    std::int8_t immediate = -1; // CD of the last LD #n since the branch
};

namespace detail {

inline const std::string& immediateText(unsigned cd) {
    static const auto texts = [] {
        std::array<std::string, 64> t;
        for (unsigned i = 0; i < 64; ++i)
            t[i] = "#" + std::to_string(i);
        return t;
    }();
    return texts[cd];
}

} // namespace detail

// Writes the decode results that a deferring run still owes.
inline void Settle(TMachineState& s, DeferredDecode& d) {
    if (!d.pending)
        return;
    const std::uint16_t cd = s.CD;
    if (d.inMemory)
        DecodeWord(s, d.word);
    else
        DecodeOutsideMemory(s);
    if (d.executed)
        s.CD = cd;
    if (d.stored)
        s.ClassST = true;
    if (d.immediate >= 0)
        s.OperandText = detail::immediateText(static_cast<unsigned>(d.immediate));
    d = DeferredDecode{};
}

// The body of ExecuteInstruction. With a DeferredDecode, the decode results are left to
// Settle; without one, they are written as the instruction runs.
template <bool kDefer>
[[gnu::always_inline]] inline ExecOutcome ExecuteWith(TMachineState& s, DeferredDecode* d) {
    if (!IsMemoryAddress(s.ExecAddr))
        return ExecOutcome::OutsideMemory;

    const unsigned w = s.MP[s.ExecAddr] & 0xFFFu;
    const unsigned cd = w & 63u;
    s.CD = static_cast<std::uint16_t>(cd);
    if constexpr (kDefer)
        d->executed = true;

    s.EA = EffectiveAddress(s, static_cast<std::uint16_t>(w));

    const bool useX = (w >> 8) & 1u;
    std::uint16_t& r = useX ? s.X : s.A;

    auto branch = [&] {
        s.CP = s.EA;
        s.ExecAddr = static_cast<std::uint16_t>(s.EA - 1);
        if constexpr (kDefer) {
            d->pending = true;
            d->inMemory = IsMemoryAddress(s.CP);
            d->word = d->inMemory ? s.MP[s.CP] : 0;
            d->stored = d->executed = false;
            d->immediate = -1;
        } else {
            DecodeInstruction(s);
        }
    };

    switch (w >> 9) {
    case CodeOf(InstructionClass::ST):
        if constexpr (kDefer) {
            if (d->pending)
                d->stored = true;
            else
                s.ClassST = true;
        } else {
            s.ClassST = true;
        }
        if (s.EA == kTeclAddress) {
            s.TECL = r;
        } else if (s.EA == kPantAddress) {
            s.PANT = r;
            ScreenOutput(s);
            return ExecOutcome::ScreenWritten;
        } else if (IsMemoryAddress(s.EA)) {
            s.MP[s.EA] = r;
        }
        break;
    case CodeOf(InstructionClass::LD):
        if (s.EA == kTeclAddress)
            r = s.TECL;
        else if (s.EA == kPantAddress)
            r = s.PANT;
        else
            r = PeekWord(s, s.EA);
        break;
    case CodeOf(InstructionClass::ADD): // the I/O registers are not mapped here
        r = static_cast<std::uint16_t>(r + PeekWord(s, s.EA));
        s.Z = r == 0;
        break;
    case CodeOf(InstructionClass::BR):
        branch();
        break;
    case CodeOf(InstructionClass::BZ):
        if (s.Z == 1)
            branch();
        break;
    case CodeOf(InstructionClass::LDImm):
        r = static_cast<std::uint16_t>(cd);
        if constexpr (kDefer) {
            if (d->pending)
                d->immediate = static_cast<std::int8_t>(cd);
            else
                s.OperandText = detail::immediateText(cd);
        } else {
            s.OperandText = detail::immediateText(cd);
        }
        break;
    case CodeOf(InstructionClass::SUB):
        r = static_cast<std::uint16_t>(r - cd);
        s.Z = r == 0;
        break;
    default: // HALT, EI, DI by b3 b4
        switch ((w >> 7) & 3u) {
        case GroupBitsOf(InstructionClass::HALT):
            s.Halted = true;
            s.CP = static_cast<std::uint16_t>(s.CP - 1);
            break;
        case GroupBitsOf(InstructionClass::EI):
            s.Halted = false;
            s.EI = 1;
            break;
        default: // DI
            s.Halted = false;
            s.EI = 0;
            break;
        }
        break;
    }
    return ExecOutcome::Done;
}

} // namespace kv4
