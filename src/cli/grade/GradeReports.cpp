#include "cli/grade/GradeReports.h"

#include <nlohmann/json.hpp>
#ifndef KV4_NO_PUGIXML
#include <pugixml.hpp>
#endif
#include <stdexcept>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "core/Charset.h"

namespace kv4::cli {

namespace {

using Json = nlohmann::ordered_json;

// A document as text. Submission names are file names, whose bytes need not be UTF-8: such bytes
// come out as U+FFFD instead of stopping the report.
std::string dumped(const Json& doc, int indent = 2) {
    return doc.dump(indent, ' ', false, Json::error_handler_t::replace);
}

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

// Points (in hundredths) in JSON: an integer when whole, else a number with decimals.
Json pointsJson(std::int64_t hundredths) {
    if (hundredths % 100 == 0)
        return hundredths / 100;
    return static_cast<double>(hundredths) / 100;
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

// Text that must wait until the end of a report: in an unnamed temporary file, so that a large
// class costs disk rather than memory (in memory if no temporary file can be made).
class Spool {
public:
    Spool() : m_file(std::tmpfile()) {}
    ~Spool() {
        if (m_file)
            std::fclose(m_file);
    }
    Spool(const Spool&) = delete;
    Spool& operator=(const Spool&) = delete;

    void append(std::string_view text) {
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
    bool empty() const { return m_empty; }
    void copyTo(ReportSink& out) {
        if (!m_file) {
            out.write(m_memory);
            return;
        }
        std::rewind(m_file);
        char buffer[1 << 16];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0;)
            out.write(std::string_view(buffer, n));
    }

private:
    std::string contents() {
        std::string text;
        std::fflush(m_file);
        std::rewind(m_file);
        char buffer[1 << 16];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0;)
            text.append(buffer, n);
        return text;
    }

    std::FILE* m_file;
    std::string m_memory;
    bool m_empty = true;
};

// XML 1.0 has no place for most control characters, for U+FFFE and U+FFFF, nor for the halves
// of a surrogate pair (never valid UTF-8): each becomes U+FFFD.
std::string xmlText(const std::string& given) {
    const std::string text = ReplaceInvalidUtf8(given);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        // In valid UTF-8, EF BF BE and EF BF BF are always U+FFFE and U+FFFF.
        const bool nonCharacter = u == 0xEF && i + 2 < text.size() && text[i + 1] == '\xBF' &&
                                  (text[i + 2] == '\xBE' || text[i + 2] == '\xBF');
        if (nonCharacter) {
            out += "\xEF\xBF\xBD";
            i += 2;
        } else if ((u < 0x20 && u != '\n' && u != '\t' && u != '\r') || u == 0x7F) {
            out += "\xEF\xBF\xBD";
        } else {
            out += text[i];
        }
    }
    return out;
}

// A TAP description may not hold an unescaped '#', and is one line: a line feed, a carriage
// return (an end of line to some harnesses) or another control character is a space.
std::string tapText(const std::string& given) {
    const std::string text = ReplaceInvalidUtf8(given);
    std::string out;
    for (char c : text) {
        if (c == '#' || c == '\\')
            out += '\\';
        out += static_cast<unsigned char>(c) < 0x20 || c == '\x7F' ? ' ' : c;
    }
    return out;
}

Json testJson(const TestOutcome& o) {
    Json j;
    j["name"] = o.test->name;
    j["status"] = StatusName(o.status);
    j["score"] = pointsJson(o.score);
    j["max_score"] = pointsJson(o.test->points);
    j["hidden"] = o.test->hidden;
    j["difference"] = o.difference;
    if (o.status == TestStatus::Fail && !o.test->message.empty())
        j["message"] = o.test->message;
    if (o.status != TestStatus::AsmError && o.status != TestStatus::NotGraded) {
        j["registers"] = o.registers;
        j["run_status"] = o.runStatus;
        j["screen"] = o.screen;
        j["steps"] = o.steps;
    }
    if (!o.note.empty())
        j["note"] = o.note;
    return j;
}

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
        if (const std::string note = noteOf(s); !note.empty())
            m_failures.append(tableName(s.submission->name) + ": nota: " + note + '\n');
        for (const TestOutcome& o : s.tests) {
            if (o.status == TestStatus::AsmError || o.status == TestStatus::NotGraded) {
                // The same message for every test: once is enough.
                m_failures.append(tableName(s.submission->name) +
                                  (o.status == TestStatus::AsmError ? ": no ensambla: "
                                                                    : ": no se corrige: ") +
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
    std::int64_t m_total = 0;
    std::size_t m_count = 0;
    Spool m_failures;
};

class JsonWriter : public ReportWriter {
public:
    explicit JsonWriter(const std::vector<const GradeTest*>& tests) : m_tests(tests) {}
    void begin(ReportSink& out) override {
        Json doc;
        doc["tests"] = Json::array();
        for (const GradeTest* t : m_tests)
            doc["tests"].push_back(
                {{"name", t->name}, {"points", pointsJson(t->points)}, {"hidden", t->hidden}});
        doc["max_score"] = pointsJson(maxScore(m_tests));
        std::string head = dumped(doc);
        head.resize(head.size() - 2); // "\n}"
        out.write(head + ",\n  \"submissions\": [");
    }
    void add(const SubmissionOutcome& s, ReportSink& out) override {
        Json j;
        j["name"] = s.submission->name;
        j["file"] = s.submission->file;
        j["score"] = pointsJson(s.score);
        j["max_score"] = pointsJson(s.maxScore);
        j["tests"] = Json::array();
        for (const TestOutcome& o : s.tests)
            j["tests"].push_back(testJson(o));
        out.write((m_count++ == 0 ? "\n    " : ",\n    ") + indentedLines(dumped(j), "    "));
    }
    void end(ReportSink& out) override { out.write(m_count == 0 ? "]\n}\n" : "\n  ]\n}\n"); }

private:
    std::vector<const GradeTest*> m_tests;
    std::size_t m_count = 0;
};

#ifndef KV4_NO_PUGIXML
class JunitWriter : public ReportWriter {
    // Points (hundredths) as a property's value: "5", "2.5".
    static void addProperty(pugi::xml_node properties, const char* name, std::int64_t points) {
        pugi::xml_node p = properties.append_child("property");
        p.append_attribute("name") = name;
        p.append_attribute("value") = pointsJson(points).dump().c_str();
    }

public:
    void begin(ReportSink&) override {}
    void add(const SubmissionOutcome& s, ReportSink&) override {
        pugi::xml_document doc;
        pugi::xml_node suite = doc.append_child("testsuite");
        // The points, for a CI that reads them: the submission's score and each test's.
        pugi::xml_node properties = suite.append_child("properties");
        addProperty(properties, "puntos", s.score);
        addProperty(properties, "puntos_max", s.maxScore);
        std::size_t suiteFailures = 0, suiteErrors = 0;
        for (const TestOutcome& o : s.tests) {
            pugi::xml_node tc = suite.append_child("testcase");
            tc.append_attribute("name") = xmlText(o.test->name).c_str();
            tc.append_attribute("classname") = xmlText(s.submission->name).c_str();
            pugi::xml_node points = tc.append_child("properties");
            addProperty(points, "puntos", o.score);
            addProperty(points, "puntos_max", o.test->points);
            if (o.status != TestStatus::Pass) {
                const bool error =
                    o.status == TestStatus::AsmError || o.status == TestStatus::NotGraded;
                pugi::xml_node f = tc.append_child(error ? "error" : "failure");
                f.append_attribute("message") = xmlText(o.difference).c_str();
                f.append_attribute("type") = StatusName(o.status);
                if (o.status == TestStatus::Fail && !o.test->message.empty())
                    f.text() = xmlText(o.test->message).c_str();
                ++(error ? suiteErrors : suiteFailures);
            }
            if (o.status == TestStatus::Pass || o.status == TestStatus::Fail)
                tc.append_child("system-out").text() = xmlText(o.screen).c_str();
            if (!o.note.empty())
                tc.append_child("system-err").text() = xmlText(o.note).c_str();
        }
        // The counts go first, as JUnit readers expect them, though they are known last.
        suite.prepend_attribute("skipped") = 0;
        suite.prepend_attribute("errors") = suiteErrors;
        suite.prepend_attribute("failures") = suiteFailures;
        suite.prepend_attribute("tests") = s.tests.size();
        suite.prepend_attribute("name") = xmlText(s.submission->name).c_str();
        std::ostringstream text;
        suite.print(text, "  ", pugi::format_default, pugi::encoding_utf8, 1);
        m_suites.append(text.str());
        m_tests += s.tests.size();
        m_failures += suiteFailures;
        m_errors += suiteErrors;
        ++m_count;
    }
    void end(ReportSink& out) override {
        // The totals of the root element are known only now: it is written around the suites.
        pugi::xml_document doc;
        pugi::xml_node decl = doc.append_child(pugi::node_declaration);
        decl.append_attribute("version") = "1.0";
        decl.append_attribute("encoding") = "UTF-8";
        pugi::xml_node suites = doc.append_child("testsuites");
        suites.append_attribute("name") = "kv4cli grade";
        suites.append_attribute("tests") = m_tests;
        suites.append_attribute("failures") = m_failures;
        suites.append_attribute("errors") = m_errors;
        if (m_count > 0)
            suites.append_child("kv4-suites");
        std::ostringstream text;
        doc.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
        const std::string whole = text.str();
        const std::string mark = "  <kv4-suites />\n";
        const std::size_t at = whole.find(mark);
        if (at == std::string::npos) {
            out.write(whole);
            return;
        }
        out.write(std::string_view(whole).substr(0, at));
        m_suites.copyTo(out);
        out.write(std::string_view(whole).substr(at + mark.size()));
    }

private:
    Spool m_suites;
    std::size_t m_tests = 0, m_failures = 0, m_errors = 0, m_count = 0;
};
#endif

class TapWriter : public ReportWriter {
public:
    explicit TapWriter(std::size_t submissions) : m_submissions(submissions) {}
    // Version 13 with the indented subtests its readers know: Debian's prove (TAP::Harness
    // 3.44) refuses any report that says 14, and tap-parser reads both.
    void begin(ReportSink& out) override {
        out.write("TAP version 13\n1.." + std::to_string(m_submissions) + '\n');
    }
    void add(const SubmissionOutcome& s, ReportSink& out) override {
        std::string text = "# Subtest: " + tapText(s.submission->name) + '\n';
        text += "    1.." + std::to_string(s.tests.size()) + '\n';
        std::size_t k = 0;
        for (const TestOutcome& o : s.tests) {
            const bool pass = o.status == TestStatus::Pass;
            text += std::string("    ") + (pass ? "ok " : "not ok ") + std::to_string(++k) +
                    " - " + tapText(o.test->name) + '\n';
            if (!pass)
                text += "      ---\n      message: " + dumped(Json(o.difference), -1) +
                        "\n      status: " + StatusName(o.status) +
                        (o.status == TestStatus::Fail && !o.test->message.empty()
                             ? "\n      feedback: " + dumped(Json(o.test->message), -1)
                             : std::string()) +
                        "\n      ...\n";
        }
        if (const std::string note = noteOf(s); !note.empty())
            text += "    # nota: " + tapText(note) + '\n';
        text += "    # puntos: " + scoreText(s.score, s.maxScore) + '\n';
        text += std::string(s.failed() ? "not ok " : "ok ") + std::to_string(++m_count) + " - " +
                tapText(s.submission->name) + '\n';
        out.write(text);
    }
    void end(ReportSink&) override {}

private:
    std::size_t m_submissions;
    std::size_t m_count = 0;
};

class GradescopeWriter : public ReportWriter {
public:
    explicit GradescopeWriter(std::size_t submissions) : m_one(submissions == 1) {}
    void begin(ReportSink& out) override {
        if (!m_one)
            out.write("{");
    }
    void add(const SubmissionOutcome& s, ReportSink& out) override {
        std::string results = GradescopeResults(s);
        if (m_one) {
            out.write(results);
            return;
        }
        results.pop_back(); // the line feed that ends a document
        out.write((m_count++ == 0 ? "\n  " : ",\n  ") + dumped(Json(s.submission->name)) + ": " +
                  indentedLines(results, "  "));
    }
    void end(ReportSink& out) override {
        if (!m_one)
            out.write(m_count == 0 ? "}\n" : "\n}\n");
    }

private:
    bool m_one;
    std::size_t m_count = 0;
};

// A field of RFC 4180: quoted when it holds a comma, a quote or a line end. A field that a
// spreadsheet would take for a formula (a student's file named "=HYPERLINK(...)") starts with an
// apostrophe, so that it is shown as text and never evaluated.
std::string csvField(const std::string& given) {
    std::string text = shown(given);
    if (!text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos)
        text.insert(text.begin(), '\'');
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + '"';
}

// For a spreadsheet: a row per submission, the points of each test and the score, in UTF-8 with
// a byte order mark (so that accents open right), lines ended by CR LF.
class CsvWriter : public ReportWriter {
public:
    explicit CsvWriter(const std::vector<const GradeTest*>& tests) : m_tests(tests) {}
    void begin(ReportSink& out) override {
        std::string line = "\xEF\xBB\xBF" "entrega";
        for (const GradeTest* t : m_tests)
            line += "," + csvField(t->name);
        out.write(line + ",puntos,m\xC3\xA1ximo\r\n");
    }
    void add(const SubmissionOutcome& s, ReportSink& out) override {
        std::string line = csvField(s.submission->name);
        for (const TestOutcome& o : s.tests)
            line += "," + csvField(pointsText(o.score));
        out.write(line + "," + csvField(pointsText(s.score)) + "," +
                  csvField(pointsText(s.maxScore)) + "\r\n");
    }
    void end(ReportSink&) override {}

private:
    std::vector<const GradeTest*> m_tests;
};

std::string htmlText(const std::string& given) {
    std::string out;
    for (char c : xmlText(given)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// One page to publish, needing nothing else: the class's table, its average, each failure.
class HtmlWriter : public ReportWriter {
public:
    explicit HtmlWriter(const std::vector<const GradeTest*>& tests) : m_tests(tests) {}
    void begin(ReportSink& out) override {
        std::string head =
            "<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<title>Correcci\xC3\xB3n</title>\n<style>\n"
            "body { font-family: sans-serif; }\n"
            "table { border-collapse: collapse; }\n"
            "th, td { border: 1px solid #999; padding: 0.2em 0.6em; }\n"
            "td.si { color: #060; text-align: center; }\n"
            "td.no { color: #b00; text-align: center; }\n"
            "td.puntos { text-align: right; }\n"
            "li { white-space: pre-wrap; }\n"
            "</style>\n</head>\n<body>\n<h1>Correcci\xC3\xB3n</h1>\n<table>\n"
            "<tr><th>entrega</th>";
        for (const GradeTest* t : m_tests)
            head += "<th>" + htmlText(t->name) + "</th>";
        out.write(head + "<th>puntos</th></tr>\n");
    }
    void add(const SubmissionOutcome& s, ReportSink& out) override {
        std::string row = "<tr><td>" + htmlText(s.submission->name) + "</td>";
        for (const TestOutcome& o : s.tests)
            row += o.status == TestStatus::Pass ? "<td class=\"si\">\xE2\x9C\x93</td>"
                                                : "<td class=\"no\">\xE2\x9C\x97</td>";
        out.write(row + "<td class=\"puntos\">" + scoreText(s.score, s.maxScore) +
                  "</td></tr>\n");
        m_total += s.score;
        ++m_count;
        const std::string name = htmlText(s.submission->name);
        if (const std::string note = noteOf(s); !note.empty())
            m_failures.append("<li><b>" + name + "</b>: nota: " + htmlText(note) + "</li>\n");
        for (const TestOutcome& o : s.tests) {
            if (o.status == TestStatus::AsmError || o.status == TestStatus::NotGraded) {
                m_failures.append("<li><b>" + name + "</b>: " +
                                  (o.status == TestStatus::AsmError ? "no ensambla: "
                                                                    : "no se corrige: ") +
                                  htmlText(o.difference) + "</li>\n");
                break;
            }
            if (o.status == TestStatus::Fail)
                m_failures.append("<li><b>" + name + ", " + htmlText(o.test->name) + "</b>: " +
                                  htmlText(failureText(o)) + "</li>\n");
        }
    }
    void end(ReportSink& out) override {
        out.write("</table>\n<p>media de la clase: " + averageText(m_total, m_count) + " de " +
                  pointsText(maxScore(m_tests)) + "</p>\n");
        if (!m_failures.empty()) {
            out.write("<h2>Fallos</h2>\n<ul>\n");
            m_failures.copyTo(out);
            out.write("</ul>\n");
        }
        out.write("</body>\n</html>\n");
    }

private:
    std::vector<const GradeTest*> m_tests;
    std::int64_t m_total = 0;
    std::size_t m_count = 0;
    Spool m_failures;
};

} // namespace

std::unique_ptr<ReportWriter> MakeReportWriter(std::string_view format,
                                               const std::vector<const GradeTest*>& tests,
                                               const std::vector<const Submission*>& submissions) {
    if (format == "json")
        return std::make_unique<JsonWriter>(tests);
    if (format == "junit")
#ifdef KV4_NO_PUGIXML
        // The WebAssembly build has no XML library (see web/cmake/packages/pugixml).
        throw std::runtime_error("the JUnit report is not available in this build");
#else
        return std::make_unique<JunitWriter>();
#endif
    if (format == "tap")
        return std::make_unique<TapWriter>(submissions.size());
    if (format == "gradescope")
        return std::make_unique<GradescopeWriter>(submissions.size());
    if (format == "csv")
        return std::make_unique<CsvWriter>(tests);
    if (format == "html")
        return std::make_unique<HtmlWriter>(tests);
    return std::make_unique<TableWriter>(tests, submissions);
}

std::string GradescopeResults(const SubmissionOutcome& s) {
    Json doc;
    doc["score"] = pointsJson(s.score);
    std::string output;
    if (!s.tests.empty() && s.tests[0].status == TestStatus::AsmError)
        output = "no ensambla: " + s.tests[0].difference;
    if (!s.tests.empty() && s.tests[0].status == TestStatus::NotGraded)
        output = "no se corrige: " + s.tests[0].difference;
    if (const std::string note = noteOf(s); !note.empty())
        output += (output.empty() ? "" : "\n") + note;
    if (!output.empty())
        doc["output"] = output;
    doc["tests"] = Json::array();
    for (const TestOutcome& o : s.tests)
        doc["tests"].push_back({{"name", o.test->name},
                                {"score", pointsJson(o.score)},
                                {"max_score", pointsJson(o.test->points)},
                                {"status", o.status == TestStatus::Pass ? "passed" : "failed"},
                                {"output", failureText(o)},
                                {"visibility", o.test->hidden ? "after_published" : "visible"}});
    return dumped(doc) + '\n';
}

std::string GradescopeSeveralPrograms(const std::vector<std::string>& files) {
    std::string list;
    for (const std::string& f : files)
        list += (list.empty() ? "" : ", ") + f;
    Json doc;
    doc["score"] = 0;
    doc["output"] = "no se corrige: la entrega tiene " + std::to_string(files.size()) +
                    " programas (" + list + "); entregue uno solo";
    doc["tests"] = Json::array();
    return dumped(doc) + '\n';
}

std::string GradescopeNothingToGrade() {
    Json doc;
    doc["score"] = 0;
    doc["output"] = "no se corrige: no hay ning\xC3\xBAn programa (.kv4 u .ob4) en la entrega";
    doc["tests"] = Json::array();
    return dumped(doc) + '\n';
}

} // namespace kv4::cli
