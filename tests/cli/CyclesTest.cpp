#include <gtest/gtest.h>

#include <sstream>

#include "cli/Command.h"
#include "support/Golden.h"
#include "support/RunCli.h"

// kv4cli cycles on cycles.ob4:
//   10 LD A,/20   11 EI   12 ST A,(/21)(.X)   13 BZ,/10   14 HALT

namespace kv4::cli {
namespace {

CliResult cycles(std::vector<std::string> args) {
    for (std::string& a : args)
        if (a.rfind("@/", 0) == 0)
            a = test::kDataFolder.string() + a.substr(1);
    args.insert(args.begin(), "cycles");
    return runCli(args);
}

TEST(CyclesCommand, OutputsMatchTheirGoldenFiles) {
    struct Case {
        std::vector<std::string> args;
        const char* goldenFile;
    } cases[] = {
        // Eleven clicks of LD A,/20, then the fetch of the EI after it.
        {{"@/cycles.ob4", "--cp", "10", "--clicks", "12"}, "cycles-ld.out"},
        // EI admits a request made during its own animation.
        {{"@/cycles.ob4", "--cp=11", "--clicks", "16", "--request-before", "3"},
         "cycles-ei-request.out"},
        // With EI 0 the request is dropped at the end of the instruction.
        {{"@/cycles.ob4", "--cp", "10", "--clicks", "13", "--request-before", "5"},
         "cycles-refused.out"},
        {{"@/cycles.ob4", "--cp", "12", "--z", "1", "--ei", "1", "--clicks", "17"},
         "cycles-st.out"},
        {{"@/cycles.ob4", "--cp", "13", "--z", "1", "--clicks", "10"}, "cycles-bz-taken.out"},
        {{"@/cycles.ob4", "--cp", "13", "--z", "0", "--clicks", "9"}, "cycles-bz-not-taken.out"},
        // 225 idle clicks after the HALT, then the same HALT again.
        {{"@/cycles.ob4", "--cp", "14", "--clicks", "235"}, "cycles-halt.out"},
        // An activation halfway, then a request and an activation before the same click.
        {{"@/cycles.ob4", "--cp", "10", "--clicks", "9", "--activate-before", "6",
          "--request-before", "8", "--activate-before", "8"},
         "cycles-activate.out"},
        // With --values, each click's registers and buses after its line.
        {{"@/cycles.ob4", "--cp", "10", "--clicks", "12", "--values"}, "cycles-ld-values.out"},
        {{"@/cycles.ob4", "--cp", "13", "--z", "1", "--clicks", "10", "--values"},
         "cycles-bz-taken-values.out"},
        // ST A,(/21)(.X), then the attention sequence that saves 13 at address 63.
        {{"@/cycles.ob4", "--cp", "12", "--z", "1", "--ei", "1", "--clicks", "25",
          "--request-before", "4", "--values"},
         "cycles-st-interrupt-values.out"},
    };
    for (const Case& c : cases) {
        const CliResult o = cycles(c.args);
        test::ExpectGolden(o.out, c.goldenFile);
        EXPECT_EQ(o.err, "") << c.goldenFile;
        EXPECT_EQ(o.code, kExitDone) << c.goldenFile;
    }
}

TEST(CyclesCommand, StartsAtTheStartAddressWithZAndEiClear) {
    const CliResult o = cycles({"@/cycles.ob4", "--clicks", "1"});
    EXPECT_EQ(o.out, "0\tFetchIncrement\t1\tCP=0\tEI=0\tbusqueda\n");
    EXPECT_EQ(cycles({"@/cycles.ob4", "--clicks", "0"}).out, "");
}

// The expected text is a prefix, not a whole line: rows that end after "cycles: " leave the
// wording open. A missing file is reported without the command's name.
TEST(CyclesCommand, BadArgumentsExitWithTwoAndPrintNothing) {
    struct Case {
        std::vector<std::string> args;
        const char* firstErrorLine;
    } cases[] = {
        {{"@/cycles.ob4"}, "kv4cli cycles: --clicks is missing"},
        {{"--clicks", "3"}, "kv4cli cycles: FILE is missing"},
        {{"@/cycles.ob4", "@/cycles.ob4", "--clicks", "3"}, "kv4cli cycles: more than one FILE"},
        {{"@/cycles.ob4", "--clicks"}, "kv4cli cycles: option --clicks needs a value"},
        {{"@/cycles.ob4", "--clicks", "3", "--fast", "1"},
         "kv4cli cycles: unknown option '--fast'"},
        {{"@/cycles.ob4", "--clicks", "-1"}, "kv4cli cycles: "},
        {{"@/cycles.ob4", "--clicks", "3", "--z", "2"}, "kv4cli cycles: "},
        {{"@/cycles.ob4", "--clicks", "3", "--ei", "uno"}, "kv4cli cycles: "},
        {{"@/cycles.ob4", "--clicks", "3", "--cp", "65536"}, "kv4cli cycles: "},
        {{"@/cycles.ob4", "--clicks", "3", "--request-before", "0"}, "kv4cli cycles: "},
        {{"@/missing.ob4", "--clicks", "3"}, "kv4cli: "},
    };
    for (const Case& c : cases) {
        const CliResult o = cycles(c.args);
        EXPECT_EQ(o.code, kExitUsage) << o.err;
        EXPECT_EQ(o.out, "") << o.err;
        EXPECT_EQ(o.err.rfind(c.firstErrorLine, 0), 0u) << o.err;
    }
}

// 65535 is the highest CP accepted, as the table above refuses 65536. Adding 1 wraps it to 0, so
// after clicks 0 to 17 the line numbered 18 is the next fetch, at CP=0.
TEST(CyclesCommand, CpPastMainMemoryAnimatesWithoutReading) {
    const CliResult o = cycles({"@/cycles.ob4", "--cp", "65535", "--clicks", "19"});
    ASSERT_EQ(o.code, kExitDone);
    std::istringstream lines(o.out);
    std::string line, last;
    // The getline that fails at the end empties line, so the last one read is kept separately.
    while (std::getline(lines, line))
        last = line;
    EXPECT_EQ(last, "18\tFetchIncrement\t1\tCP=0\tEI=0\tbusqueda");
}

} // namespace
} // namespace kv4::cli
