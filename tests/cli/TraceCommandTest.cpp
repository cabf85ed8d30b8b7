#include <gtest/gtest.h>

#include "cli/Command.h"
#include "support/Golden.h"
#include "support/RunCli.h"

namespace kv4::cli {
namespace {

// The trace command on a program of the data folder.
CliResult trace(const std::string& file, std::vector<std::string> options) {
    std::vector<std::string> args = {"trace", test::kDataFolder.string() + "/" + file};
    args.insert(args.end(), options.begin(), options.end());
    return runCli(args);
}

// Lines 1 to N of the trace window, one per line.
TEST(TraceCommandTest, PrintsTheTraceWindowsLines) {
    struct Case {
        const char* file;
        std::vector<std::string> options;
        const char* goldenFile;
        int code;
    } cases[] = {
        // LD A,#5 / ADD A,/10 / HALT with 2 at 10: the fourth step is halted.
        {"trace-add.ob4", {"--start", "0", "--steps", "4"}, "trace-add.out", kExitDone},
        // EI then a loop; the waiting key enters the routine at 4000 (LD X,#3 / HALT).
        {"trace-keys.ob4",
         {"--start", "0", "--steps", "6", "--keys", "ab", "--peripheral"},
         "trace-keys-peripheral.out",
         kExitDone},
        // TRACE alone never looks at the keys.
        {"trace-keys.ob4", {"--start=0", "--steps=4", "--keys", "a"}, "trace-keys.out", kExitDone},
        // LD A,#1 at 4091: the third step would execute 4092.
        {"trace-outside.ob4",
         {"--start", "4091", "--steps", "5"},
         "trace-outside.out",
         kExitOutsideMemory},
    };
    for (const Case& c : cases) {
        const CliResult o = trace(c.file, c.options);
        test::ExpectGolden(o.out, c.goldenFile);
        EXPECT_EQ(o.err, "") << c.goldenFile;
        EXPECT_EQ(o.code, c.code) << c.goldenFile;
    }
}

TEST(TraceCommandTest, RefusedParametersPrintTheWindowsMessage) {
    struct Case {
        std::vector<std::string> options;
        const char* firstErrorLine;
    } cases[] = {
        {{"--start", "4092", "--steps", "3"}, "fuera de rango."},
        {{"--start", "-1", "--steps", "3"}, "fuera de rango."},
        {{"--start", "0", "--steps", "0"}, "fuera de rango."},
        {{"--start", "0", "--steps", "256"}, "fuera de rango."},
        {{"--start", "0", "--steps", "tres"}, "'tres' is not a valid integer value"},
        {{"--start", "x", "--steps", "3"}, "'x' is not a valid integer value"},
        {{"--start", "", "--steps", "3"}, "ingrese parametros para continuar."},
        {{"--steps", "3"}, "kv4cli trace: --start is required"},
        {{"--start", "0"}, "kv4cli trace: --steps is required"},
        {{"--start", "0", "--steps", "3", "--keys", "\\q"},
         "kv4cli trace: --keys: unknown escape '\\q' (known: \\r \\b \\e \\\\ \\xHH)"},
        {{"--start", "0", "--steps", "3", "--fast"}, "kv4cli trace: unknown option '--fast'"},
    };
    for (const Case& c : cases) {
        const CliResult o = trace("trace-add.ob4", c.options);
        EXPECT_EQ(o.err.substr(0, o.err.find('\n')), c.firstErrorLine);
        EXPECT_EQ(o.out, "") << c.firstErrorLine;
        EXPECT_EQ(o.code, kExitUsage) << c.firstErrorLine;
    }

    const CliResult missing = trace("missing.ob4", {"--start", "0", "--steps", "1"});
    EXPECT_EQ(missing.code, kExitUsage);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("File not found"), std::string::npos);
}

} // namespace
} // namespace kv4::cli
