/*
 * Declares one small command through declare() and checks the usage text, bound fields and
 * refusals that CommandLine gives for it, then runs the real commands to see that their help and
 * usage errors carry the same usage line. Options are bound to fields first and parse() fills them
 * afterwards, so a Declared must outlive the parsing of its line.
 */
#include <gtest/gtest.h>

#include "cli/Command.h"
#include "cli/CommandLine.h"
#include "support/RunCli.h"

namespace kv4::cli {
namespace {

struct Declared {
    std::string file;
    // Optional, so an option not given differs from one given an empty text; file has no such
    // state and just stays empty.
    std::optional<std::string> start, image;
    bool fast = false;
    // --a and --b both append here, each with its letter in front, so the order across the two
    // options shows too.
    std::vector<std::string> events;
};

// The usage and help tests expect the options in the order of these calls.
void declare(CommandLine& line, Declared& d) {
    line.positional("FILE", d.file, "the program", "one file only: '%s'");
    // The final true takes the brackets off --start in the usage; parse() still accepts a line
    // without it, as the empty parse below shows.
    line.value("--start", "N", d.start, "the start", true);
    line.file("-o", "OUT", d.image, "the output");
    line.flag("--fast", d.fast, "go fast");
    line.repeated(
        "--a", "C", [&](const std::string& v) { d.events.push_back("a" + v); }, "an a");
    line.repeated(
        "--b", "C", [&](const std::string& v) { d.events.push_back("b" + v); }, "a b");
}

TEST(CommandLineTest, UsageAndHelpComeFromTheDeclarations) {
    CommandLine line("demo", "does a demo");
    Declared d;
    declare(line, d);
    EXPECT_EQ(line.usage(), "demo FILE --start N [-o OUT] [--fast] [--a C]... [--b C]...");
    EXPECT_EQ(line.help(),
              "usage: kv4cli demo FILE --start N [-o OUT] [--fast] [--a C]... [--b C]...\n"
              "does a demo\n\n"
              "  FILE         the program\n"
              "  --start N    the start\n"
              "  -o OUT       the output\n"
              "  --fast       go fast\n"
              "  --a C        an a\n"
              "  --b C        a b\n"
              "  -h, --help   show this help\n");
}

TEST(CommandLineTest, BindsValuesLaterWinsAndRepeatsInOrder) {
    CommandLine line("demo", "");
    Declared d;
    declare(line, d);
    // The = form lets a value begin with a dash: start becomes -1, then 7 replaces it.
    line.parse({"--b", "1", "p.kv4", "--start=-1", "--a", "2", "--start", "7", "--b=3", "--fast",
                "-o", "x.ob4"});
    EXPECT_EQ(d.file, "p.kv4");
    EXPECT_EQ(d.start, "7");
    EXPECT_EQ(d.image, "x.ob4");
    EXPECT_TRUE(d.fast);
    EXPECT_EQ(d.events, (std::vector<std::string>{"b1", "a2", "b3"}));

    CommandLine none("demo", "");
    Declared e;
    declare(none, e);
    none.parse({});
    EXPECT_EQ(e.file, "");
    EXPECT_FALSE(e.start);
    EXPECT_FALSE(e.image);
}

TEST(CommandLineTest, RefusesWithTheCommandsWords) {
    struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"p", "--slow"}, "unknown option '--slow'"},
        {{"p", "--slow=1"}, "unknown option '--slow=1'"},
        {{"p", "-x"}, "unknown option '-x'"},
        {{"p", "q"}, "one file only: 'q'"},
        {{"p", "q", "--slow"}, "unknown option '--slow'"},
        {{"p", "--start"}, "option --start needs a value"},
        {{"p", "-o"}, "option -o needs a file name"},
        // Followed by another option, an option has no value, whatever comes after.
        {{"p", "--start", "--fast", "q"}, "option --start needs a value"},
        {{"p", "--start", "-o", "x.ob4"}, "option --start needs a value"},
        {{"p", "-o", "--a", "3"}, "option -o needs a file name"},
        // A file option is never silently empty, and never given twice.
        {{"p", "-o", ""}, "option -o needs a file name"},
        {{"p", "-o", "a.ob4", "-o", "b.ob4"}, "option -o given more than once"},
    };
    // A new line and Declared for each case, so a file or -o from one can't count as a second in
    // the next.
    for (const auto& c : cases) {
        CommandLine line("demo", "");
        Declared d;
        declare(line, d);
        try {
            line.parse(c.args);
            // Reached only when parse() returns without throwing.
            ADD_FAILURE() << c.message << " was not refused";
        } catch (const UsageError& e) {
            // The bare message; the "kv4cli NAME: " prefix appears only in the output of a whole
            // run.
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(CommandLineTest, EveryCommandsHelpStartsWithItsUsageLine) {
    for (const CommandEntry& c : Commands()) {
        CommandLine line(c.name, c.summary);
        // Nothing is parsed into this line; it only supplies the expected usage text.
        c.make()->define(line);
        for (const char* help : {"--help", "-h"}) {
            const CliResult r = runCli({c.name, "FILE", help});
            EXPECT_EQ(r.code, kExitDone) << c.name;
            // rfind from position 0 tests the beginning only, so the option list that follows is
            // left unchecked.
            EXPECT_EQ(r.out.rfind("usage: kv4cli " + line.usage() + '\n' + c.summary + '\n', 0), 0u)
                << r.out;
        }
        // A usage error repeats the same usage line.
        const CliResult bad = runCli({c.name, "--no-such-option"});
        EXPECT_EQ(bad.code, kExitUsage) << c.name;
        // Compared whole, so nothing may follow the usage line.
        EXPECT_EQ(bad.err, "kv4cli " + std::string(c.name) +
                               ": unknown option '--no-such-option'\nusage: kv4cli " +
                               line.usage() + '\n');
    }
}

} // namespace
} // namespace kv4::cli
