#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "session/Grading.h"

namespace kv4 {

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

// The table of kv4cli grade: a row per submission with a mark per test and the score, the class
// average, how many passed each test, then each failure. `submissions` are every submission that
// will be added (the first column's width).
std::unique_ptr<ReportWriter> MakeTableWriter(const std::vector<const GradeTest*>& tests,
                                              const std::vector<const Submission*>& submissions);

// The whole table of these outcomes as one text (UTF-8).
std::string GradeTableText(const std::vector<const GradeTest*>& tests,
                           const std::vector<SubmissionOutcome>& outcomes);

// The texts every report of a grading shares.
namespace grading {

// A submission's name or file as the reports show it: valid UTF-8.
std::string shown(const std::string& name);
// A name in the table: one line, control characters shown as spaces.
std::string tableName(const std::string& name);
// Characters on a terminal: UTF-8 continuation bytes take no column.
std::size_t columns(const std::string& text);
std::string padded(const std::string& text, std::size_t width);
// A text over several lines, the later ones indented under the first.
std::string indentedLines(const std::string& text, const std::string& indent);
// Hundredths with a decimal comma, as Spanish writes them: "2,50".
std::string decimalText(std::int64_t hundredths);
// Points (in hundredths): whole ones as such, others with two decimals ("2,25").
std::string pointsText(std::int64_t hundredths);
std::string scoreText(std::int64_t score, std::int64_t max); // "2,25/3"
// The average of `count` scores that add up to `total` (hundredths), to the hundredth.
std::string averageText(std::int64_t total, std::size_t count);
// A failure's text for the reader: the difference, then the test's own message.
std::string failureText(const TestOutcome& o);
// The note of a submission's tests (the same for each), or empty.
std::string noteOf(const SubmissionOutcome& s);
std::int64_t maxScore(const std::vector<const GradeTest*>& tests);

// Text that must wait until the end of a report: in an unnamed temporary file, so that a large
// class costs disk rather than memory (in memory if no temporary file can be made).
class Spool {
public:
    Spool();
    ~Spool();
    Spool(const Spool&) = delete;
    Spool& operator=(const Spool&) = delete;

    void append(std::string_view text);
    bool empty() const { return m_empty; }
    void copyTo(ReportSink& out);

private:
    std::string contents();

    std::FILE* m_file;
    std::string m_memory;
    bool m_empty = true;
};

} // namespace grading

} // namespace kv4
