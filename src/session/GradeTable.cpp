#include "session/GradeTable.h"

#include <algorithm>

#include "core/Charset.h"

namespace kv4 {

namespace grading {

// A submission's name or file as the reports show it: valid UTF-8.
std::string shown(const std::string& name) {
    return ReplaceInvalidUtf8(name);
}

// A name in the table: one line, whose columns can be counted, so control characters (a line
// feed or a tab in a test's name or a file's) are shown as spaces.
std::string tableName(const std::string& name) {
    std::string text = shown(name);
    std::replace_if(
        text.begin(), text.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }, ' ');
    return text;
}

// Characters on a terminal: UTF-8 continuation bytes take no column.
std::size_t columns(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string padded(const std::string& text, std::size_t width) {
    return text + std::string(width - std::min(width, columns(text)), ' ');
}

// A text over several lines, the later ones indented under the first.
std::string indentedLines(const std::string& text, const std::string& indent) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '\n')
            out += indent;
    }
    return out;
}

// Hundredths with a decimal comma, as Spanish writes them: "2,50".
std::string decimalText(std::int64_t hundredths) {
    std::string cents = std::to_string(hundredths % 100);
    return std::to_string(hundredths / 100) + "," + (cents.size() < 2 ? "0" : "") + cents;
}

// Points (in hundredths) as the table writes them: whole ones as such, others with two decimals.
std::string pointsText(std::int64_t hundredths) {
    return hundredths % 100 == 0 ? std::to_string(hundredths / 100) : decimalText(hundredths);
}

std::string scoreText(std::int64_t score, std::int64_t max) {
    return pointsText(score) + "/" + pointsText(max);
}

// The average of `count` scores that add up to `total` (hundredths), to the hundredth.
std::string averageText(std::int64_t total, std::size_t count) {
    const auto n = static_cast<std::int64_t>(count);
    return decimalText(count == 0 ? 0 : (total * 2 + n) / (2 * n));
}

// A failure's text for the reader: the difference, then the test's own message.
std::string failureText(const TestOutcome& o) {
    return o.status == TestStatus::Fail && !o.test->message.empty()
               ? o.difference + "\n" + o.test->message
               : o.difference;
}

// The note of a submission's tests (the same for each), or empty.
std::string noteOf(const SubmissionOutcome& s) {
    for (const TestOutcome& o : s.tests)
        if (!o.note.empty())
            return o.note;
    return {};
}

std::int64_t maxScore(const std::vector<const GradeTest*>& tests) {
    std::int64_t max = 0;
    for (const GradeTest* t : tests)
        max += t->points;
    return max;
}

Spool::Spool() : m_file(std::tmpfile()) {}

Spool::~Spool() {
    if (m_file)
        std::fclose(m_file);
}

void Spool::append(std::string_view text) {
    m_empty = m_empty && text.empty();
    if (!m_file || std::fwrite(text.data(), 1, text.size(), m_file) != text.size()) {
        // The disk is full: what was spooled so far goes on in memory.
        if (m_file) {
            m_memory = contents();
            std::fclose(m_file);
            m_file = nullptr;
        }
        m_memory.append(text);
    }
}

void Spool::copyTo(ReportSink& out) {
    if (!m_file) {
        out.write(m_memory);
        return;
    }
    std::rewind(m_file);
    char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0;)
        out.write(std::string_view(buffer, n));
}

std::string Spool::contents() {
    std::string text;
    std::fflush(m_file);
    std::rewind(m_file);
    char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0;)
        text.append(buffer, n);
    return text;
}

} // namespace grading

namespace {

using namespace grading;

class TableWriter : public ReportWriter {
public:
    TableWriter(const std::vector<const GradeTest*>& tests,
                const std::vector<const Submission*>& submissions)
        : m_tests(tests) {
        // The columns' widths are known before any outcome: the names, and one mark.
        std::vector<std::string> header{"entrega"};
        for (const GradeTest* t : tests)
            header.push_back(tableName(t->name));
        header.push_back("puntos");
        m_widths.assign(header.size(), 1);
        for (std::size_t c = 0; c < header.size(); ++c)
            m_widths[c] = std::max(m_widths[c], columns(header[c]));
        for (const Submission* s : submissions)
            m_widths[0] = std::max(m_widths[0], columns(tableName(s->name)));
        m_header = std::move(header);
    }
    void begin(ReportSink& out) override { out.write(line(m_header)); }
    void add(const SubmissionOutcome& s, ReportSink& out) override {
        std::vector<std::string> row{tableName(s.submission->name)};
        for (const TestOutcome& o : s.tests)
            row.push_back(o.status == TestStatus::Pass ? "\xE2\x9C\x93" : "\xE2\x9C\x97");
        row.push_back(scoreText(s.score, s.maxScore));
        out.write(line(row));
        m_total += s.score;
        ++m_count;
        m_passed.resize(s.tests.size());
        for (std::size_t t = 0; t < s.tests.size(); ++t)
            m_passed[t] += s.tests[t].status == TestStatus::Pass ? 1 : 0;
        if (const std::string note = noteOf(s); !note.empty())
            m_failures.append(tableName(s.submission->name) + ": nota: " + note + '\n');
        for (const TestOutcome& o : s.tests) {
            if (o.status == TestStatus::AsmError || o.status == TestStatus::NotGraded) {
                // The same message for every test: once is enough.
                m_failures.append(
                    tableName(s.submission->name) +
                    (o.status == TestStatus::AsmError ? ": no ensambla: " : ": no se corrige: ") +
                    indentedLines(o.difference, "    ") + '\n');
                break;
            }
            if (o.status == TestStatus::Fail)
                m_failures.append(tableName(s.submission->name) + ", " + tableName(o.test->name) +
                                  ": " + indentedLines(failureText(o), "    ") + '\n');
        }
    }
    void end(ReportSink& out) override {
        out.write("media de la clase: " + averageText(m_total, m_count) + " de " +
                  pointsText(maxScore(m_tests)) + '\n');
        out.write(passRates());
        if (!m_failures.empty()) {
            out.write("\n");
            m_failures.copyTo(out);
        }
    }

private:
    std::string line(const std::vector<std::string>& row) const {
        std::string text;
        for (std::size_t c = 0; c < row.size(); ++c)
            text += c + 1 < row.size() ? padded(row[c], m_widths[c] + 2) : row[c];
        return text + '\n';
    }

    std::vector<const GradeTest*> m_tests;
    std::vector<std::string> m_header;
    std::vector<std::size_t> m_widths;
    // How many submissions passed each test, and of how many: a line per test under a header,
    // the names in a column of their own. Nothing for a class of no submission.
    std::string passRates() const {
        if (m_count == 0)
            return {};
        std::size_t width = columns("prueba");
        for (const GradeTest* t : m_tests)
            width = std::max(width, columns(tableName(t->name)));
        std::string text = "\n" + padded("prueba", width + 2) + "superada por\n";
        for (std::size_t t = 0; t < m_tests.size(); ++t) {
            const std::size_t passed = t < m_passed.size() ? m_passed[t] : 0;
            const std::size_t percent = (200 * passed + m_count) / (2 * m_count);
            text += padded(tableName(m_tests[t]->name), width + 2) + std::to_string(passed) +
                    " de " + std::to_string(m_count) + " (" + std::to_string(percent) + " %)\n";
        }
        return text;
    }

    std::int64_t m_total = 0;
    std::size_t m_count = 0;
    std::vector<std::size_t> m_passed; // per test, in the order of m_tests
    Spool m_failures;
};

class StringSink : public ReportSink {
public:
    void write(std::string_view text) override { m_text.append(text); }
    std::string m_text;
};

} // namespace

std::unique_ptr<ReportWriter> MakeTableWriter(const std::vector<const GradeTest*>& tests,
                                              const std::vector<const Submission*>& submissions) {
    return std::make_unique<TableWriter>(tests, submissions);
}

std::string GradeTableText(const std::vector<const GradeTest*>& tests,
                           const std::vector<SubmissionOutcome>& outcomes) {
    std::vector<const Submission*> submissions;
    for (const SubmissionOutcome& o : outcomes)
        submissions.push_back(o.submission);
    const std::unique_ptr<ReportWriter> writer = MakeTableWriter(tests, submissions);
    StringSink sink;
    writer->begin(sink);
    for (const SubmissionOutcome& o : outcomes)
        writer->add(o, sink);
    writer->end(sink);
    return sink.m_text;
}

} // namespace kv4
