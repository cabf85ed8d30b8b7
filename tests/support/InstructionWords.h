#pragma once

#include <cstdint>
#include <initializer_list>

#include "core/MachineState.h"

namespace kv4 {

// Instruction words for test programs, octal as the listing shows them (CO, register and
// mode, CD): StA(5) is the word of ST A,/5.
struct WordBuilder {
    std::uint16_t base;
    constexpr std::uint16_t operator()(unsigned cd) const {
        return static_cast<std::uint16_t>(base + cd);
    }
};
inline constexpr WordBuilder StA{00000};
inline constexpr WordBuilder StAIndirect{00100};
inline constexpr WordBuilder StAIndexed{00200};
inline constexpr WordBuilder StAIndirectIndexed{00300};
inline constexpr WordBuilder StX{00400};
inline constexpr WordBuilder LdA{01000};
inline constexpr WordBuilder LdAIndirect{01100};
inline constexpr WordBuilder LdAIndexed{01200};
inline constexpr WordBuilder LdAIndirectIndexed{01300};
inline constexpr WordBuilder LdX{01400};
inline constexpr WordBuilder AddA{02000};
inline constexpr WordBuilder AddXIndirect{02500};
inline constexpr WordBuilder Br{03000};
inline constexpr WordBuilder BrIndirect{03100};
inline constexpr WordBuilder Bz{04000};
inline constexpr WordBuilder LdAImm{05000};
inline constexpr WordBuilder LdXImm{05400};
inline constexpr WordBuilder SubAImm{06000};
inline constexpr WordBuilder SubXImm{06400};
constexpr std::uint16_t kHalt = kHaltWord; // the model's own HALT
constexpr std::uint16_t kEi = 07200;
constexpr std::uint16_t kDi = 07400;

// Stores `words` from `at` on; a word past the end of main memory throws rather than landing
// outside it.
inline void placeWords(TMachineState& s, std::uint16_t at,
                       std::initializer_list<std::uint16_t> words) {
    for (std::uint16_t word : words)
        s.MP.at(at++) = word;
}

// From 10: LD A,/0; SUB A,#1; ST A,/0; BZ /15; BR /10; HALT, counting MP[0] down from `count`.
inline void placeCountdown(TMachineState& s, std::uint16_t count) {
    s.MP[0] = count;
    placeWords(s, 10, {LdA(0), SubAImm(1), StA(0), Bz(15), Br(10), kHalt});
}

} // namespace kv4
