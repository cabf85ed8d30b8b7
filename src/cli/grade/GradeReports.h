#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/grade/Grading.h"

namespace kv4::cli {

// Where a report goes, piece by piece.
class ReportSink {
public:
    virtual ~ReportSink() = default;
    virtual void write(std::string_view text) = 0;
};

// A report made while the class is graded: begin() once, add() for each submission's outcome in
// name order, end() once. Between the calls a writer keeps only running totals; what it must
// write after them (the table's failures, JUnit's suites after its totals) waits in an unnamed
// temporary file. Nothing in a report changes from run to run: no times, no absolute paths.
class ReportWriter {
public:
    virtual ~ReportWriter() = default;
    virtual void begin(ReportSink& out) = 0;
    virtual void add(const SubmissionOutcome& outcome, ReportSink& out) = 0;
    virtual void end(ReportSink& out) = 0;
};

// The writer of a format: "table" (a row per submission, a column per test, the score; the class
// average; each failure), "json" (everything, one document; the shards' "submissions" together
// are the whole class's), "junit" (a testsuite per submission, a testcase per test), "tap" (TAP
// 13, an indented subtest per submission) or "gradescope" (the results.json of the one submission, or an
// object from each submission's name to its own), "csv" (a row per submission, for a
// spreadsheet) or "html" (one page: the table, the average, each failure). `tests` are the
// tests graded, `submissions` every submission that will be added.
std::unique_ptr<ReportWriter> MakeReportWriter(std::string_view format,
                                               const std::vector<const GradeTest*>& tests,
                                               const std::vector<const Submission*>& submissions);

// Gradescope's results.json for one submission; a top-level "output" says why it could not be
// graded or did not assemble, and how it ran when that needs saying.
std::string GradescopeResults(const SubmissionOutcome& outcome);
// The results.json of a submission with no program at all: no points, and why.
std::string GradescopeNothingToGrade();
// The results.json of a submission of several programs (`files`): no points, and why.
std::string GradescopeSeveralPrograms(const std::vector<std::string>& files);

} // namespace kv4::cli
