#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/MachineState.h"
#include "session/GradeTests.h"

namespace kv4 {

enum class TestStatus : std::uint8_t { Pass, Fail, AsmError, NotGraded };
const char* StatusName(TestStatus s); // "pass", "fail", "asm-error", "not-graded"

// A program handed in for grading.
struct Submission {
    std::string name; // the file name without extension, or the subfolder's name
    std::string path; // the program file
    std::string file; // the program file as reports show it: relative to the submissions folder
    // Why it cannot be graded (in Spanish, for the reports), or empty: a subfolder with no
    // program or with several, a program's name on no regular file, a folder that cannot be
    // read. Such a submission is in every report, with no points.
    std::string notGraded;
};

struct TestOutcome {
    const GradeTest* test = nullptr;
    TestStatus status = TestStatus::Pass;
    std::string difference; // the first difference, the run's status text or the assembler's
    // What the run left (empty after an assembly error).
    std::string registers; // "A=.. X=.. ...", as `kv4cli run` prints it
    std::string runStatus; // UTF-8
    std::string screen;    // UTF-8
    std::uint64_t steps = 0;
    std::int64_t score = 0; // in hundredths, as the test's points
    std::string note;       // what the reader should know about how the test ran, or empty
};

struct SubmissionOutcome {
    const Submission* submission = nullptr;
    std::vector<TestOutcome> tests;
    std::int64_t score = 0; // in hundredths, as the tests' points
    std::int64_t maxScore = 0;
    bool allPassed() const { return score == maxScore && !failed(); }
    bool failed() const;
};

// Grades a program already on start-up memory: every test runs on a fresh copy of `loaded` as
// `kv4cli run` would with the test's options (an image from `image_start`, else `start`, else
// 0), and is compared. With `loaded` null the program did not load and `failure` says why (each
// test is then an asm-error); a submission that says why it is not graded is not run at all.
SubmissionOutcome GradeLoadedProgram(const Submission& submission, const TMachineState* loaded,
                                     bool image, const std::string& failure,
                                     const std::vector<const GradeTest*>& tests);

} // namespace kv4
