#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "session/RunSession.h"
#include "session/SessionProgram.h"

namespace kv4 {
namespace {

std::string ExampleText(const char* name) {
    std::ifstream in(std::string(KV4_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    return DecodeSourceBytes(bytes);
}

struct Ending {
    RunResult result;
    std::string screen;
    std::size_t keysLeft;
};

// One long run, as "entrar" takes it.
Ending WholeRun(const std::string& source, std::uint16_t start, const std::string& keys,
                void (*mark)(Debugger&) = nullptr) {
    SessionState st;
    EXPECT_TRUE(st.assemble(source).succeeded());
    if (mark)
        mark(st.debugger);
    Console console;
    for (char k : keys)
        console.typeKey(static_cast<std::uint8_t>(k));
    RunOptions options;
    options.marks = &st.debugger.marks;
    const RunResult r = RunToEnd(st.s, console, start, options);
    return {r, st.s.ScreenText, console.waitingKeys()};
}

// The same run in slices of `size` instructions, the keys typed one a slice.
Ending SlicedRunOf(const std::string& source, std::uint16_t start, const std::string& keys,
                   std::uint32_t size, void (*mark)(Debugger&) = nullptr) {
    SessionState st;
    EXPECT_TRUE(st.assemble(source).succeeded());
    if (mark)
        mark(st.debugger);
    Console console;
    SlicedRun run(st.s, st.debugger);
    run.start(start);
    std::size_t typed = 0;
    for (int slices = 0; slices < 100000; ++slices) {
        if (typed < keys.size())
            console.typeKey(static_cast<std::uint8_t>(keys[typed++]));
        if (const auto r = run.slice(console, size)) {
            EXPECT_FALSE(run.running());
            return {*r, st.s.ScreenText, console.waitingKeys()};
        }
    }
    ADD_FAILURE() << "the sliced run never ended";
    return {};
}

void ExpectSame(const Ending& sliced, const Ending& whole, std::uint32_t size) {
    SCOPED_TRACE("slices of " + std::to_string(size));
    EXPECT_EQ(sliced.result.end, whole.result.end);
    EXPECT_EQ(sliced.result.status, whole.result.status);
    EXPECT_EQ(sliced.result.steps, whole.result.steps);
    EXPECT_EQ(sliced.result.A, whole.result.A);
    EXPECT_EQ(sliced.result.X, whole.result.X);
    EXPECT_EQ(sliced.result.CP, whole.result.CP);
    EXPECT_EQ(sliced.result.Z, whole.result.Z);
    EXPECT_EQ(sliced.result.EI, whole.result.EI);
    EXPECT_EQ(sliced.result.TECL, whole.result.TECL);
    EXPECT_EQ(sliced.result.PANT, whole.result.PANT);
    EXPECT_EQ(sliced.screen, whole.screen);
    EXPECT_EQ(sliced.keysLeft, whole.keysLeft);
}

TEST(SlicedRun, EndsAsOneLongRunWhateverTheSliceSize) {
    const std::string eco = ExampleText("eco.kv4");
    // The keys wait from the start in the long run; the sliced run gets one per slice, which
    // the echo program cannot tell apart, since it only waits for keys.
    for (std::uint32_t size : {1u, 2u, 7u, 100u, 100000u}) {
        ExpectSame(SlicedRunOf(kCountdown, 10, "", size), WholeRun(kCountdown, 10, ""), size);
        const Ending whole = WholeRun(eco, 10, "hola\r");
        EXPECT_EQ(whole.screen.substr(0, 4), "hola");
        const Ending sliced = SlicedRunOf(eco, 10, "hola\r", size);
        EXPECT_EQ(sliced.result.status, whole.result.status);
        EXPECT_EQ(sliced.screen, whole.screen);
        EXPECT_EQ(sliced.result.A, whole.result.A);
        EXPECT_EQ(sliced.result.CP, whole.result.CP);
    }
}

TEST(SlicedRun, StopsAtABreakpointOnASlicesBoundaryAsTheLongRunStops) {
    // The BZ at 13 runs every time round: in slices of 1, 2 and 3 the run reaches it at the
    // start of a slice.
    const auto mark = [](Debugger& d) { d.marks.setBreak(13, true); };
    for (std::uint32_t size : {1u, 2u, 3u, 50u})
        ExpectSame(SlicedRunOf(kCountdown, 10, "", size, mark), WholeRun(kCountdown, 10, "", mark),
                   size);
    // A breakpoint on the start address itself does not stop the run's first instruction.
    const auto atStart = [](Debugger& d) { d.marks.setBreak(10, true); };
    ExpectSame(SlicedRunOf(kCountdown, 10, "", 1, atStart), WholeRun(kCountdown, 10, "", atStart),
               1);
}

TEST(SlicedRun, DetenerEndsTheRunAsInterrupted) {
    SessionState st;
    ASSERT_TRUE(st.assemble(".ORG 10;\r\nOTRA: BR /OTRA;\r\nHALT;\r\n.END;\r\n").succeeded());
    Console console;
    SlicedRun run(st.s, st.debugger);
    run.start(10);
    for (int i = 0; i < 5; ++i)
        ASSERT_FALSE(run.slice(console, 1000));
    const RunResult r = run.stop();
    EXPECT_EQ(r.status, kProcessInterrupted);
    EXPECT_EQ(r.CP, 10);
    EXPECT_EQ(r.steps, 5000u);
    EXPECT_FALSE(run.running());
    EXPECT_FALSE(run.slice(console, 1000));
}

} // namespace
} // namespace kv4
