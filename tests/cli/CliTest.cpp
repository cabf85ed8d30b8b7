#include <algorithm>
#include <gtest/gtest.h>

#include "cli/Command.h"
#include "support/Golden.h"
#include "support/RunCli.h"

namespace kv4::cli {
namespace {

// "@/" in an argument or an expected text stands for the data folder.
std::string withData(std::string text) {
    for (std::size_t at; (at = text.find("@/")) != std::string::npos;)
        text.replace(at, 1, test::kDataFolder.string());
    return text;
}

CliResult runTool(const std::vector<std::string>& args) {
    std::vector<std::string> real;
    for (const std::string& a : args)
        real.push_back(withData(a));
    return runCli(real);
}

// Whole outputs of successful and stopped runs, compared with files under data/.
TEST(CliGoldenTest, OutputsMatchTheirGoldenFiles) {
    struct Case {
        std::vector<std::string> args;
        const char* goldenFile;
        int code;
    } cases[] = {
        {{"decode", "0", "2565", "3391", "3700", "3712", "3840", "1663", "65535"},
         "decode.out",
         kExitDone},
        {{"run", "@/countdown.ob4", "--start", "10", "--dump", "0:1"}, "countdown.out", kExitDone},
        // Keys in UTF-8 with an escape; the screen comes back in UTF-8.
        {{"run", "@/echo.ob4", "--start=10", "--keys", "\xC2\xA1S\xC3\xAD!\\r", "--dump", "63:63"},
         "echo.out",
         kExitDone},
        {{"run", "@/echo.ob4", "--keys", "ab", "--start", "10", "--max-steps", "100"},
         "echo-step-limit.out",
         kExitStepLimit},
        {{"run", "@/outside.OB4", "--start", "10"}, "outside.out", kExitOutsideMemory},
        {{"run", "@/countdown.ob4"}, "countdown-from-0.out", kExitDone},
        // A line feed the program prints is a blank on the screen line, not a second line.
        {{"run", "@/linefeed.kv4"}, "linefeed.out", kExitDone},
        // A breakpoint on the loop's BZ, another never reached; a watch on the counter.
        {{"run", "@/countdown.ob4", "--start", "10", "--break", "13", "--break", "40"},
         "run-break.out",
         kExitStopMark},
        {{"run", "@/countdown.ob4", "--start", "10", "--watch", "0", "--dump", "0:0"},
         "run-watch.out",
         kExitStopMark},
        // Steps, a continue to a breakpoint (not stopping at the run's first instruction), steps
        // taken back to the loop's start, a continue to a watch.
        {{"debug", "@/countdown.ob4", "--start", "10", "break=13", "step", "print", "step=2",
          "continue", "print", "back=3", "print", "watch=0", "continue"},
         "debug-countdown.out",
         kExitDone},
        // The interrupt at a breakpoint on 4000; going back past it gives the key back to the
        // console and empties the screen, and the next continue takes the same key again.
        {{"debug", "@/echo.ob4", "--start", "10", "--keys", "ab\\r", "break=4000", "continue",
          "step=3", "print", "back=4", "print", "continue", "continue"},
         "debug-interrupt.out",
         kExitDone},
        // Every step on a HALT runs it again and stays on it.
        {{"debug", "@/countdown.ob4", "--start", "15", "step", "step=2"},
         "debug-halt.out",
         kExitDone},
        // Clicks far beyond a HALT or the edge of memory end at once, with the history as the
        // clicks one by one would leave it.
        {{"debug", "@/countdown.ob4", "--start", "10", "step=9223372036854775807", "print",
          "back=262143", "print", "back"},
         "debug-step-past-halt.out",
         kExitDone},
        {{"debug", "@/outside.OB4", "--start", "10", "step=9223372036854775807", "back=2"},
         "debug-step-outside.out",
         kExitDone},
        // A source's labels in break=, watch= and print=, memory printed, the instruction at CP
        // with its line, a back past the start, a watch on the screen register.
        {{"debug", "@/suma.kv4", "break=BUCLE", "continue", "print", "print=D1:3", "back=1000",
          "print", "watch=SUMA", "watch=4095", "continue", "continue", "continue", "continue",
          "print=suma", "continue"},
         "debug-labels.out",
         kExitDone},
    };
    for (const Case& c : cases) {
        const CliResult o = runTool(c.args);
        test::ExpectGolden(o.out, c.goldenFile);
        EXPECT_EQ(o.err, "") << c.goldenFile;
        EXPECT_EQ(o.code, c.code) << c.goldenFile;
    }
}

TEST(CliGoldenTest, UsageAndFileErrorsExitWithTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* firstErrorLine;
    } cases[] = {
        {{"run", "@/countdown.ob4", "--start", "4092"}, "kv4cli run: fuera de rango."},
        {{"run", "@/countdown.ob4", "--start", "-1"}, "kv4cli run: fuera de rango."},
        {{"run", "@/countdown.ob4", "--start", "0o7774"}, "kv4cli run: fuera de rango."},
        {{"run", "@/countdown.ob4", "--start", "diez"},
         "kv4cli run: 'diez' is not a valid integer value"},
        {{"run", "@/missing.ob4"}, "kv4cli: @/missing.ob4: File not found"},
        {{"run", "@/short.ob4"}, "kv4cli: @/short.ob4: Read beyond end of file"},
        {{"run", "@/missing.kv4"}, "kv4cli: Cannot open file @/missing.kv4"},
        {{"run"}, "kv4cli run: no program file given"},
        {{"run", "@/countdown.ob4", "@/echo.ob4"}, "kv4cli run: one program file only"},
        {{"run", "@/countdown.ob4", "--speed", "9"}, "kv4cli run: unknown option '--speed'"},
        {{"run", "@/countdown.ob4", "--keys"}, "kv4cli run: option --keys needs a value"},
        {{"run", "@/countdown.ob4", "--keys", "--start", "10"},
         "kv4cli run: option --keys needs a value"},
        {{"run", "@/countdown.ob4", "--keys", "\\n"},
         "kv4cli run: --keys: unknown escape '\\n' (known: \\r \\b \\e \\\\ \\xHH)"},
        {{"run", "@/countdown.ob4", "--max-steps", "0"},
         "kv4cli run: --max-steps must be from 1 to 9223372036854775807"},
        // The range message's bound is accepted (see below); one more is out of range.
        {{"run", "@/countdown.ob4", "--max-steps", "9223372036854775808"},
         "kv4cli run: --max-steps must be from 1 to 9223372036854775807"},
        {{"run", "@/countdown.ob4", "--max-steps", "123456789012345678901234567890"},
         "kv4cli run: --max-steps must be from 1 to 9223372036854775807"},
        // Words are decimal, as the help says; every word is checked before any is printed.
        {{"decode", "1", "$10"}, "kv4cli decode: '$10' is not a word (0-65535)"},
        {{"decode", "1", "+3"}, "kv4cli decode: '+3' is not a word (0-65535)"},
        {{"decode", "1", " 5"}, "kv4cli decode: ' 5' is not a word (0-65535)"},
        {{"decode", "1", "65536"}, "kv4cli decode: '65536' is not a word (0-65535)"},
        {{"run", "@/countdown.ob4", "--dump", "5:4"},
         "kv4cli run: --dump wants FROM:TO with FROM not above TO"},
        {{"run", "@/countdown.ob4", "--dump", "0:4092"},
         "kv4cli run: --dump must be from 0 to 4091"},
        {{"run", "@/countdown.ob4", "--break", "4092"},
         "kv4cli run: --break must be from 0 to 4091"},
        {{"run", "@/countdown.ob4", "--watch", "x"},
         "kv4cli run: 'x' is not a valid integer value"},
        {{"debug", "@/countdown.ob4", "step", "stepp"},
         "kv4cli debug: unknown action 'stepp' (known: break=ADDR watch=ADDR step[=N] continue "
         "back[=N] print print=ADDR[:N])"},
        {{"debug", "@/countdown.ob4", "back=0"},
         "kv4cli debug: back must be from 1 to "
         "9223372036854775807"},
        {{"debug", "@/countdown.ob4", "break"},
         "kv4cli debug: 'break' needs an address: break=ADDR"},
        {{"debug", "@/countdown.ob4", "--start", "4092", "step"}, "kv4cli debug: fuera de rango."},
        {{"debug", "@/countdown.ob4", "--start", "5000", "step"}, "kv4cli debug: fuera de rango."},
        {{"debug", "@/countdown.ob4", "break=0o7774"},
         "kv4cli debug: break must be from 0 to 4091"},
        {{"debug", "@/countdown.ob4", "watch=0o9"},
         "kv4cli debug: '0o9' is not a valid integer value"},
        {{"debug", "@/countdown.ob4", "print=4092"}, "kv4cli debug: print must be from 0 to 4091"},
        {{"debug", "@/countdown.ob4", "print=10:0"}, "kv4cli debug: print must be from 1 to 4092"},
        {{"debug", "@/countdown.ob4", "break=4092"}, "kv4cli debug: break must be from 0 to 4091"},
        {{"debug", "@/countdown.ob4", "watch=4096"}, "kv4cli debug: watch must be from 0 to 4095"},
        // An object image has no labels; a source has the ones it defines.
        {{"debug", "@/countdown.ob4", "break=INICIO"},
         "kv4cli debug: 'INICIO' is not a valid integer value"},
        {{"debug", "@/suma.kv4", "print=TOTAL:2"},
         "kv4cli debug: 'print=TOTAL:2': @/suma.kv4 has no label TOTAL"},
        {{"frobnicate"}, "kv4cli: unknown command 'frobnicate'"},
        {{}, "usage: kv4cli COMMAND [ARGS]"},
    };
    for (const Case& c : cases) {
        const CliResult o = runTool(c.args);
        const std::string expected = withData(c.firstErrorLine);
        EXPECT_EQ(o.err.substr(0, o.err.find('\n')), expected);
        EXPECT_EQ(o.out, "") << expected;
        EXPECT_EQ(o.code, kExitUsage) << expected;
    }
}

TEST(CliGoldenTest, TheLargestStepLimitIsAccepted) {
    const CliResult o = runTool({"run", "@/countdown.ob4", "--max-steps", "9223372036854775807"});
    EXPECT_EQ(o.code, kExitDone) << o.err;
}

// Every option takes the same numbers: decimal, $ hexadecimal, and the tests file's 0o octal.
TEST(CliGoldenTest, EveryNumberSyntaxGivesTheSameRun) {
    // The debug blocks' headers repeat the actions as typed; the rest must not differ.
    const auto withoutHeaders = [](const std::string& out) {
        std::string kept;
        std::size_t at = 0;
        while (at < out.size()) {
            const std::size_t end = std::min(out.find('\n', at), out.size() - 1) + 1;
            if (out.compare(at, 3, "== ") != 0)
                kept += out.substr(at, end - at);
            at = end;
        }
        return kept;
    };
    const CliResult decimal = runTool({"debug", "@/countdown.ob4", "--start", "10", "break=13",
                                       "watch=0", "continue", "step=2", "print"});
    ASSERT_EQ(decimal.code, kExitDone) << decimal.err;
    for (const auto& [start, mark, watch, steps] :
         {std::tuple{"0o12", "break=0o15", "watch=0o0", "step=0o2"},
          std::tuple{"$A", "break=$D", "watch=$0", "step=$2"}}) {
        const CliResult o =
            runTool({"debug", "@/countdown.ob4", "--start", start, mark, watch, "continue", steps,
                     "print"});
        EXPECT_EQ(o.code, kExitDone) << o.err;
        EXPECT_EQ(withoutHeaders(o.out), withoutHeaders(decimal.out)) << start;
    }
    const CliResult run = runTool({"run", "@/countdown.ob4", "--start", "0o12", "--break", "0o15",
                                   "--dump", "0o0:0o2", "--max-steps", "0o100"});
    EXPECT_EQ(run.out, runTool({"run", "@/countdown.ob4", "--start", "10", "--break", "13",
                                "--dump", "0:2", "--max-steps", "64"})
                           .out);
    EXPECT_NE(run.out, "");
}

TEST(CliGoldenTest, HelpListsTheCommands) {
    // Help that was asked for goes to the output with kExitDone, while a call without arguments,
    // in the table above, prints its usage as an error with kExitUsage.
    const CliResult all = runTool({"--help"});
    EXPECT_EQ(all.code, kExitDone);
    EXPECT_NE(all.out.find("  run FILE [--start N]"), std::string::npos);
    EXPECT_NE(all.out.find("  decode WORD..."), std::string::npos);

    const CliResult one = runTool({"run", "--help"});
    EXPECT_EQ(one.code, kExitDone);
    EXPECT_EQ(one.out.rfind("usage: kv4cli run FILE", 0), 0u);
}

} // namespace
} // namespace kv4::cli
