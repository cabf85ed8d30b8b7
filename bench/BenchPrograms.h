#pragma once

#include "core/MachineState.h"
#include "core/Screen.h"
#include "support/InstructionWords.h"

// The three programs the run benchmarks measure, each about 10^6 instructions or more.
namespace kv4::bench {

// The countdown from 65535: LD A,/0; SUB A,#1; ST A,/0; BZ /15; BR /10; HALT.
inline void Countdown(TMachineState& s) {
    placeWords(s, 10, {LdA(0), SubAImm(1), StA(0), Bz(15), Br(10), kHalt});
    s.MP[0] = 65535;
}

// The countdown with a screen store every six instructions, through a pointer to the screen.
inline void PrintLoop(TMachineState& s) {
    s.MP[50] = kPantAddress;
    placeWords(s, 10, {LdA(0), SubAImm(1), StA(0), StAIndirect(50), Bz(16), Br(10), kHalt});
    s.MP[0] = 65535;
    ScreenReset(s);
}

// 200 copies of 1000 words from 100 to 2000 with X counting down: SUB X,#1;
// LD A,(/50)(.X); ST A,(/51)(.X); BZ; BR.
inline void CopyLoop(TMachineState& s) {
    constexpr std::uint16_t kLdX = 01400, kSubX = 06400, kLdAIx = 01300, kStAIx = 00300;
    s.MP[50] = 100;
    s.MP[51] = 2000;
    s.MP[53] = 1000;
    s.MP[1] = 200;
    placeWords(s, 10,
               {kLdX + 53, kSubX + 1, kLdAIx + 50, kStAIx + 51, Bz(16), Br(11), LdA(1), SubAImm(1),
                StA(1), Bz(21), Br(10), kHalt});
}

} // namespace kv4::bench
