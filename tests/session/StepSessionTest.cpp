/*
 * Runs one real step of an assembled program and compares the register panel's texts in both
 * bases; a table separately pins which step ends have a status text.
 */
#include <gtest/gtest.h>

#include "exec/RegisterEntry.h"
#include "exec/RunTexts.h"
#include "session/SessionProgram.h"
#include "session/StepSession.h"

namespace kv4 {
namespace {

TEST(StepSession, EachStepEndShowsItsStatusOrLeavesIt) {
    const struct {
        StepEnd end;
        const char* status;
    } cases[] = {
        {StepEnd::Executed, nullptr},
        {StepEnd::Fetched, nullptr},
        {StepEnd::Halted, kProcessHalted},
        {StepEnd::OutsideMemory, kOutsideMemory},
    };
    for (const auto& c : cases) {
        const char* status = StepStatus(c.end);
        // Catches null on one side only; the texts are compared just when both exist.
        EXPECT_EQ(status == nullptr, c.status == nullptr);
        if (status && c.status)
            EXPECT_STREQ(status, c.status);
    }
}

TEST(StepSession, ThePanelShowsCpAAndXInTheChosenBaseAndTheRestInDecimal) {
    SessionState st;
    ASSERT_TRUE(st.assemble(kCountdown).succeeded());
    st.debugger.begin(st.s, 10);
    st.debugger.step(st.s); // LD A,#3
    // Set by hand, as LD A leaves X alone; 9 can't be written as one octal digit.
    st.s.X = 9;
    const RegisterPanelTexts dec = PanelTexts(st.s, true);
    EXPECT_EQ(dec.A, "3");
    EXPECT_EQ(dec.X, "9");
    EXPECT_EQ(dec.Z, "0");
    EXPECT_EQ(dec.instruction, st.s.MnemonicText + st.s.OperandText);
    EXPECT_EQ(dec.RI, st.s.RIText);
    const RegisterPanelTexts oct = PanelTexts(st.s, false);
    EXPECT_EQ(oct.X, RegisterText(9, false));
    // CP is past 7 here, so its digits differ between the bases.
    EXPECT_NE(oct.CP, dec.CP);
    EXPECT_EQ(oct.TECL, dec.TECL);
}

} // namespace
} // namespace kv4
