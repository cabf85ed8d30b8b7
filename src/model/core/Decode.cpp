/*
 * Decodes words into flags and texts for display. The low 12 bits of a word settle its whole
 * decode, so a table of 4096 entries is built on first use and later decodes just copy an entry
 * into the machine state. The instruction set rows supply the flags and texts, and the same rows
 * serve to read the current mode and class back.
 */
#include "core/Decode.h"

#include <string>

namespace kv4 {

namespace {

struct DecodedWord {
    AddressMode mode;
    InstructionClass cls;
    bool regIsA;
    std::string ri;
    std::string mnemonic;
    std::string operand;
};

// Word 0x2C5 is 001 0 11 000101: code 1, register A, mode 3, CD 5, which gives "LD A," and
// "(/5)(.X)".
DecodedWord decodeWord(std::uint16_t word) {
    const unsigned w = word & 0xFFFu;
    DecodedWord d{};
    d.ri.resize(12);
    for (int i = 0; i < 12; ++i)
        d.ri[static_cast<std::size_t>(i)] = ((w >> (11 - i)) & 1u) ? '1' : '0';

    const std::string cd = std::to_string(w & 63u);
    const bool b3 = (w >> 8) & 1u;
    // The mode is taken from every word, even where the operand text does not use it, as in HALT.
    d.mode = ModeOf(word);
    d.cls = ClassOf(word);
    const InstructionSpec& spec = SpecOf(d.cls);
    d.mnemonic = b3 ? spec.decodedX : spec.decodedA;
    d.regIsA = spec.namesRegister && !b3;
    switch (spec.form) {
    case OperandForm::Address:
        d.operand = SpecOf(d.mode).before + cd + SpecOf(d.mode).after;
        break;
    case OperandForm::Immediate:
        d.operand = "#" + cd;
        break;
    case OperandForm::None:
        break;
    }
    return d;
}

struct DecodeTable {
    DecodedWord words[4096];
    DecodeTable() {
        for (unsigned w = 0; w < 4096; ++w)
            words[w] = decodeWord(static_cast<std::uint16_t>(w));
    }
};

const DecodeTable& table() {
    static const DecodeTable t;
    return t;
}

} // namespace

const char* ModeFlagName(AddressMode mode) {
    return SpecOf(mode).flagName;
}
const char* ClassFlagName(InstructionClass cls) {
    return SpecOf(cls).flagName;
}

bool CurrentMode(const TDecodeFlags& d, AddressMode& mode) {
    for (const AddressModeSpec& spec : kAddressModeSet)
        if (d.*spec.flag) {
            mode = spec.mode;
            return true;
        }
    return false;
}

// A store sets ClassST without clearing the other flags; ST's row comes first, so ST is the answer
// then. When no flag is set, cls is left untouched.
bool CurrentClass(const TDecodeFlags& d, InstructionClass& cls) {
    for (const InstructionSpec& spec : kInstructionSet)
        if (d.*spec.flag) {
            cls = spec.cls;
            return true;
        }
    return false;
}

void DecodeWord(TMachineState& s, std::uint16_t word) {
    const DecodedWord& d = table().words[word & 0xFFFu];
    // Resets only the flags part of the state, and must come first: the lines below set just one
    // mode and one class flag.
    static_cast<TDecodeFlags&>(s) = TDecodeFlags{};
    s.*SpecOf(d.mode).flag = true;
    s.*SpecOf(d.cls).flag = true;
    s.RegIsA = d.regIsA;
    s.RIText = d.ri;
    s.MnemonicText = d.mnemonic;
    s.OperandText = d.operand;
    s.CD = word & 63u;
}

void DecodeOutsideMemory(TMachineState& s) {
    static_cast<TDecodeFlags&>(s) = TDecodeFlags{};
    s.RIText.clear();
    s.MnemonicText.clear();
    s.OperandText.clear();
    s.CD = 0;
}

void DecodeInstruction(TMachineState& s) {
    // A branch copies any 16-bit effective address into CP, so it must be checked before it
    // indexes MP.
    if (IsMemoryAddress(s.CP))
        DecodeWord(s, s.MP[s.CP]);
    else
        DecodeOutsideMemory(s);
}

} // namespace kv4
