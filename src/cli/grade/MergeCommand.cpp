/*
 * Turns the json reports of several partial grading runs into one report, without grading anything
 * again. Each shard is parsed and checked, and its results are rebuilt as the same outcome structs
 * that grading produces, so the report writers work on them unchanged. The first shard fixes the
 * list of tests, and later ones must carry an equal list. After the last shard the outcomes are
 * sorted by submission name, checked for duplicates and streamed through one writer to a file or
 * to the output stream. A refused shard or a duplicate name ends the command before a writer
 * exists.
 */
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <deque>
#include <ostream>
#include <set>

#include "files/FileIo.h"
#include "cli/Command.h"
#include "cli/CommandLine.h"
#include "cli/grade/GradeReports.h"

namespace kv4::cli {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kMaxShardBytes = 1024ull * 1024 * 1024;

// A shard's report that cannot be merged: "FILE: what is wrong".
struct ShardError {
    // Holds only the part after the file name; the handler in run() knows the shard and puts its
    // name in front.
    std::string message;
};

// Rounds instead of truncating, since a decimal fraction is seldom exact in a double: 0.29 * 100
// gives 28.999999999999996, which must become 29. The upper bound keeps the product at 1e14 or
// less, well inside int64. A missing key arrives here as a null Json and is refused as no number.
std::int64_t hundredths(const Json& points) {
    if (!points.is_number() || points.get<double>() < 0 || points.get<double>() > 1e12)
        throw ShardError{"points that are no number"};
    return std::llround(points.get<double>() * 100);
}

// Searches through StatusName, so the spellings live in one place. A status added to the enum must
// be added to this list too, or shards that contain it are refused.
TestStatus statusOf(const std::string& name) {
    for (TestStatus s : {TestStatus::Pass, TestStatus::Fail, TestStatus::AsmError,
                         TestStatus::NotGraded})
        if (name == StatusName(s))
            return s;
    throw ShardError{"unknown status '" + name + "'"};
}

// For keys a shard must have: a missing key and a value of another type are both refused, while an
// empty text is accepted, as the difference of a passed test is.
std::string textOf(const Json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_string())
        throw ShardError{std::string("no text \"") + key + "\""};
    return it->get<std::string>();
}

class MergeCommand : public Command {
public:
    void define(CommandLine& line) override {
        line.positionals("SHARD.json", m_shards,
                         "the json reports of kv4cli grade --shard, in any order");
        line.value("--format", "table|json|junit|tap|gradescope|csv|html", m_format,
                   "the report (default table)");
        line.file("-o", "OUT", m_out, "write the report to OUT");
    }
    int run(std::ostream& out, std::ostream& err) override;

private:
    std::vector<std::string> m_shards;
    std::optional<std::string> m_format, m_out;
};

int MergeCommand::run(std::ostream& out, std::ostream& err) {
    if (m_shards.empty())
        throw UsageError("no SHARD.json given");
    // Checked before any shard is read. The same names stand in the option's help and in the
    // message below, so a new format has to be added in all three places.
    static const std::set<std::string> kFormats{"table", "json",       "junit", "tap",
                                                "gradescope", "csv", "html"};
    if (m_format && !kFormats.count(*m_format))
        throw UsageError("--format '" + *m_format +
                         "' is none of table, json, junit, tap, gradescope, csv, html");

    // Everything the reports point at lives here for the whole command.
    std::deque<GradeTest> tests;
    // A deque keeps references to its elements valid as it grows at the end. The outcomes store
    // pointers to these elements while later shards are still adding more; a vector would leave
    // them dangling when it reallocates.
    std::deque<Submission> submissions;
    std::vector<SubmissionOutcome> outcomes;
    Json firstTests;
    for (const std::string& shard : m_shards) {
        try {
            std::string bytes;
            bool truncated = false;
            if (const FileStatus st = ReadFileBytes(shard, kMaxShardBytes, bytes, truncated); !st)
                throw ShardError{st.message};
            const Json doc = Json::parse(bytes, nullptr, false);
            // The order of these checks matters: doc is const, and operator[] on a const object
            // requires that the key exists. A failed parse does not throw here but gives a
            // discarded value.
            if (doc.is_discarded() || !doc.is_object() || !doc.contains("tests") ||
                !doc["tests"].is_array() || !doc.contains("submissions") ||
                !doc["submissions"].is_array())
                throw ShardError{"not a json report of kv4cli grade"};
            // True for the first shard only, because a shard with an empty test list is refused
            // below.
            if (tests.empty()) {
                firstTests = doc["tests"];
                for (const Json& t : firstTests) {
                    GradeTest& test = tests.emplace_back();
                    test.name = textOf(t, "name");
                    test.points = hundredths(t.value("points", Json()));
                    test.hidden = t.value("hidden", false);
                }
                if (tests.empty())
                    throw ShardError{"no tests"};
            } else if (doc["tests"] != firstTests) {
                throw ShardError{"other tests than '" + m_shards[0] + "'"};
            }
            for (const Json& s : doc["submissions"]) {
                Submission& sub = submissions.emplace_back();
                sub.name = textOf(s, "name");
                sub.file = textOf(s, "file");
                SubmissionOutcome o;
                o.submission = &sub;
                // Results are matched to tests by position, so the counts must agree before the
                // loop indexes both: two results for three tests refuse the shard.
                if (!s.contains("tests") || !s["tests"].is_array() ||
                    s["tests"].size() != tests.size())
                    throw ShardError{"'" + sub.name + "' has not one result per test"};
                for (std::size_t i = 0; i < tests.size(); ++i) {
                    const Json& t = s["tests"][i];
                    TestOutcome r;
                    r.test = &tests[i];
                    r.status = statusOf(textOf(t, "status"));
                    r.difference = textOf(t, "difference");
                    r.score = hundredths(t.value("score", Json()));
                    // These keys may be absent and then take the default. A value of the wrong
                    // type, such as a text for steps, throws a json exception, which the second
                    // handler reports.
                    r.registers = t.value("registers", "");
                    r.runStatus = t.value("run_status", "");
                    r.screen = t.value("screen", "");
                    r.steps = t.value("steps", std::uint64_t{0});
                    r.note = t.value("note", "");
                    // The message comes with the results, not with the test list, so it is copied
                    // back to the shared test; the last result that has one wins.
                    if (t.contains("message") && t["message"].is_string())
                        tests[i].message = t["message"].get<std::string>();
                    o.score += r.score;
                    o.maxScore += tests[i].points;
                    o.tests.push_back(std::move(r));
                }
                outcomes.push_back(std::move(o));
            }
        } catch (const ShardError& e) {
            err << "kv4cli grade merge: " << shard << ": " << e.message << '\n';
            return kExitUsage;
        } catch (const nlohmann::json::exception& e) {
            err << "kv4cli grade merge: " << shard << ": not a json report of kv4cli grade\n";
            return kExitUsage;
        }
    }
    // The class in name order, as one run would have graded it.
    std::stable_sort(outcomes.begin(), outcomes.end(),
                     [](const SubmissionOutcome& a, const SubmissionOutcome& b) {
                         return a.submission->name < b.submission->name;
                     });
    // Equal names are neighbours after the sort, so one pass finds them. Giving the same shard
    // twice ends here as well.
    for (std::size_t i = 1; i < outcomes.size(); ++i)
        if (outcomes[i].submission->name == outcomes[i - 1].submission->name) {
            err << "kv4cli grade merge: '" << outcomes[i].submission->name
                << "' is in two shards\n";
            return kExitUsage;
        }

    std::vector<const GradeTest*> testList;
    for (const GradeTest& t : tests)
        testList.push_back(&t);
    // Built after the sort, so the writer is given the submissions in the same order in which
    // add() later receives their outcomes.
    std::vector<const Submission*> chosen;
    for (const SubmissionOutcome& o : outcomes)
        chosen.push_back(o.submission);
    const std::unique_ptr<ReportWriter> writer =
        MakeReportWriter(m_format.value_or("table"), testList, chosen);
    // Judged by status, not by score: an assembly error or an ungraded submission counts as a
    // failure too.
    const bool allPassed = std::none_of(outcomes.begin(), outcomes.end(),
                                        [](const SubmissionOutcome& o) { return o.failed(); });
    struct Sink : ReportSink {
        std::function<void(std::string_view)> to;
        void write(std::string_view text) override { to(text); }
    } sink;
    std::optional<FileWriter> file;
    if (m_out) {
        file.emplace(*m_out);
        sink.to = [&](std::string_view text) { file->write(text); };
    } else {
        sink.to = [&](std::string_view text) {
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
        };
    }
    writer->begin(sink);
    for (const SubmissionOutcome& o : outcomes)
        writer->add(o, sink);
    writer->end(sink);
    if (file)
        if (const FileStatus done = file->commit(); !done) {
            // A report that could not be written takes precedence over the exit code for the test
            // results.
            err << "kv4cli: " << *m_out << ": " << done.message << '\n';
            return kExitUsage;
        }
    return allPassed ? kExitDone : 1;
}

} // namespace

std::unique_ptr<Command> MakeGradeMergeCommand() {
    return std::make_unique<MergeCommand>();
}

} // namespace kv4::cli
