// The example programs shipped in examples/: each one assembles, and running it gives the
// registers, screen text and memory words kept in data/.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Charset.h"
#include "support/Files.h"
#include "support/Golden.h"
#include "support/RunCli.h"

namespace kv4::test {
namespace {

const std::filesystem::path kExamples = KV4_EXAMPLES_DIR;

struct ExampleRun {
    const char* golden;  // data/<golden>.out
    const char* program; // examples/<program>.kv4
    int startAddress;
    std::vector<std::string> options;
    int exit;
};

const ExampleRun kRuns[] = {
    {"cuenta", "cuenta", 20, {"--dump", "0:2"}, 0},
    {"texto", "texto", 40, {"--dump", "3:5"}, 0},
    {"eco", "eco", 10, {"--keys", "Hola\\r", "--dump", "63:63"}, 0},
    // A backspace reaches the screen like any key and erases the letter before it.
    {"eco-retroceso", "eco", 10, {"--keys", "ab\\bc\\r"}, 0},
    // Without Intro the program keeps waiting for keys.
    {"eco-sin-intro", "eco", 10, {"--keys", "abc", "--max-steps", "10001"}, 3},
    {"suma", "suma", 20, {"--dump", "0:7"}, 0},
    {"copia", "copia", 10, {"--dump", "300:315"}, 0},
    {"rutina", "rutina", 10, {"--dump", "0:3"}, 0},
};

void PrintTo(const ExampleRun& c, std::ostream* os) {
    *os << c.golden;
}

class ExampleRunTest : public ::testing::TestWithParam<ExampleRun> {};

TEST_P(ExampleRunTest, AssemblesAndRunsToItsGoldenOutput) {
    const ExampleRun& c = GetParam();
    const std::string source = (kExamples / (std::string(c.program) + ".kv4")).string();

    const CliResult assembled = runCli({"asm", source});
    EXPECT_EQ(assembled.code, 0) << assembled.err;
    EXPECT_EQ(assembled.out, "StartAddress=" + std::to_string(c.startAddress) + "\n");

    std::vector<std::string> args{"run", source};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliResult run = runCli(args);
    EXPECT_EQ(run.code, c.exit) << run.err;
    EXPECT_EQ(run.err, "");
    ExpectGolden(run.out, std::string(c.golden) + ".out");
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleRunTest, ::testing::ValuesIn(kRuns),
                         [](const auto& info) {
                             std::string name = info.param.golden;
                             for (char& ch : name)
                                 if (ch == '-')
                                     ch = '_';
                             return name;
                         });

// The assembler reads 100 lines of 80 characters; an example edited past that would lose text
// without a message.
TEST(Examples, StayInsideTheSourceLimits) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kExamples)) {
        if (entry.path().extension() != ".kv4")
            continue;
        ++count;
        const std::string text = readBytes(entry.path());
        const auto bytes = Utf8ToCp1252(text);
        ASSERT_TRUE(bytes.has_value())
            << entry.path() << " is not UTF-8 of Windows-1252 characters";
        std::istringstream lines(*bytes);
        std::string line;
        int n = 0;
        while (std::getline(lines, line)) {
            ++n;
            EXPECT_LE(line.size(), 80u) << entry.path().filename() << " line " << n;
        }
        EXPECT_LE(n, 100) << entry.path().filename();
    }
    EXPECT_GE(count, 6);
}

} // namespace
} // namespace kv4::test
