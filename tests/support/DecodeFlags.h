#pragma once

#include <string>

#include "core/InstructionSet.h"

namespace kv4 {

// The decode's flags as '0'/'1', in the instruction set's order: the four modes, the ten
// classes, then RegIsA.
inline std::string DecodeFlagBits(const TDecodeFlags& d) {
    std::string bits;
    for (const AddressModeSpec& spec : kAddressModeSet)
        bits += d.*spec.flag ? '1' : '0';
    for (const InstructionSpec& spec : kInstructionSet)
        bits += d.*spec.flag ? '1' : '0';
    bits += d.RegIsA ? '1' : '0';
    return bits;
}

// How many mode flags and how many class flags are set.
inline int ModeFlagsSet(const TDecodeFlags& d) {
    int n = 0;
    for (const AddressModeSpec& spec : kAddressModeSet)
        n += d.*spec.flag;
    return n;
}
inline int ClassFlagsSet(const TDecodeFlags& d) {
    int n = 0;
    for (const InstructionSpec& spec : kInstructionSet)
        n += d.*spec.flag;
    return n;
}

} // namespace kv4
