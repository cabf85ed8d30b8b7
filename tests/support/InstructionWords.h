#pragma once

#include <cstdint>
#include <initializer_list>

#include "core/MachineState.h"

namespace kv4 {

// Instruction words for test programs, octal as the listing shows them (CO, register and
// mode, CD).
constexpr std::uint16_t StA(unsigned cd) {
    return static_cast<std::uint16_t>(00000 + cd);
}
constexpr std::uint16_t StAIndirect(unsigned cd) {
    return static_cast<std::uint16_t>(00100 + cd);
}
constexpr std::uint16_t StAIndexed(unsigned cd) {
    return static_cast<std::uint16_t>(00200 + cd);
}
constexpr std::uint16_t LdA(unsigned cd) {
    return static_cast<std::uint16_t>(01000 + cd);
}
constexpr std::uint16_t AddA(unsigned cd) {
    return static_cast<std::uint16_t>(02000 + cd);
}
constexpr std::uint16_t Br(unsigned cd) {
    return static_cast<std::uint16_t>(03000 + cd);
}
constexpr std::uint16_t BrIndirect(unsigned cd) {
    return static_cast<std::uint16_t>(03100 + cd);
}
constexpr std::uint16_t Bz(unsigned cd) {
    return static_cast<std::uint16_t>(04000 + cd);
}
constexpr std::uint16_t LdAImm(unsigned n) {
    return static_cast<std::uint16_t>(05000 + n);
}
constexpr std::uint16_t LdXImm(unsigned n) {
    return static_cast<std::uint16_t>(05400 + n);
}
constexpr std::uint16_t SubAImm(unsigned n) {
    return static_cast<std::uint16_t>(06000 + n);
}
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

} // namespace kv4
