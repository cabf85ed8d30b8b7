#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cli/grade/GradeTests.h"
#include "cli/grade/Submissions.h"
#include "session/Grading.h"

namespace kv4::cli {

using kv4::StatusName;
using kv4::SubmissionOutcome;
using kv4::TestOutcome;
using kv4::TestStatus;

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
