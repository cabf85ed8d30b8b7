/*
 * Splits a 12-bit instruction word into mode, class, register and display texts. decodeWord does
 * this once for each possible word to fill a table, and DecodeWord copies an entry into the
 * machine state, so decoding during a run builds no text anew. DecodeInstruction chooses between
 * the word at CP and the empty result. Both paths clear the old flags first, because CurrentMode
 * and CurrentClass read the flags back and take the first one set.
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

// Indexed by the enum value, so the order must match AddressMode; kClassNames depends on
// InstructionClass in the same way.
constexpr const char* kModeNames[] = {"ModeDirect", "ModeIndirect", "ModeIndexed",
                                      "ModeIndirectIndexed"};
constexpr const char* kClassNames[] = {"ClassST",    "ClassLD",  "ClassADD",  "ClassBR", "ClassBZ",
                                       "ClassLDImm", "ClassSUB", "ClassHALT", "ClassEI", "ClassDI"};

// Example: 524 is 001000001100, so op is 2, the mode bits are 0 and cd is 12, giving "LD A," and
// "/12". With both mode bits set, 716 gives "(/12)(.X)".
DecodedWord decodeWord(std::uint16_t word) {
    const unsigned w = word & 0xFFFu;
    DecodedWord d{};
    d.ri.resize(12);
    // Bit 11 goes to position 0, so b0 is the most significant bit.
    for (int i = 0; i < 12; ++i)
        d.ri[static_cast<std::size_t>(i)] = ((w >> (11 - i)) & 1u) ? '1' : '0';

    const unsigned cd = w & 63u;
    const unsigned op = w >> 8; // b0 b1 b2 b3
    // Also the upper of the two mode bits; under op 14 it tells EI from HALT.
    const bool b4 = (w >> 7) & 1u;
    d.mode = ModeOf(word);
    d.cls = ClassOf(word);

    const std::string n = std::to_string(cd);
    // The mode is worked out for every word, even those that take no address; their operand is
    // replaced further down.
    switch (d.mode) {
    case AddressMode::Direct:
        d.operand = "/" + n;
        break;
    case AddressMode::Indirect:
        d.operand = "(/" + n + ")";
        break;
    case AddressMode::Indexed:
        d.operand = "/" + n + "(.X)";
        break;
    case AddressMode::IndirectIndexed:
        d.operand = "(/" + n + ")(.X)";
        break;
    }

    static constexpr const char* kMnemonics[16] = {
        "ST A,", "ST X,", "LD A,", "LD X,", "ADD A,", "ADD X,", "BR,",   "BR,",
        "BZ,",   "BZ,",   "LD A,", "LD X,", "SUB A,", "SUB X,", "HALT ", "DI"};
    d.mnemonic = kMnemonics[op];
    if (op == 14 && b4)
        d.mnemonic = "EI ";
    // Immediate words replace the address form but keep their mode, so 2565 shows "#5" and still
    // reports Direct.
    if (op >= 10 && op <= 13)
        d.operand = "#" + n;
    if (op >= 14)
        d.operand.clear();
    // False does not always mean X: branches, HALT, EI and DI name no register and also give
    // false.
    d.regIsA = (op <= 4 && op % 2 == 0) || op == 10 || op == 12;
    return d;
}

// Holds all 4096 words, so an index masked to 12 bits is always in range.
struct DecodeTable {
    DecodedWord words[4096];
    DecodeTable() {
        for (unsigned w = 0; w < 4096; ++w)
            words[w] = decodeWord(static_cast<std::uint16_t>(w));
    }
};

// Built on the first call and kept for the rest of the run; C++ guarantees a single initialisation
// even with several threads.
const DecodeTable& table() {
    static const DecodeTable t;
    return t;
}

// Resets flags only; both callers overwrite the texts and CD themselves.
void clearFlags(TDecodeInfo& d) {
    d.ModeDirect = d.ModeIndirect = d.ModeIndexed = d.ModeIndirectIndexed = false;
    d.ClassST = d.ClassLD = d.ClassADD = d.ClassBR = d.ClassBZ = false;
    d.ClassLDImm = d.ClassSUB = d.ClassHALT = d.ClassEI = d.ClassDI = false;
    d.RegIsA = false;
}

} // namespace

AddressMode ModeOf(std::uint16_t word) {
    return static_cast<AddressMode>((word >> 6) & 3u);
}

InstructionClass ClassOf(std::uint16_t word) {
    const unsigned op = (word >> 8) & 15u;
    // The top three bits name the class and the fourth mostly picks the register. Group 7 needs
    // more: op 15 is DI whatever follows, and op 14 depends on the next bit. The guard word 3700
    // has op 14 with that bit 0, hence HALT.
    switch (op >> 1) {
    case 0:
        return InstructionClass::ST;
    case 1:
        return InstructionClass::LD;
    case 2:
        return InstructionClass::ADD;
    case 3:
        return InstructionClass::BR;
    case 4:
        return InstructionClass::BZ;
    case 5:
        return InstructionClass::LDImm;
    case 6:
        return InstructionClass::SUB;
    default:
        if (op == 15)
            return InstructionClass::DI;
        return ((word >> 7) & 1u) ? InstructionClass::EI : InstructionClass::HALT;
    }
}

const char* ModeFlagName(AddressMode mode) {
    return kModeNames[static_cast<int>(mode)];
}
const char* ClassFlagName(InstructionClass cls) {
    return kClassNames[static_cast<int>(cls)];
}

bool CurrentMode(const TDecodeInfo& d, AddressMode& mode) {
    const bool flags[] = {d.ModeDirect, d.ModeIndirect, d.ModeIndexed, d.ModeIndirectIndexed};
    // When no flag is set, mode keeps the value the caller gave it.
    for (int i = 0; i < 4; ++i)
        if (flags[i]) {
            mode = static_cast<AddressMode>(i);
            return true;
        }
    return false;
}

bool CurrentClass(const TDecodeInfo& d, InstructionClass& cls) {
    const bool flags[] = {d.ClassST,    d.ClassLD,  d.ClassADD,  d.ClassBR, d.ClassBZ,
                          d.ClassLDImm, d.ClassSUB, d.ClassHALT, d.ClassEI, d.ClassDI};
    // The order decides when two flags are set: a store sets ClassST without clearing the decoded
    // class, and ST is then the one reported.
    for (int i = 0; i < 10; ++i)
        if (flags[i]) {
            cls = static_cast<InstructionClass>(i);
            return true;
        }
    return false;
}

void DecodeWord(TMachineState& s, std::uint16_t word) {
    clearFlags(s);
    // Bits above the twelfth are ignored, so a wider memory value decodes by its low 12 bits.
    const DecodedWord& d = table().words[word & 0xFFFu];
    switch (d.mode) {
    case AddressMode::Direct:
        s.ModeDirect = true;
        break;
    case AddressMode::Indirect:
        s.ModeIndirect = true;
        break;
    case AddressMode::Indexed:
        s.ModeIndexed = true;
        break;
    case AddressMode::IndirectIndexed:
        s.ModeIndirectIndexed = true;
        break;
    }
    switch (d.cls) {
    case InstructionClass::ST:
        s.ClassST = true;
        break;
    case InstructionClass::LD:
        s.ClassLD = true;
        break;
    case InstructionClass::ADD:
        s.ClassADD = true;
        break;
    case InstructionClass::BR:
        s.ClassBR = true;
        break;
    case InstructionClass::BZ:
        s.ClassBZ = true;
        break;
    case InstructionClass::LDImm:
        s.ClassLDImm = true;
        break;
    case InstructionClass::SUB:
        s.ClassSUB = true;
        break;
    case InstructionClass::HALT:
        s.ClassHALT = true;
        break;
    case InstructionClass::EI:
        s.ClassEI = true;
        break;
    case InstructionClass::DI:
        s.ClassDI = true;
        break;
    }
    s.RegIsA = d.regIsA;
    s.RIText = d.ri;
    s.MnemonicText = d.mnemonic;
    s.OperandText = d.operand;
    s.CD = word & 63u;
}

void DecodeOutsideMemory(TMachineState& s) {
    clearFlags(s);
    s.RIText.clear();
    s.MnemonicText.clear();
    s.OperandText.clear();
    s.CD = 0;
}

void DecodeInstruction(TMachineState& s) {
    // A branch can leave CP beyond the last memory word, so the test must come before MP is read.
    if (IsMemoryAddress(s.CP))
        DecodeWord(s, s.MP[s.CP]);
    else
        DecodeOutsideMemory(s);
}

} // namespace kv4
