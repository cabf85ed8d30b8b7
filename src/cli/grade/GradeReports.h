#pragma once

#include <string>
#include <vector>

#include "cli/grade/Grading.h"

namespace kv4::cli {

// What every report is made of. Nothing in a report changes from run to run: no times, no
// absolute paths, submissions in name order.
struct GradeReport {
    std::vector<const GradeTest*> tests;
    std::vector<SubmissionOutcome> outcomes;
};

// One row per submission, one column per test, the score; the class average; each failure.
std::string TableReport(const GradeReport& report);
// Everything, one JSON document; the shards' "submissions" together are the whole class's.
std::string JsonReport(const GradeReport& report);
// JUnit XML: a testsuite per submission, a testcase per test.
std::string JunitReport(const GradeReport& report);
// TAP 14: a subtest per submission.
std::string TapReport(const GradeReport& report);
// Gradescope's results.json for one submission.
std::string GradescopeResults(const SubmissionOutcome& outcome);
// The results.json of the one submission, or an object from each submission's name to its own.
std::string GradescopeReport(const GradeReport& report);

} // namespace kv4::cli
