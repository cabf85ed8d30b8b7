#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv4::cli {

// The registers a test may check, in the order differences are looked for.
enum class Register : std::uint8_t { A, X, CP, Z, EI, TECL, PANT };
const char* RegisterName(Register r);

// How a test's run must end.
enum class Expect : std::uint8_t { Halt, Stopped, Outside };

// One [[test]] of a tests file, its [defaults] already applied.
struct GradeTest {
    std::string name;
    std::int64_t points = 100; // in hundredths of a point: 1 point, 2.5 points are 100, 250
    std::string message;       // shown with a failure of this test, or empty
    bool hidden = false;
    std::optional<std::uint16_t> start; // default: where "&Pppio. a fin" would start
    std::optional<std::uint16_t> imageStart; // for an .ob4 submission; default: start
    std::string keys;                   // console codes, as --keys gives them
    std::uint64_t maxSteps = 100000;
    Expect expect = Expect::Halt;
    std::optional<std::string> screen; // UTF-8, as `run` prints it after "SCREEN="
    std::map<Register, std::uint16_t> registers;
    std::map<std::uint16_t, std::uint16_t> memory; // address -> word
    // Set before the run, after the registers are cleared as a run clears them: the program's
    // input data.
    std::map<Register, std::uint16_t> givenRegisters; // never CP (that is `start`)
    std::map<std::uint16_t, std::uint16_t> givenMemory; // address (0-4091) -> word
};

// The tests of a tests file, or the message that refuses it: "FILE:LINE: KEY: what is wrong".
struct GradeTestsRead {
    std::vector<GradeTest> tests;
    std::string error;
    bool unreadable = false; // the file itself could not be read (a file error, not its text)
    explicit operator bool() const { return error.empty(); }
};

// Reads a tests file (TOML: a [defaults] table and [[test]] tables).
GradeTestsRead ReadGradeTests(const std::string& path);
// The same for the text of a file; `path` names it in messages.
GradeTestsRead ParseGradeTests(std::string_view text, const std::string& path);

} // namespace kv4::cli
