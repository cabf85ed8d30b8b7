#include "cli/grade/GradeReports.h"

#include <nlohmann/json.hpp>
#ifndef KV4_NO_PUGIXML
#include <pugixml.hpp>
#else
#include <stdexcept>
#endif

#include <algorithm>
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

std::string scoreText(std::int64_t score, std::int64_t max) {
    return std::to_string(score) + "/" + std::to_string(max);
}

// Hundredths with a decimal comma, as Spanish writes them.
std::string averageText(std::int64_t total, std::size_t count) {
    const std::int64_t hundredths = count == 0 ? 0
                                               : (total * 200 + static_cast<std::int64_t>(count)) /
                                                     (2 * static_cast<std::int64_t>(count));
    std::string cents = std::to_string(hundredths % 100);
    return std::to_string(hundredths / 100) + "," + (cents.size() < 2 ? "0" : "") + cents;
}

std::int64_t maxScore(const GradeReport& report) {
    std::int64_t max = 0;
    for (const GradeTest* t : report.tests)
        max += t->points;
    return max;
}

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
    j["score"] = o.score;
    j["max_score"] = o.test->points;
    j["hidden"] = o.test->hidden;
    j["difference"] = o.difference;
    if (o.status != TestStatus::AsmError) {
        j["registers"] = o.registers;
        j["run_status"] = o.runStatus;
        j["screen"] = o.screen;
        j["steps"] = o.steps;
    }
    return j;
}

} // namespace

std::string TableReport(const GradeReport& report) {
    std::vector<std::string> header{"entrega"};
    for (const GradeTest* t : report.tests)
        header.push_back(tableName(t->name));
    header.push_back("puntos");
    std::vector<std::vector<std::string>> rows{header};
    std::int64_t total = 0;
    for (const SubmissionOutcome& s : report.outcomes) {
        std::vector<std::string> row{tableName(s.submission->name)};
        for (const TestOutcome& o : s.tests)
            row.push_back(o.status == TestStatus::Pass ? "\xE2\x9C\x93" : "\xE2\x9C\x97");
        row.push_back(scoreText(s.score, s.maxScore));
        rows.push_back(row);
        total += s.score;
    }
    std::vector<std::size_t> widths(header.size(), 0);
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], columns(row[c]));

    std::string out;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c)
            line += c + 1 < row.size() ? padded(row[c], widths[c] + 2) : row[c];
        out += line + '\n';
    }
    out += "media de la clase: " + averageText(total, report.outcomes.size()) + " de " +
           std::to_string(maxScore(report)) + '\n';

    std::string failures;
    for (const SubmissionOutcome& s : report.outcomes)
        for (const TestOutcome& o : s.tests) {
            if (o.status == TestStatus::AsmError) {
                // The same message for every test: once is enough.
                failures += tableName(s.submission->name) +
                            ": no ensambla: " + indentedLines(o.difference, "    ") + '\n';
                break;
            }
            if (o.status == TestStatus::Fail)
                failures += tableName(s.submission->name) + ", " + tableName(o.test->name) + ": " +
                            indentedLines(o.difference, "    ") + '\n';
        }
    if (!failures.empty())
        out += '\n' + failures;
    return out;
}

std::string JsonReport(const GradeReport& report) {
    Json doc;
    doc["tests"] = Json::array();
    for (const GradeTest* t : report.tests)
        doc["tests"].push_back({{"name", t->name}, {"points", t->points}, {"hidden", t->hidden}});
    doc["max_score"] = maxScore(report);
    doc["submissions"] = Json::array();
    for (const SubmissionOutcome& s : report.outcomes) {
        Json j;
        j["name"] = s.submission->name;
        j["file"] = s.submission->file;
        j["score"] = s.score;
        j["max_score"] = s.maxScore;
        j["tests"] = Json::array();
        for (const TestOutcome& o : s.tests)
            j["tests"].push_back(testJson(o));
        doc["submissions"].push_back(std::move(j));
    }
    return dumped(doc) + '\n';
}

#ifdef KV4_NO_PUGIXML
// The WebAssembly build has no XML library (see web/cmake/packages/pugixml).
std::string JunitReport(const GradeReport&) {
    throw std::runtime_error("the JUnit report is not available in this build");
}
#else
std::string JunitReport(const GradeReport& report) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node suites = doc.append_child("testsuites");
    suites.append_attribute("name") = "kv4cli grade";
    std::size_t tests = 0, failures = 0, errors = 0;
    for (const SubmissionOutcome& s : report.outcomes) {
        pugi::xml_node suite = suites.append_child("testsuite");
        std::size_t suiteFailures = 0, suiteErrors = 0;
        for (const TestOutcome& o : s.tests) {
            pugi::xml_node tc = suite.append_child("testcase");
            tc.append_attribute("name") = xmlText(o.test->name).c_str();
            tc.append_attribute("classname") = xmlText(s.submission->name).c_str();
            if (o.status != TestStatus::Pass) {
                const bool error = o.status == TestStatus::AsmError;
                pugi::xml_node f = tc.append_child(error ? "error" : "failure");
                f.append_attribute("message") = xmlText(o.difference).c_str();
                f.append_attribute("type") = StatusName(o.status);
                ++(error ? suiteErrors : suiteFailures);
            }
            if (o.status != TestStatus::AsmError)
                tc.append_child("system-out").text() = xmlText(o.screen).c_str();
        }
        // The counts go first, as JUnit readers expect them, though they are known last.
        suite.prepend_attribute("skipped") = 0;
        suite.prepend_attribute("errors") = suiteErrors;
        suite.prepend_attribute("failures") = suiteFailures;
        suite.prepend_attribute("tests") = s.tests.size();
        suite.prepend_attribute("name") = xmlText(s.submission->name).c_str();
        tests += s.tests.size();
        failures += suiteFailures;
        errors += suiteErrors;
    }
    suites.append_attribute("tests") = tests;
    suites.append_attribute("failures") = failures;
    suites.append_attribute("errors") = errors;
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}
#endif

std::string TapReport(const GradeReport& report) {
    std::string out = "TAP version 14\n1.." + std::to_string(report.outcomes.size()) + '\n';
    std::size_t n = 0;
    for (const SubmissionOutcome& s : report.outcomes) {
        out += "# Subtest: " + tapText(s.submission->name) + '\n';
        out += "    1.." + std::to_string(s.tests.size()) + '\n';
        std::size_t k = 0;
        for (const TestOutcome& o : s.tests) {
            const bool pass = o.status == TestStatus::Pass;
            out += std::string("    ") + (pass ? "ok " : "not ok ") + std::to_string(++k) + " - " +
                   tapText(o.test->name) + '\n';
            if (!pass)
                out += "      ---\n      message: " + dumped(Json(o.difference), -1) +
                       "\n      status: " + StatusName(o.status) + "\n      ...\n";
        }
        out += "    # puntos: " + scoreText(s.score, s.maxScore) + '\n';
        out += std::string(s.failed() ? "not ok " : "ok ") + std::to_string(++n) + " - " +
               tapText(s.submission->name) + '\n';
    }
    return out;
}

std::string GradescopeResults(const SubmissionOutcome& s) {
    Json doc;
    doc["score"] = s.score;
    doc["tests"] = Json::array();
    for (const TestOutcome& o : s.tests)
        doc["tests"].push_back({{"name", o.test->name},
                                {"score", o.score},
                                {"max_score", o.test->points},
                                {"status", o.status == TestStatus::Pass ? "passed" : "failed"},
                                {"output", o.difference},
                                {"visibility", o.test->hidden ? "after_published" : "visible"}});
    return dumped(doc) + '\n';
}

std::string GradescopeReport(const GradeReport& report) {
    if (report.outcomes.size() == 1)
        return GradescopeResults(report.outcomes[0]);
    Json all = Json::object();
    for (const SubmissionOutcome& s : report.outcomes)
        all[s.submission->name] = Json::parse(GradescopeResults(s));
    return dumped(all) + '\n';
}

} // namespace kv4::cli
