/*
 * Runs single instruction words and checks their effects on registers, memory, flags and the
 * addresses that steer execution. A test sets up operands in the shared state, the helper places
 * the word at 100 and executes it, and the state is then inspected. State carries over between the
 * runs of one test, which several of them rely on, for example to show that a load keeps the Z of
 * the subtraction before it.
 */
#include <gtest/gtest.h>

#include "core/Decode.h"
#include "core/Execute.h"
#include "support/MachineTest.h"

namespace kv4 {
namespace {

class Execute : public MachineTest {
protected:
    // Executes one word placed at address 100.
    ExecOutcome run(std::uint16_t word) {
        // Address 100 is overwritten on every call, so operands must lie elsewhere. CP is left
        // alone, which lets a test see whether the instruction moved it.
        s.MP[100] = word;
        s.ExecAddr = 100;
        return ExecuteInstruction(s);
    }
};

TEST_F(Execute, EffectiveAddressOfEachModeWraps) {
    // The four modes of /10 give 10, then the pointer 65530, then 10 + 10 = 20, then 65530 + 10 =
    // 65540, which wraps at 65536 to 4.
    s.MP[10] = 65530;
    s.X = 10;
    struct {
        std::uint16_t word;
        std::uint16_t ea;
    } cases[] = {{02012, 10}, {02112, 65530}, {02212, 20}, {02312, 4}};
    for (const auto& c : cases) {
        run(c.word);
        EXPECT_EQ(s.EA, c.ea) << std::oct << c.word;
    }
}

TEST_F(Execute, StoreAndLoadReachTheIoRegisters) {
    s.A = 321;
    s.X = 4030;
    EXPECT_EQ(run(00277), ExecOutcome::Done); // ST A,/63(.X) -> 4093
    EXPECT_EQ(s.TECL, 321);
    EXPECT_TRUE(s.ClassST);

    s.X = 65;
    s.MP[10] = 4095;
    EXPECT_EQ(run(00512), ExecOutcome::ScreenWritten); // ST X,(/10)
    EXPECT_EQ(s.PANT, 65);
    EXPECT_EQ(s.ScreenText, "A");

    // 63 + 4032 = 4095 reads back the 65 that the store above left in PANT; A is zeroed first so
    // that the load shows.
    s.A = 0;
    s.X = 4032;
    run(01277); // LD A,/63(.X) -> 4095
    EXPECT_EQ(s.A, 65);
}

TEST_F(Execute, NothingOutsideMainMemoryIsReadOrWritten) {
    const auto before = s.MP;
    s.A = 77;
    // These offsets make the stores land on 4092, 4094, 4096 and 65010, passing over the two
    // register addresses 4093 and 4095.
    for (std::uint16_t x : {4092 - 10, 4094 - 10, 4096 - 10, 65000}) {
        s.X = static_cast<std::uint16_t>(x);
        run(00212); // ST A,/10(.X)
        // The helper itself changed this word, so it is put back before the whole memory is
        // compared.
        s.MP[100] = before[100];
    }
    EXPECT_EQ(s.MP, before);

    for (std::uint16_t x : {4092 - 10, 4093 - 10, 4094 - 10, 4095 - 10, 5000}) {
        s.X = static_cast<std::uint16_t>(x);
        s.A = 9;
        run(02212); // ADD A,/10(.X): nothing stored there reads 0
        EXPECT_EQ(s.A, 9) << x;
        run(01212); // LD A,/10(.X)
        if (x + 10 != 4093 && x + 10 != 4095) {
            EXPECT_EQ(s.A, 0) << x;
        }
    }

    // Called directly because the helper would set ExecAddr back to 100.
    s.ExecAddr = 4092;
    EXPECT_EQ(ExecuteInstruction(s), ExecOutcome::OutsideMemory);
}

TEST_F(Execute, ZeroFlagOnlyFromAddAndSubOverSixteenBits) {
    s.A = 5;
    run(06005); // SUB A,#5
    EXPECT_EQ(s.A, 0);
    EXPECT_EQ(s.Z, 1);
    run(05007); // LD A,#7 keeps Z
    EXPECT_EQ(s.Z, 1);
    EXPECT_EQ(s.OperandText, "#7");

    s.X = 0;
    run(06401); // SUB X,#1
    EXPECT_EQ(s.X, 65535);
    EXPECT_EQ(s.Z, 0);

    s.MP[10] = 1;
    s.A = 65535;
    run(02012); // ADD A,/10
    EXPECT_EQ(s.A, 0);
    EXPECT_EQ(s.Z, 1);

    // 4095 + 1 = 4096 has twelve low zero bits but is not zero in sixteen, so Z must be cleared.
    s.MP[10] = 4095;
    s.A = 1;
    run(02012);
    EXPECT_EQ(s.A, 4096);
    EXPECT_EQ(s.Z, 0) << "the upper bits count";
}

TEST_F(Execute, BranchesLeaveExecAddrBelowTheTarget) {
    // The word at the target shows that a taken branch also decodes it: the texts afterwards are
    // those of address 30, not of the branch.
    s.MP[30] = 2565;
    run(03036); // BR /30
    EXPECT_EQ(s.CP, 30);
    EXPECT_EQ(s.ExecAddr, 29);
    EXPECT_EQ(s.MnemonicText + s.OperandText, "LD A,#5");

    s.Z = 0;
    s.CP = 100;
    run(04036); // BZ /30 not taken
    EXPECT_EQ(s.CP, 100);
    EXPECT_EQ(s.ExecAddr, 100);

    s.Z = 1;
    // A jump to 0 leaves ExecAddr at 0 - 1, which wraps to 65535.
    s.MP[63] = 0;
    run(03177); // BR (/63) to 0
    EXPECT_EQ(s.CP, 0);
    EXPECT_EQ(s.ExecAddr, 65535);
}

TEST_F(Execute, HaltEiAndDi) {
    // HALT steps CP back by one, and starting at 0 shows the wrap to 65535.
    s.CP = 0;
    run(3700);
    EXPECT_TRUE(s.Halted);
    EXPECT_EQ(s.CP, 65535);
    run(3712); // EI
    EXPECT_FALSE(s.Halted);
    EXPECT_EQ(s.EI, 1);
    s.Halted = true;
    run(3840); // DI
    EXPECT_FALSE(s.Halted);
    EXPECT_EQ(s.EI, 0);
}

TEST_F(Execute, UpperBitsAreIgnoredAndKept) {
    s.MP[100] = 0xF000 | 2565;
    s.ExecAddr = 100;
    ExecuteInstruction(s);
    EXPECT_EQ(s.A, 5);
    EXPECT_EQ(s.MP[100], 0xF000 | 2565);
}

TEST_F(Execute, IndirectStoreReadsItsAddressFirst) {
    s.MP[63] = 500;
    s.A = 1234;
    run(00177); // ST A,(/63)
    EXPECT_EQ(s.MP[500], 1234);
    EXPECT_EQ(s.MP[63], 500);
}

TEST_F(Execute, StoreMarksClassStWithoutClearingOtherFlags) {
    // Decoding the HALT at 4091 sets ClassHALT; the store executed next adds its own flag, so two
    // class flags are on at once.
    s.CP = 4091;
    DecodeInstruction(s);
    run(00012);
    EXPECT_TRUE(s.ClassST);
    EXPECT_TRUE(s.ClassHALT);
}

} // namespace
} // namespace kv4
