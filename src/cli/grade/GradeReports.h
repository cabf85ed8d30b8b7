#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/grade/Grading.h"
#include "session/GradeTable.h"

namespace kv4::cli {

using kv4::ReportSink;
using kv4::ReportWriter;

// The writer of a format: "table" (a row per submission, a column per test, the score; the class
// average; each failure), "json" (everything, one document; the shards' "submissions" together
// are the whole class's), "junit" (a testsuite per submission, a testcase per test), "tap" (TAP
// 13, an indented subtest per submission) or "gradescope" (the results.json of the one submission,
// or an object from each submission's name to its own), "csv" (a row per submission, for a
// spreadsheet) or "html" (one page: the table, the average, each failure). `tests` are the
// tests graded, `submissions` every submission that will be added.
// `skipped` are the lines that say which files of the folder are not graded and why: the json
// report carries them (as "skipped", when there are any), so that grade merge can say them once
// for the class.
std::unique_ptr<ReportWriter> MakeReportWriter(std::string_view format,
                                               const std::vector<const GradeTest*>& tests,
                                               const std::vector<const Submission*>& submissions,
                                               const std::vector<std::string>& skipped = {});

// Gradescope's results.json for one submission; a top-level "output" says why it could not be
// graded or did not assemble, and how it ran when that needs saying.
std::string GradescopeResults(const SubmissionOutcome& outcome);
// The results.json of a submission with no program at all: no points, and why.
std::string GradescopeNothingToGrade();
// The results.json of a submission of several programs (`files`): no points, and why.
std::string GradescopeSeveralPrograms(const std::vector<std::string>& files);

} // namespace kv4::cli
