/*
 * Feeds tests files written in TOML to the grader's reader and checks the tests or the error text
 * that come back. Most cases go through `parse`, which works on text in memory; the missing file
 * and the size limit need `ReadGradeTests`, which opens a path. A result converts to true when
 * reading succeeded; otherwise `error` holds one message that starts with the file name and, where
 * a place is known, the line and key. The limits on nesting, number of tests and file size are
 * tried at the last accepted value and just beyond it.
 */
#include <gtest/gtest.h>

#include "cli/grade/GradeTests.h"
#include "support/TempFolder.h"

namespace kv4::cli {
namespace {

// Fixes the file name at `t.toml`, so every message expected from this helper begins with that
// name. Line numbers count from the first character of `text`.
GradeTestsRead parse(const std::string& text) {
    return ParseGradeTests(text, "t.toml");
}

// One file covers three cases: `uno` takes what [defaults] gives, `dos` overrides it, and `tres`
// gives its own fractional points. Numbers may be plain integers or octal texts, and negative
// words are stored as 16-bit two's complement, so -1 reads back as 65535.
TEST(GradeTestsFile, DefaultsValuesAndOctalTexts) {
    const GradeTestsRead r = parse(R"([defaults]
max_steps = 500
points = 2
registers = { A = 1 }

[[test]]
name = "uno"

[[test]]
name = "dos"
points = 0
hidden = true
start = 10
image_start = "0o20"
keys = 'a\r\x41'
expect = "outside"
screen = "a"
registers = { X = "0o17", PANT = 65535 }
memory = { "4095" = 7, "0o10" = "0o7777", "9" = -1 }
given_registers = { A = -32768, Z = 1, TECL = 13 }
given_memory = { "100" = 7, "0o145" = -2, "4091" = 1 }
message = "Mira la suma"

[[test]]
name = "tres"
points = 0.25
)");

    // Stops here on failure, because the lines below index into `r.tests`.
    ASSERT_TRUE(r) << r.error;
    ASSERT_EQ(r.tests.size(), 3u);
    EXPECT_EQ(r.tests[1].message, "Mira la suma");
    // Points are scaled by 100 to stay integers: 0.25 becomes 25, and the default of 2 becomes
    // 200.
    EXPECT_EQ(r.tests[2].points, 25);
    const GradeTest& one = r.tests[0];
    EXPECT_EQ(one.name, "uno");
    EXPECT_EQ(one.points, 200); // hundredths
    EXPECT_EQ(one.message, "");
    EXPECT_EQ(one.maxSteps, 500u);
    // An unset start stays empty rather than becoming 0, which is itself a valid address.
    EXPECT_FALSE(one.start);
    EXPECT_EQ(one.expect, Expect::Halt);
    EXPECT_EQ(one.registers, (std::map<Register, std::uint16_t>{{Register::A, 1}}));
    const GradeTest& two = r.tests[1];
    // A written 0 counts as a value, so it must not fall back to the default of 2 points.
    EXPECT_EQ(two.points, 0);
    EXPECT_TRUE(two.hidden);
    EXPECT_EQ(two.start, 10);
    // 0o20 is 2 * 8 + 0 = 16.
    EXPECT_EQ(two.imageStart, 16);
    EXPECT_FALSE(one.imageStart);
    // The TOML text is in single quotes, so its backslashes reach the key parser untouched: `\r`
    // becomes a carriage return and `\x41` becomes `A`.
    EXPECT_EQ(two.keys, "a\rA");
    EXPECT_EQ(two.expect, Expect::Outside);
    EXPECT_EQ(two.screen, "a");
    // A test's own table replaces the default one.
    EXPECT_EQ(two.registers,
              (std::map<Register, std::uint16_t>{{Register::X, 15}, {Register::PANT, 65535}}));
    // Addresses and values each accept octal: 0o10 is address 8 and 0o7777 is 4095. Address 4095
    // is allowed here, while given_memory ends at 4091.
    EXPECT_EQ(two.memory,
              (std::map<std::uint16_t, std::uint16_t>{{4095, 7}, {8, 4095}, {9, 65535}}));
    EXPECT_EQ(two.givenRegisters,
              (std::map<Register, std::uint16_t>{
                  {Register::A, 32768}, {Register::Z, 1}, {Register::TECL, 13}}));
    // 0o145 is 64 + 32 + 5 = 101, and -2 is stored as 65536 - 2 = 65534.
    EXPECT_EQ(two.givenMemory,
              (std::map<std::uint16_t, std::uint16_t>{{100, 7}, {101, 65534}, {4091, 1}}));
    EXPECT_TRUE(one.givenMemory.empty());

    // Without a [defaults] table the built-in values apply: one point, held as 100, and 100000
    // steps.
    const GradeTestsRead plain = parse("[[test]]\nname = \"x\"\n");
    ASSERT_TRUE(plain) << plain.error;
    EXPECT_EQ(plain.tests[0].points, 100);
    EXPECT_EQ(plain.tests[0].maxSteps, 100000u);
    EXPECT_FALSE(plain.tests[0].hidden);
}

// Pins the exact wording of each message. The line is that of the offending key, or of the
// [[test]] header when the name is absent; a repeated name is reported at its second use. Keys
// inside a table carry the table's name, as in `registers.Q`.
TEST(GradeTestsFile, EveryRefusalNamesFileLineAndKey) {
    // Several inputs sit one step past a limit: 0o7774 is 4092 against a highest start of 4091,
    // 0o200000 is 65536 against 65535, and 0o10000 is 4096 against 4095.
    struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"[[test]]\nname = \"a\"\ncolor = 1\n", "t.toml:3: color: unknown key"},
        {"[[test]]\nname = 3\n", "t.toml:2: name: must be a text, not an integer"},
        {"[[test]]\nname = \"\"\n", "t.toml:2: name: must not be empty"},
        {"[[test]]\npoints = 1\n", "t.toml:1: name: a [[test]] needs a name"},
        {"[[test]]\nname = \"a\"\n[[test]]\nname = \"a\"\n", "t.toml:4: name: 'a' names two tests"},
        {"[[test]]\nname = \"a\"\npoints = \"1\"\n",
         "t.toml:3: points: must be a number, not a text"},
        {"[[test]]\nname = \"a\"\npoints = -0.5\n", "t.toml:3: points: must be from 0 to 1000000"},
        {"[[test]]\nname = \"a\"\npoints = nan\n", "t.toml:3: points: must be from 0 to 1000000"},
        {"[[test]]\nname = \"a\"\nmessage = 1\n",
         "t.toml:3: message: must be a text, not an integer"},
        {"[[test]]\nname = \"a\"\npoints = -1\n", "t.toml:3: points: must be from 0 to 1000000"},
        {"[[test]]\nname = \"a\"\nhidden = \"yes\"\n",
         "t.toml:3: hidden: must be true or false, not a text"},
        {"[[test]]\nname = \"a\"\nstart = 4092\n", "t.toml:3: start: must be from 0 to 4091"},
        {"[[test]]\nname = \"a\"\nimage_start = \"0o7774\"\n",
         "t.toml:3: image_start: must be from 0 to 4091"},
        {"[[test]]\nname = \"a\"\nkeys = '\\q'\n",
         "t.toml:3: keys: unknown escape '\\q' (known: \\r \\b \\e \\\\ \\xHH)"},
        {"[[test]]\nname = \"a\"\nmax_steps = 0\n",
         "t.toml:3: max_steps: must be from 1 to 9223372036854775807"},
        {"[[test]]\nname = \"a\"\nexpect = \"crash\"\n",
         "t.toml:3: expect: 'crash' is none of \"halt\", \"stopped\", \"outside\""},
        {"[[test]]\nname = \"a\"\nscreen = 1\n",
         "t.toml:3: screen: must be a text, not an integer"},
        {"[[test]]\nname = \"a\"\nregisters = { Q = 1 }\n",
         "t.toml:3: registers.Q: unknown register (known: A X CP Z EI TECL PANT)"},
        {"[[test]]\nname = \"a\"\nregisters = { A = 65536 }\n",
         "t.toml:3: registers.A: must be from -32768 to 65535"},
        {"[[test]]\nname = \"a\"\nregisters = { A = -32769 }\n",
         "t.toml:3: registers.A: must be from -32768 to 65535"},
        {"[[test]]\nname = \"a\"\nregisters = { A = \"0o200000\" }\n",
         "t.toml:3: registers.A: must be from -32768 to 65535"},
        {"[[test]]\nname = \"a\"\ngiven_registers = { CP = 10 }\n",
         "t.toml:3: given_registers.CP: the run starts at `start`: CP cannot be given"},
        {"[[test]]\nname = \"a\"\ngiven_registers = { Z = 2 }\n",
         "t.toml:3: given_registers.Z: must be 0 or 1"},
        {"[[test]]\nname = \"a\"\ngiven_registers = { B = 2 }\n",
         "t.toml:3: given_registers.B: unknown register (known: A X CP Z EI TECL PANT)"},
        {"[[test]]\nname = \"a\"\ngiven_memory = { \"4093\" = 1 }\n",
         "t.toml:3: given_memory.4093: an address must be from 0 to 4091 (TECL and PANT are "
         "given_registers)"},
        {"[[test]]\nname = \"a\"\ngiven_memory = { \"7\" = 70000 }\n",
         "t.toml:3: given_memory.7: must be from -32768 to 65535"},
        {"[[test]]\nname = \"a\"\ngiven_memory = 7\n",
         "t.toml:3: given_memory: must be a table, not an integer"},
        {"[[test]]\nname = \"a\"\nregisters = { A = \"12\" }\n",
         "t.toml:3: registers.A: '12' is not an octal text such as \"0o7777\""},
        {"[[test]]\nname = \"a\"\nregisters = { A = \"0o78\" }\n",
         "t.toml:3: registers.A: '0o78' is not an octal text such as \"0o7777\""},
        {"[[test]]\nname = \"a\"\nregisters = { A = \"0o9\" }\n",
         "t.toml:3: registers.A: '0o9' is not an octal text such as \"0o7777\""},
        {"[[test]]\nname = \"a\"\nregisters = { A = \"0o\" }\n",
         "t.toml:3: registers.A: '0o' is not an octal text such as \"0o7777\""},
        {"[[test]]\nname = \"a\"\nmemory = { \"0o18\" = 1 }\n",
         "t.toml:3: memory.0o18: an address must be from 0 to 4095"},
        {"[[test]]\nname = \"a\"\nmemory = { \"0o10000\" = 1 }\n",
         "t.toml:3: memory.0o10000: an address must be from 0 to 4095"},
        {"[[test]]\nname = \"a\"\nmemory = { \"1a\" = 1 }\n",
         "t.toml:3: memory.1a: an address must be from 0 to 4095"},
        {"[[test]]\nname = \"a\"\nregisters = 5\n",
         "t.toml:3: registers: must be a table, not an integer"},
        {"[[test]]\nname = \"a\"\n\n[test.memory]\n\"4096\" = 1\n",
         "t.toml:5: memory.4096: an address must be from 0 to 4095"},
        {"[[test]]\nname = \"a\"\nmemory = { \"-1\" = 1 }\n",
         "t.toml:3: memory.-1: an address must be from 0 to 4095"},
        {"[[test]]\nname = \"a\"\nmemory = { \"7\" = true }\n",
         "t.toml:3: memory.7: must be an integer or an octal text, not true or false"},
        {"[defaults]\nname = \"a\"\n[[test]]\nname = \"b\"\n",
         "t.toml:2: defaults.name: unknown key"},
        {"[defaults]\nmax_steps = \"x\"\n[[test]]\nname = \"b\"\n",
         "t.toml:2: defaults.max_steps: must be an integer, not a text"},
        {"tests = 1\n", "t.toml:1: tests: unknown key (known: defaults, test)"},
        {"test = 1\n", "t.toml:1: test: must be [[test]] tables"},
        {"[defaults]\npoints = 1\n", "t.toml:1: test: the file holds no [[test]]"},
    };
    for (const auto& c : cases) {
        const GradeTestsRead r = parse(c.text);
        EXPECT_EQ(r.error, c.error) << c.text;
        // A refused file yields no tests at all, even when an earlier [[test]] in it was valid.
        EXPECT_TRUE(r.tests.empty()) << c.text;
    }
}

// Joins `n` copies of `part`; zero or a negative `n` gives an empty text.
std::string repeated(const std::string& part, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += part;
    return out;
}

// Nesting of any kind beyond a bound is refused before the TOML reader sees it: the reader
// descends once per level, and 35 000 dotted parts overflowed its stack.
TEST(GradeTestsFile, DeepNestingIsRefusedWithItsLine) {
    const std::string test = "[[test]]\nname = \"a\"\n";
    // The first `t` plus 34999 times `.t` makes 35000 dotted parts.
    const std::string dotted = "t" + repeated(".t", 34999);
    struct {
        std::string text;
        int line;
    } cases[] = {
        {test + "[" + dotted + "]\nx = 1\n", 3},
        {test + "\n[[" + dotted + "]]\n", 4},
        {test + dotted + " = 1\n", 3},
        {test + "x = " + repeated("[", 100000) + repeated("]", 100000) + "\n", 3},
        {test + "x = " + repeated("{a=", 50000) + "1" + repeated("}", 50000) + "\n", 3},
        {test + "x = [\n" + repeated("[\n", 40) + "]\n", 17},
        {test + "[a.b.c.d]\ne.f.g.h.i.j.k.l.m.n.o.p.q = 1\n", 4},
    };
    for (const auto& c : cases) {
        const GradeTestsRead r = parse(c.text);
        EXPECT_EQ(r.error, "t.toml:" + std::to_string(c.line) + ": nested more than 16 levels deep")
            << c.text.substr(0, 60);
    }
    // Dots and brackets in comments, texts and quoted keys are no nesting: the reader judges
    // that file, and finds only its bad address.
    const GradeTestsRead quoted =
        parse("# [" + dotted + "]\n" + test + "keys = \"" + dotted + "[[[\\\"\"\nscreen = '''\n" +
              repeated("{[", 100) + "'''\nmemory = { \"" + dotted + "\" = 1 }\n");
    EXPECT_EQ(quoted.error.rfind("t.toml:7: memory.t.t.t", 0), 0u) << quoted.error.substr(0, 80);
    // Right at the bound a file is read as usual.
    const GradeTestsRead deepest = parse(test + "[a.b.c.d.e.f.g.h.i.j.k.l.m.n.o]\np = 1\n");
    // Fifteen header parts plus `p` make exactly 16 levels, so the depth check passes and the
    // complaint is about the unknown key `a`.
    EXPECT_EQ(deepest.error, "t.toml:3: a: unknown key (known: defaults, test)");
}

// Each test costs memory in every submission: a file may hold at most 10 000, whether written
// as [[test]] headers or as an inline array.
TEST(GradeTestsFile, AtMostTenThousandTests) {
    std::string headers, inline_ = "test = [\n";
    for (int i = 0; i < 10000; ++i) {
        // The number keeps each name unique; a repeated name would be refused for that reason
        // instead.
        headers += "[[test]]\nname = \"t" + std::to_string(i) + "\"\n";
        inline_ += "{ name = \"t" + std::to_string(i) + "\" },\n";
    }
    const GradeTestsRead most = parse(headers);
    ASSERT_TRUE(most) << most.error;
    EXPECT_EQ(most.tests.size(), 10000u);
    EXPECT_EQ(parse(headers + "[[test]]\nname = \"otra\"\n").error,
              "t.toml:20001: test: more than 10000 [[test]] tables");
    EXPECT_EQ(parse(inline_ + "{ name = \"otra\" }]\n").error,
              "t.toml:10002: test: more than 10000 [[test]] tables");
    EXPECT_TRUE(parse(inline_ + "]\n")) << parse(inline_ + "]\n").error;
}

// A key repeated in one table is a TOML syntax error. Only its file and line prefix is compared,
// leaving the rest of the wording free. A file that cannot be opened has no line to report, so its
// message goes straight from path to reason.
TEST(GradeTestsFile, SyntaxErrorsAndUnreadableFilesSayWhere) {
    const GradeTestsRead syntax = parse("[[test]]\nname = \"a\"\nname = \"b\"\n");
    EXPECT_EQ(syntax.error.rfind("t.toml:3: ", 0), 0u) << syntax.error;
    const GradeTestsRead missing = ReadGradeTests("/no/such/tests.toml");
    EXPECT_EQ(missing.error, "/no/such/tests.toml: File not found");
}

// A tests file of 16 MiB is read; a byte more and it is refused, whatever its first 16 MiB say.
TEST(GradeTestsFile, AFileOverSixteenMiBIsRefused) {
    test::TempFolder dir;
    const std::string path = dir.file("p.toml");
    constexpr std::size_t kBound = 16u << 20;
    std::string text = "[[test]]\nname = \"a\"\n#";
    // The padding extends the comment opened by `#`, so it adds size without adding content. One
    // byte is left for the newline, which brings the text to exactly 16777216 bytes.
    text.resize(kBound - 1, 'x');
    text += '\n';
    writeBytes(path, text);
    const GradeTestsRead whole = ReadGradeTests(path);
    EXPECT_TRUE(whole) << whole.error;
    EXPECT_EQ(whole.tests.size(), 1u);

    // The added newline is still valid TOML, so size alone can cause this refusal.
    writeBytes(path, text + '\n');
    EXPECT_EQ(ReadGradeTests(path).error, path + ": larger than 16 MiB");
}

} // namespace
} // namespace kv4::cli
