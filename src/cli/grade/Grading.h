#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cli/grade/GradeTests.h"
#include "cli/grade/Submissions.h"

namespace kv4::cli {

enum class TestStatus : std::uint8_t { Pass, Fail, AsmError, NotGraded };
const char* StatusName(TestStatus s); // "pass", "fail", "asm-error", "not-graded"

struct TestOutcome {
    const GradeTest* test = nullptr;
    TestStatus status = TestStatus::Pass;
    std::string difference; // the first difference, the run's status text or the assembler's
    // What the run left (empty after an assembly error).
    std::string registers; // "A=.. X=.. ...", as `run` prints it
    std::string runStatus; // UTF-8
    std::string screen;    // UTF-8
    std::uint64_t steps = 0;
    std::int64_t score = 0; // in hundredths, as the test's points
    std::string note; // what the reader should know about how the test ran, or empty
};

struct SubmissionOutcome {
    const Submission* submission = nullptr;
    std::vector<TestOutcome> tests;
    std::int64_t score = 0; // in hundredths, as the tests' points
    std::int64_t maxScore = 0;
    bool allPassed() const { return score == maxScore && !failed(); }
    bool failed() const;
};

// Loads the submission once (a source is assembled once), then runs every test on a fresh copy
// of that machine as `kv4cli run` would with the test's options, and compares.
SubmissionOutcome GradeSubmission(const Submission& submission,
                                  const std::vector<const GradeTest*>& tests);

// Every submission with `jobs` threads, each outcome handed to `take` in the order of
// `submissions` as soon as it and those before it are graded; only a few outcomes per thread are
// held at any time. `take` returns false to stop grading; the result is false then.
bool GradeInOrder(const std::vector<const Submission*>& submissions,
                  const std::vector<const GradeTest*>& tests, unsigned jobs,
                  const std::function<bool(SubmissionOutcome&&)>& take);

// Every submission with `jobs` threads; the outcomes come in the order of `submissions`.
std::vector<SubmissionOutcome> GradeAll(const std::vector<const Submission*>& submissions,
                                        const std::vector<const GradeTest*>& tests, unsigned jobs);

} // namespace kv4::cli
