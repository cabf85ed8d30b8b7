#pragma once

#include <array>
#include <cstdint>

#include "core/MachineState.h"

namespace kv4 {

// The instruction set as data: decoding, execution, the assembler and the datapath sequencer all
// read it. A word is b0..b11 from the left: b0-b2 the operation code, b3 the register (X when
// 1), b4 b5 the addressing mode, b6-b11 CD. Operation code 7 is HALT, EI or DI by b3 and b4.

// Mode and class of a word, as indices into the flag lists (direct..indirect-indexed; ST..DI).
enum class AddressMode : std::uint8_t { Direct, Indirect, Indexed, IndirectIndexed };
enum class InstructionClass : std::uint8_t { ST, LD, ADD, BR, BZ, LDImm, SUB, HALT, EI, DI };

inline constexpr int kAddressModes = 4;
inline constexpr int kInstructionClasses = 10;

// What an instruction takes after its mnemonic in source.
enum class OperandRule : std::uint8_t {
    RegisterAddress,            // ST A,/n   ADD X,(/n)(.X)
    RegisterAddressOrImmediate, // LD A,/n   LD A,#n (the class LDImm)
    RegisterImmediate,          // SUB A,#n
    Address,                    // BR /n     BZ /n
    None,                       // HALT   EI   DI
};

// How the decode writes the operand: CD as an address in the word's mode, "#" and CD, nothing.
enum class OperandForm : std::uint8_t { Address, Immediate, None };

struct InstructionSpec {
    InstructionClass cls;
    const char* flagName;     // the decode result's flag, "ClassST"
    bool TDecodeFlags::*flag; // that flag
    const char* mnemonic;     // in source, "ST"; LDImm shares "LD" with LD
    const char* tag;          // the listing's tag of its words, four characters
    std::uint8_t code;        // b0-b2
    std::uint8_t groupBits;   // for operation code 7: the b3 b4 (as a number) that select it,
    std::uint8_t groupMask;   // among those set in the mask; 0 for the other codes
    OperandRule operands;     // the assembler's rule; LDImm is read through LD's
    OperandForm form;         // the decode's operand text
    const char* decodedA;     // the decode's mnemonic text with b3 0: "ST A,"
    const char* decodedX;     // ... with b3 1: "ST X,"
    bool namesRegister;       // b3 picks A or X
};

inline constexpr std::array<InstructionSpec, kInstructionClasses> kInstructionSet = {{
    {InstructionClass::ST, "ClassST", &TDecodeFlags::ClassST, "ST", "ST  ", 0, 0, 0,
     OperandRule::RegisterAddress, OperandForm::Address, "ST A,", "ST X,", true},
    {InstructionClass::LD, "ClassLD", &TDecodeFlags::ClassLD, "LD", "LD  ", 1, 0, 0,
     OperandRule::RegisterAddressOrImmediate, OperandForm::Address, "LD A,", "LD X,", true},
    {InstructionClass::ADD, "ClassADD", &TDecodeFlags::ClassADD, "ADD", "ADD ", 2, 0, 0,
     OperandRule::RegisterAddress, OperandForm::Address, "ADD A,", "ADD X,", true},
    {InstructionClass::BR, "ClassBR", &TDecodeFlags::ClassBR, "BR", "BR  ", 3, 0, 0,
     OperandRule::Address, OperandForm::Address, "BR,", "BR,", false},
    {InstructionClass::BZ, "ClassBZ", &TDecodeFlags::ClassBZ, "BZ", "BZ  ", 4, 0, 0,
     OperandRule::Address, OperandForm::Address, "BZ,", "BZ,", false},
    {InstructionClass::LDImm, "ClassLDImm", &TDecodeFlags::ClassLDImm, "LD", "LD  ", 5, 0, 0,
     OperandRule::RegisterAddressOrImmediate, OperandForm::Immediate, "LD A,", "LD X,", true},
    {InstructionClass::SUB, "ClassSUB", &TDecodeFlags::ClassSUB, "SUB", "SUB ", 6, 0, 0,
     OperandRule::RegisterImmediate, OperandForm::Immediate, "SUB A,", "SUB X,", true},
    {InstructionClass::HALT, "ClassHALT", &TDecodeFlags::ClassHALT, "HALT", "HALT", 7, 0, 3,
     OperandRule::None, OperandForm::None, "HALT ", "HALT ", false},
    {InstructionClass::EI, "ClassEI", &TDecodeFlags::ClassEI, "EI", "EI  ", 7, 1, 3,
     OperandRule::None, OperandForm::None, "EI ", "EI ", false},
    // DI is b3 1, whatever b4 says.
    {InstructionClass::DI, "ClassDI", &TDecodeFlags::ClassDI, "DI", "DI  ", 7, 2, 2,
     OperandRule::None, OperandForm::None, "DI", "DI", false},
}};

// How CD is written after the mnemonic text in each mode, around its decimal value.
struct AddressModeSpec {
    AddressMode mode;
    const char* flagName; // "ModeDirect"
    bool TDecodeFlags::*flag;
    const char* before; // "(/"
    const char* after;  // ")(.X)"
};

inline constexpr std::array<AddressModeSpec, kAddressModes> kAddressModeSet = {{
    {AddressMode::Direct, "ModeDirect", &TDecodeFlags::ModeDirect, "/", ""},
    {AddressMode::Indirect, "ModeIndirect", &TDecodeFlags::ModeIndirect, "(/", ")"},
    {AddressMode::Indexed, "ModeIndexed", &TDecodeFlags::ModeIndexed, "/", "(.X)"},
    {AddressMode::IndirectIndexed, "ModeIndirectIndexed", &TDecodeFlags::ModeIndirectIndexed, "(/",
     ")(.X)"},
}};

// SpecOf looks rows up by their enumerator.
inline constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < kInstructionSet.size(); ++i)
        if (static_cast<std::size_t>(kInstructionSet[i].cls) != i)
            return false;
    for (std::size_t i = 0; i < kAddressModeSet.size(); ++i)
        if (static_cast<std::size_t>(kAddressModeSet[i].mode) != i)
            return false;
    return true;
}
static_assert(InEnumOrder());

// The decode's flags are the rows' flags, each in one row, and RegIsA, nothing else: a flag
// added to TDecodeFlags needs its row here.
inline constexpr bool EveryFlagInOneRow() {
    for (std::size_t i = 0; i < kInstructionSet.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (kInstructionSet[i].flag == kInstructionSet[j].flag)
                return false;
    for (std::size_t i = 0; i < kAddressModeSet.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (kAddressModeSet[i].flag == kAddressModeSet[j].flag)
                return false;
    return true;
}
static_assert(EveryFlagInOneRow());
static_assert(sizeof(TDecodeFlags) == kAddressModes + kInstructionClasses + sizeof(bool));

// Each operation code, with each b3 b4, names exactly one class.
inline constexpr bool EveryWordHasOneClass() {
    for (unsigned code = 0; code < 8; ++code)
        for (unsigned b3b4 = 0; b3b4 < 4; ++b3b4) {
            int rows = 0;
            for (const InstructionSpec& spec : kInstructionSet)
                rows += spec.code == code && (b3b4 & spec.groupMask) == spec.groupBits;
            if (rows != 1)
                return false;
        }
    return true;
}
static_assert(EveryWordHasOneClass());

inline constexpr const InstructionSpec& SpecOf(InstructionClass cls) {
    return kInstructionSet[static_cast<std::size_t>(cls)];
}
inline constexpr const AddressModeSpec& SpecOf(AddressMode mode) {
    return kAddressModeSet[static_cast<std::size_t>(mode)];
}

// The operation code of a class (b0-b2), and for code 7 the b3 b4 value that selects it.
inline constexpr unsigned CodeOf(InstructionClass cls) {
    return SpecOf(cls).code;
}
inline constexpr unsigned GroupBitsOf(InstructionClass cls) {
    return SpecOf(cls).groupBits;
}

inline constexpr AddressMode ModeOf(std::uint16_t word) {
    return static_cast<AddressMode>((word >> 6) & 3u);
}

// A word's operation code (b0-b2), and whether it names X (b3).
inline constexpr unsigned OperationCodeOf(std::uint16_t word) {
    return (word >> 9) & 7u;
}
inline constexpr bool NamesX(std::uint16_t word) {
    return (word >> 8) & 1u;
}

// Whether a word is a store (ST A or ST X, in any mode): what a write watch looks for.
inline constexpr bool IsStore(std::uint16_t word) {
    return ((word >> 9) & 7u) == CodeOf(InstructionClass::ST);
}

// The address a word reaches in its mode, from CD, the pointer word MP[CD] and X, kept to 16 bits
// as the machine keeps EA. CD is below 64, so the pointer word is always in main memory.
inline constexpr std::uint16_t EffectiveAddress(const TMachineState& s, std::uint16_t word) {
    const unsigned cd = word & 63u;
    switch (ModeOf(word)) {
    case AddressMode::Direct:
        return static_cast<std::uint16_t>(cd);
    case AddressMode::Indirect:
        return s.MP[cd];
    case AddressMode::Indexed:
        return static_cast<std::uint16_t>(cd + s.X);
    case AddressMode::IndirectIndexed:
        break;
    }
    return static_cast<std::uint16_t>(s.MP[cd] + s.X);
}

inline constexpr InstructionClass ClassOf(std::uint16_t word) {
    const unsigned code = (word >> 9) & 7u;
    const unsigned b3b4 = (word >> 7) & 3u;
    for (const InstructionSpec& spec : kInstructionSet)
        if (spec.code == code && (b3b4 & spec.groupMask) == spec.groupBits)
            return spec.cls;
    return InstructionClass::HALT; // not reached: every code and b3 b4 has its row
}

} // namespace kv4
