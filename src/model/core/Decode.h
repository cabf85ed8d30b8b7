#pragma once

#include "core/InstructionSet.h"
#include "core/MachineState.h"

namespace kv4 {

// Decodes the word at CP into the decode results and CD. A CP outside main memory leaves
// empty texts, no mode or class flag and CD 0.
void DecodeInstruction(TMachineState& s);

// The two halves of DecodeInstruction: the decode results of a given word, and those of an
// address outside main memory.
void DecodeWord(TMachineState& s, std::uint16_t word);
void DecodeOutsideMemory(TMachineState& s);

// The flag names as the decode results spell them ("ModeDirect", "ClassLDImm", ...).
const char* ModeFlagName(AddressMode mode);
const char* ClassFlagName(InstructionClass cls);

// Mode and class that the current decode results name; false when no flag is set.
bool CurrentMode(const TDecodeFlags& d, AddressMode& mode);
bool CurrentClass(const TDecodeFlags& d, InstructionClass& cls);

} // namespace kv4
