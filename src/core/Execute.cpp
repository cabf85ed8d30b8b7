/*
 * Executes the one instruction at ExecAddr: splits the word into fields, works out the effective
 * address, then acts on registers, memory or the screen. CD and EA are set for every instruction,
 * even those that do not use the address. Apart from branches, ExecAddr is left on the word just
 * run.
 */
#include "core/Execute.h"

#include "core/Decode.h"
#include "core/Screen.h"

#include <string>

namespace kv4 {

namespace {

const std::string& immediateText(unsigned cd) {
    static const auto texts = [] {
        std::array<std::string, 64> t;
        for (unsigned i = 0; i < 64; ++i)
            t[i] = "#" + std::to_string(i);
        return t;
    }();
    return texts[cd];
}

void branchTo(TMachineState& s) {
    s.CP = s.EA;
    // One short of the target, so that the usual step to the next word lands on it; target 0 wraps
    // to 0xFFFF.
    s.ExecAddr = static_cast<std::uint16_t>(s.EA - 1);
    DecodeInstruction(s);
}

} // namespace

ExecOutcome ExecuteInstruction(TMachineState& s) {
    if (!IsMemoryAddress(s.ExecAddr))
        return ExecOutcome::OutsideMemory;

    // For example 0xA07 splits into operation 5, register A, mode 0 and cd 7, so A becomes 7 and
    // OperandText "#7".
    const unsigned w = s.MP[s.ExecAddr] & 0xFFFu;
    const unsigned cd = w & 63u;
    s.CD = static_cast<std::uint16_t>(cd);

    switch ((w >> 6) & 3u) {
    case 0: s.EA = static_cast<std::uint16_t>(cd); break;
    case 1: s.EA = s.MP[cd]; break;
    // The sum wraps at 16 bits: cd 5 with X 0xFFFF gives address 4.
    case 2: s.EA = static_cast<std::uint16_t>(cd + s.X); break;
    default: s.EA = static_cast<std::uint16_t>(s.MP[cd] + s.X); break;
    }

    const bool useX = (w >> 8) & 1u;
    std::uint16_t& r = useX ? s.X : s.A;

    switch (w >> 9) {
    case 0: // ST
        s.ClassST = true;
        if (s.EA == kTeclAddress) {
            s.TECL = r;
        } else if (s.EA == kPantAddress) {
            s.PANT = r;
            ScreenOutput(s);
            return ExecOutcome::ScreenWritten;
        } else if (IsMemoryAddress(s.EA)) {
            // A store to any other address is dropped without an error.
            s.MP[s.EA] = r;
        }
        break;
    case 1: // LD
        if (s.EA == kTeclAddress)
            r = s.TECL;
        else if (s.EA == kPantAddress)
            r = s.PANT;
        else
            r = PeekWord(s, s.EA);
        break;
    case 2: // ADD: the I/O registers are not mapped here
        r = static_cast<std::uint16_t>(r + PeekWord(s, s.EA));
        s.Z = r == 0;
        break;
    case 3: // BR
        branchTo(s);
        break;
    case 4: // BZ
        if (s.Z == 1)
            branchTo(s);
        break;
    case 5: // LD #n
        r = static_cast<std::uint16_t>(cd);
        s.OperandText = immediateText(cd);
        break;
    case 6: // SUB #n
        // Z is taken from the wrapped result: 3 - 5 leaves 0xFFFE and Z 0.
        r = static_cast<std::uint16_t>(r - cd);
        s.Z = r == 0;
        break;
    default: // HALT, EI, DI by b3 b4
        switch ((w >> 7) & 3u) {
        case 0:
            s.Halted = true;
            // Steps CP back by one, so it does not move past the HALT.
            s.CP = static_cast<std::uint16_t>(s.CP - 1);
            break;
        case 1:
            s.Halted = false;
            s.EI = 1;
            break;
        default:
            s.Halted = false;
            s.EI = 0;
            break;
        }
        break;
    }
    return ExecOutcome::Done;
}

} // namespace kv4
