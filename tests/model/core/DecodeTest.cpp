/*
 * Checks how a 12-bit instruction word becomes texts, a register choice and flags in the machine
 * state. Each table row is placed in memory at 7, CP is pointed at it, and the results of
 * DecodeInstruction are read back from the same state. The tests after the table cover a CP past
 * the end of memory, the words found in memory after start-up, and the spelling of the flag names.
 */
#include <gtest/gtest.h>

#include "core/Decode.h"
#include "support/DecodeFlags.h"

namespace kv4 {
namespace {

// The mode is expected even where the operand does not use it: octal 05503 reads "LD X,#3", yet
// its mode bits 01 still give Indirect. regIsA is false for X and also for words that name no
// register, such as HALT 3700 (octal 7164), whose register bit is 0.
struct DecodeCase {
    std::uint16_t word;
    const char* ri;
    const char* mnemonic;
    const char* operand;
    AddressMode mode;
    InstructionClass cls;
    bool regIsA;
};

class DecodeTable : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTable, DecodesWordAtCP) {
    const DecodeCase& c = GetParam();
    TMachineState s;
    InitialiseMachine(s);
    s.CP = 7;
    s.MP[7] = c.word;
    DecodeInstruction(s);
    EXPECT_EQ(s.RIText, c.ri);
    EXPECT_EQ(s.MnemonicText, c.mnemonic);
    EXPECT_EQ(s.OperandText, c.operand);
    EXPECT_EQ(s.RegIsA, c.regIsA);
    // CD is the low six bits: 3391 is octal 6477, and octal 77 is 63.
    EXPECT_EQ(s.CD, c.word & 63);

    AddressMode mode;
    InstructionClass cls;
    // Both variables are uninitialised until these calls succeed, so a failure has to end the test
    // before they are compared.
    ASSERT_TRUE(CurrentMode(s, mode));
    ASSERT_TRUE(CurrentClass(s, cls));
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(cls, c.cls);
    // Reading the current mode or class could hide a second flag left on, so the flags are counted
    // as well.
    const int modes = ModeFlagsSet(s);
    const int classes = ClassFlagsSet(s);
    EXPECT_EQ(modes, 1);
    EXPECT_EQ(classes, 1);
    EXPECT_EQ(s.MP[7], c.word) << "decoding changes nothing in memory";
}

using M = AddressMode;
using C = InstructionClass;

INSTANTIATE_TEST_SUITE_P(
    Words, DecodeTable,
    testing::Values(
        DecodeCase{0, "000000000000", "ST A,", "/0", M::Direct, C::ST, true},
        DecodeCase{2565, "101000000101", "LD A,", "#5", M::Direct, C::LDImm, true},
        DecodeCase{3391, "110100111111", "SUB X,", "#63", M::Direct, C::SUB, false},
        DecodeCase{3700, "111001110100", "HALT ", "", M::Indirect, C::HALT, false},
        DecodeCase{3712, "111010000000", "EI ", "", M::Indexed, C::EI, false},
        DecodeCase{3840, "111100000000", "DI", "", M::Direct, C::DI, false},
        DecodeCase{1663, "011001111111", "BR,", "(/63)", M::Indirect, C::BR, false},
        DecodeCase{1599, "011000111111", "BR,", "/63", M::Direct, C::BR, false},
        DecodeCase{65535, "111111111111", "DI", "", M::IndirectIndexed, C::DI, false},
        DecodeCase{0x400C, "000000001100", "ST A,", "/12", M::Direct, C::ST, true},
        DecodeCase{012, "000000001010", "ST A,", "/10", M::Direct, C::ST, true},
        DecodeCase{01112, "001001001010", "LD A,", "(/10)", M::Indirect, C::LD, true},
        DecodeCase{01712, "001111001010", "LD X,", "(/10)(.X)", M::IndirectIndexed, C::LD, false},
        DecodeCase{02212, "010010001010", "ADD A,", "/10(.X)", M::Indexed, C::ADD, true},
        DecodeCase{02412, "010100001010", "ADD X,", "/10", M::Direct, C::ADD, false},
        DecodeCase{04117, "100001001111", "BZ,", "(/15)", M::Indirect, C::BZ, false},
        DecodeCase{05503, "101101000011", "LD X,", "#3", M::Indirect, C::LDImm, false},
        DecodeCase{06001, "110000000001", "SUB A,", "#1", M::Direct, C::SUB, true},
        DecodeCase{00577, "000101111111", "ST X,", "(/63)", M::Indirect, C::ST, false}));

TEST(Decode, OutsideMemoryGivesEmptyTextsAndNoFlag) {
    TMachineState s;
    InitialiseMachine(s);
    for (std::uint16_t cp : {std::uint16_t{4092}, std::uint16_t{4095}, std::uint16_t{65535}}) {
        // Decoding a valid address first leaves texts and flags behind, so the checks below fail
        // if decoding outside memory does not clear them.
        s.CP = 5;
        DecodeInstruction(s);
        s.CP = cp;
        DecodeInstruction(s);
        AddressMode mode;
        InstructionClass cls;
        EXPECT_FALSE(CurrentMode(s, mode)) << cp;
        EXPECT_FALSE(CurrentClass(s, cls)) << cp;
        EXPECT_FALSE(s.RegIsA);
        EXPECT_EQ(s.RIText, "");
        EXPECT_EQ(s.MnemonicText, "");
        EXPECT_EQ(s.OperandText, "");
    }
}

TEST(Decode, StartUpMemoryReadsStoresAndTheHaltGuard) {
    TMachineState s;
    InitialiseMachine(s);
    // 4091 is the last memory address and holds a HALT after start-up; 4090 below it holds 0,
    // which decodes as a store to address 0.
    s.CP = 4091;
    DecodeInstruction(s);
    EXPECT_EQ(s.MnemonicText + s.OperandText, "HALT ");
    s.CP = 4090;
    DecodeInstruction(s);
    EXPECT_EQ(s.MnemonicText + s.OperandText, "ST A,/0");
}

TEST(Decode, FlagNamesAsTheDecodeResultsSpellThem) {
    EXPECT_STREQ(ModeFlagName(ModeOf(01312)), "ModeIndirectIndexed");
    EXPECT_STREQ(ClassFlagName(ClassOf(2565)), "ClassLDImm");
    EXPECT_STREQ(ClassFlagName(ClassOf(3712)), "ClassEI");
}

} // namespace
} // namespace kv4
