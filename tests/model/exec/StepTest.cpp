/*
 * Clicks through programs with Stepper and compares CP, ExecAddr, the registers and the shown
 * instruction after each click. A normal click runs the word at ExecAddr, then fetches the next
 * one, so the instruction on show has not run yet. prepare leaves a fetch pending, which makes the
 * first click fetch only, while reset has word 0 fetched already. The second half feeds box texts
 * from a table to TakeRegisters and checks which registers change and which messages come back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CountingScreen.h"
#include "core/IntegerText.h"
#include "exec/RegisterEntry.h"
#include "exec/Step.h"
#include "support/InstructionWords.h"
#include "support/MachineTest.h"

namespace kv4 {
namespace {

class Step : public MachineTest {
protected:
    // The two texts are joined as they stand, so HALT, which has no operand, reads "HALT " with
    // its blank, and a word that was not fetched reads as "".
    std::string instruction() const { return s.MnemonicText + s.OperandText; }

    // Puts CP and ExecAddr on `at`, as a click that ended there leaves them.
    void standOn(std::uint16_t at) { s.CP = s.ExecAddr = at; }

    // GoogleTest builds a new fixture for each test, so no pending fetch carries over from one
    // test to the next.
    Stepper stepper;
};

TEST_F(Step, FirstClickAfterPrepareOnlyBringsInTheStartWord) {
    // The word at 0 and the one below the start would change A and X if they ran.
    place(0, {LdAImm(7)});
    // These words land at 4, 5 and 6, so the start address 5 points at LD A,#9.
    place(4, {LdXImm(3), LdAImm(9), SubAImm(1)});
    s.StartAddress = 5;

    // CP ends one below the start, 5 - 1 = 4, because the first click adds one before it fetches.
    stepper.prepare(s);
    EXPECT_EQ(s.CP, 4);
    EXPECT_EQ(instruction(), "LD X,#3");

    EXPECT_EQ(stepper.step(s), StepEnd::Fetched);
    EXPECT_EQ(s.CP, 5);
    EXPECT_EQ(s.ExecAddr, 5);
    EXPECT_EQ(instruction(), "LD A,#9");
    EXPECT_EQ(s.A, 0);
    EXPECT_EQ(s.X, 0);

    // The second click runs word 5 and already shows word 6, whose SUB has not touched A.
    EXPECT_EQ(stepper.step(s), StepEnd::Executed);
    EXPECT_EQ(s.A, 9);
    EXPECT_EQ(s.CP, 6);
    EXPECT_EQ(s.ExecAddr, 6);
    EXPECT_EQ(instruction(), "SUB A,#1");
}

TEST_F(Step, StartAtZeroRunsTheFirstWordOnce) {
    place(0, {SubAImm(1), kHalt});
    stepper.prepare(s);
    // One below 0 wraps in sixteen bits to 65535, and the first click's increment wraps it back to
    // 0.
    EXPECT_EQ(s.CP, 65535);
    EXPECT_EQ(instruction(), "") << "nothing outside main memory is read";

    EXPECT_EQ(stepper.step(s), StepEnd::Fetched);
    EXPECT_EQ(s.CP, 0);
    EXPECT_EQ(instruction(), "SUB A,#1");
    EXPECT_EQ(stepper.step(s), StepEnd::Executed);
    // 0 - 1 wraps to 65535. Had the word run twice, A would be 65534.
    EXPECT_EQ(s.A, 65535);
    EXPECT_EQ(stepper.step(s), StepEnd::Halted);
    EXPECT_EQ(s.A, 65535);
}

TEST_F(Step, HaltStaysOnTheHaltAndRepeats) {
    place(20, {kHalt});
    standOn(20);
    // The second click starts from what the first one left. If a HALT moved CP or ExecAddr on,
    // that click would read word 21 instead.
    for (int click = 0; click < 2; ++click) {
        EXPECT_EQ(stepper.step(s), StepEnd::Halted);
        EXPECT_EQ(s.CP, 20);
        EXPECT_EQ(s.ExecAddr, 20);
        // The halt is told by the return value alone; the flag is down again after the click.
        EXPECT_FALSE(s.Halted);
        EXPECT_EQ(instruction(), "HALT ");
    }
}

TEST_F(Step, BranchesLandOnTheTargetForTheNextClick) {
    place(10, {Br(30)});
    place(30, {LdAImm(4)});
    s.A = 1;
    s.X = 2;
    s.Z = 0;
    standOn(10);
    EXPECT_EQ(stepper.step(s), StepEnd::Executed);
    EXPECT_EQ(s.CP, 30);
    EXPECT_EQ(s.ExecAddr, 30);
    // This is the word at 30, LD A,#4, fetched by the click that ran the branch. A is still 1, so
    // it has not run.
    EXPECT_EQ(s.RIText, "101000000100");
    EXPECT_EQ(s.A, 1);
    EXPECT_EQ(s.X, 2);
    EXPECT_EQ(s.Z, 0);
    EXPECT_EQ(stepper.step(s), StepEnd::Executed);
    EXPECT_EQ(s.A, 4);

    // A BZ not taken goes on with the next word.
    place(40, {Bz(30), kHalt});
    standOn(40);
    stepper.step(s);
    EXPECT_EQ(s.CP, 41);
    EXPECT_EQ(instruction(), "HALT ");
}

TEST_F(Step, ChangedCpStillRunsTheOldExecAddrOnce) {
    // "&mod.reg." moves CP and leaves ExecAddr: the click runs the old word, then shows the
    // word after the new CP.
    place(10, {LdAImm(1)});
    place(20, {LdAImm(2), LdAImm(3)});
    standOn(10);
    s.CP = 20;
    stepper.step(s);
    // Word 10 ran, and the fetch took CP + 1 = 21, so LD A,#2 at 20 is neither run nor shown.
    EXPECT_EQ(s.A, 1);
    EXPECT_EQ(s.CP, 21);
    EXPECT_EQ(instruction(), "LD A,#3");
}

TEST_F(Step, NothingRunsOutsideMainMemory) {
    // The target comes from word 40, so the branch can leave main memory. The branch itself counts
    // as Executed; only the click after it is refused.
    place(10, {BrIndirect(40)});
    s.MP[40] = 5000;
    standOn(10);
    EXPECT_EQ(stepper.step(s), StepEnd::Executed);
    EXPECT_EQ(s.CP, 5000);
    EXPECT_EQ(s.RIText, "");

    const auto before = s.MP;
    for (int click = 0; click < 2; ++click) {
        EXPECT_EQ(stepper.step(s), StepEnd::OutsideMemory);
        EXPECT_EQ(s.CP, 5000);
        EXPECT_EQ(s.ExecAddr, 5000);
    }
    EXPECT_EQ(s.MP, before);

    // CP entered by hand back into memory: one more refusal, then the word there runs.
    place(12, {LdAImm(6)});
    // ExecAddr is still 5000, so the next click is refused, but it fetches the word at CP itself,
    // 12, and not the one after it as a normal click would.
    s.CP = 12;
    EXPECT_EQ(stepper.step(s), StepEnd::OutsideMemory);
    EXPECT_EQ(instruction(), "LD A,#6");
    EXPECT_EQ(stepper.step(s), StepEnd::Executed);
    EXPECT_EQ(s.A, 6);
}

TEST_F(Step, ResetExecutesNothingAndTheNextClickRunsWordZero) {
    place(0, {LdAImm(5), kHalt});
    place(8, {kHalt});
    // prepare with start 9 leaves CP on 8 with a fetch pending. reset must drop both and go to 0,
    // whatever the start address says.
    s.StartAddress = 9;
    s.A = s.X = s.TECL = s.PANT = 3;
    s.Z = s.EI = 1;
    stepper.prepare(s); // a pending fetch must not survive the reset

    stepper.reset(s);
    EXPECT_EQ(s.A, 0);
    EXPECT_EQ(s.X, 0);
    EXPECT_EQ(s.CP, 0);
    EXPECT_EQ(s.ExecAddr, 0);
    EXPECT_EQ(s.TECL, 0);
    EXPECT_EQ(s.PANT, 0);
    EXPECT_EQ(s.Z, 0);
    EXPECT_EQ(s.EI, 0);
    EXPECT_EQ(instruction(), "LD A,#5");

    // Executed, not Fetched: word 0 was brought in by the reset itself.
    EXPECT_EQ(stepper.step(s), StepEnd::Executed);
    EXPECT_EQ(s.A, 5);
    EXPECT_EQ(s.CP, 1);
}

TEST_F(Step, StoreToTheScreenTellsTheScreenAndTakesNoInterrupt) {
    // ST A,/1(.X) with X = 4094 reaches 4095; EI is set, yet a step never enters 4000.
    place(10, {kEi, StAIndexed(1), kHalt});
    s.A = 'H';
    s.X = 4094;
    s.TECL = 77;
    standOn(10);
    CountingScreen screen;
    stepper.step(s, &screen);
    EXPECT_EQ(s.EI, 1);
    stepper.step(s, &screen);
    // Two steps ran but only the second stored to the screen word, so one notification is
    // expected.
    EXPECT_EQ(screen.writes, 1);
    EXPECT_EQ(s.PANT, 'H');
    EXPECT_EQ(s.ScreenText, "H");
    EXPECT_EQ(s.CP, 12);
    EXPECT_EQ(s.TECL, 77);
}

// "&mod.reg." from the texts of the three boxes, with CP, A and X at 100, 200 and 300 before.
struct EntryCase {
    // The name also becomes part of the test name, so two names must still differ once their
    // blanks and signs have turned into underscores.
    const char* name;
    bool decimal;
    const char* cp;
    const char* a;
    const char* x;
    // Before the entry the registers hold 100, 200 and 300, so one of these values in its own
    // column means that the box was not taken.
    std::uint16_t wantCP, wantA, wantX;
    std::vector<std::string> messages;
};

// In decimal mode the message quotes the whole text, as with "x1"; in octal mode it quotes only
// the offending character, as 'a' for "1a".
std::string notANumber(const char* text) {
    return NotAnIntegerMessage(text);
}

// Objects in one source file are initialised from top to bottom, so these strings must stand above
// the table that copies them.
const std::string kDec = kDecimalRangeMessage;
const std::string kOct = kOctalRangeMessage;

// Decimal mode converts all three boxes before it stores anything, so one bad text changes
// nothing. Octal mode goes box by box through CP, A and X, so what came before a bad text stays
// taken. A value out of range skips only its own register. The highest CP is 4091 (octal 7773) and
// the highest A or X is 4095 (octal 7777). The digit 8 or 9 in octal is a range error, not a
// conversion error.
const EntryCase kEntryCases[] = {
    {"decimal taken", true, "12", "4095", "0", 12, 4095, 0, {}},
    {"decimal conversion forms", true, " 12", "$FF", "+3", 12, 255, 3, {}},
    {"decimal CP 4092 refused, A and X taken", true, "4092", "1", "2", 100, 1, 2, {kDec}},
    {"decimal all three refused in order",
     true,
     "-1",
     "4096",
     "70000",
     100,
     200,
     300,
     {kDec, kDec, kDec}},
    {"decimal shown 65535 is refused", true, "7", "65535", "8", 7, 200, 8, {kDec}},
    {"decimal non-number changes nothing", true, "5", "7", "x1", 100, 200, 300, {notANumber("x1")}},
    {"decimal A is read first", true, "c", "a", "b", 100, 200, 300, {notANumber("a")}},
    {"decimal CP is read last", true, "", "1", "2", 100, 200, 300, {notANumber("")}},
    {"octal 17 is 15", false, "0", "17", "0", 0, 15, 0, {}},
    {"octal 18 refused", false, "0", "18", "1", 0, 200, 1, {kOct}},
    {"octal highest CP", false, "7773", "7777", "0000", 4091, 4095, 0, {}},
    {"octal CP 7774 refused", false, "7774", "1", "2", 100, 1, 2, {kOct}},
    {"octal empty box is 0", false, "", "", "", 0, 0, 0, {}},
    {"octal six digits shown are read whole", false, "10", "177777", "1", 8, 200, 1, {kOct}},
    {"octal non-number keeps what was taken",
     false,
     "12",
     "1a",
     "3",
     10,
     200,
     300,
     {notANumber("a")}},
    {"octal conversion before range", false, "5", "8a", "3", 5, 200, 300, {notANumber("a")}},
    {"octal blank is no digit", false, " 7", "1", "1", 100, 200, 300, {notANumber(" ")}},
    {"octal range then conversion", false, "9", "-1", "1", 100, 200, 300, {kOct, notANumber("-")}},
};

class TakeRegistersTest : public testing::TestWithParam<EntryCase> {};

TEST_P(TakeRegistersTest, TakesWhatIsInRange) {
    const EntryCase& c = GetParam();
    TMachineState s;
    InitialiseMachine(s);
    s.CP = 100;
    s.A = 200;
    s.X = 300;
    // An entry must leave ExecAddr alone; the next click then still runs the old word.
    s.ExecAddr = 55;
    const auto messages = TakeRegisters(s, {c.cp, c.a, c.x}, c.decimal);
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(s.CP, c.wantCP);
    EXPECT_EQ(s.A, c.wantA);
    EXPECT_EQ(s.X, c.wantX);
    EXPECT_EQ(s.ExecAddr, 55);
}

INSTANTIATE_TEST_SUITE_P(Boxes, TakeRegistersTest, testing::ValuesIn(kEntryCases),
                         [](const testing::TestParamInfo<EntryCase>& info) {
                             // GoogleTest takes only letters, digits and underscores here, so
                             // "octal 17 is 15" becomes "octal_17_is_15".
                             std::string name = info.param.name;
                             // The cast matters because isalnum is undefined for a negative char.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

} // namespace
} // namespace kv4
