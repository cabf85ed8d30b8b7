#include <filesystem>
#include <ostream>
#include <set>
#include <thread>

#include "app/FileIo.h"
#include "cli/Command.h"
#include "cli/CommandLine.h"
#include "cli/Options.h"
#include "cli/grade/GradeReports.h"

namespace kv4::cli {

namespace {

// Exit codes of grade beside kExitDone and kExitUsage.
constexpr int kExitSomethingFailed = 1;
constexpr int kExitBadTestsFile = 4;
constexpr int kExitNothingToGrade = 5;

struct Shard {
    std::int64_t k = 1, n = 1;
};

Shard parseShard(const std::string& text) {
    std::string message;
    const auto slash = text.find('/');
    if (slash == std::string::npos)
        throw UsageError("--shard wants K/N, as 2/4");
    const auto n = ParseNumber("--shard N", text.substr(slash + 1), 1, 1'000'000, message);
    if (!n)
        throw UsageError(message);
    const auto k = ParseNumber("--shard K", text.substr(0, slash), 1, *n, message);
    if (!k)
        throw UsageError(message);
    return {*k, *n};
}

class GradeCommand : public Command {
public:
    void define(CommandLine& line) override {
        line.positional("SUBMISSIONS", m_submissions,
                        "a folder of submissions (*.kv4, *.ob4, or a subfolder with one), or one "
                        "file",
                        "one SUBMISSIONS folder only");
        line.file("--tests", "TESTS.toml", m_tests, "the tests file", true);
        line.value("-j", "N", m_jobs, "grade N submissions at once (default: one per core)");
        line.value("--format", "table|json|junit|tap|gradescope", m_format,
                   "the report (default table)");
        line.file("-o", "OUT", m_out,
                  "write the report to OUT (gradescope: OUT/NAME/results.json)");
        line.value("--shard", "K/N", m_shard, "grade only submission i with i modulo N = K-1");
        line.repeated(
            "--only", "NAME", [this](const std::string& name) { m_only.push_back(name); },
            "run only the test NAME");
    }
    int run(std::ostream& out, std::ostream& err) override;

private:
    std::string report(const GradeReport& r) const;
    int write(const GradeReport& r, std::ostream& out, std::ostream& err) const;

    std::string m_submissions;
    std::optional<std::string> m_tests, m_jobs, m_format, m_out, m_shard;
    std::vector<std::string> m_only;
};

std::string GradeCommand::report(const GradeReport& r) const {
    const std::string format = m_format.value_or("table");
    if (format == "json")
        return JsonReport(r);
    if (format == "junit")
        return JunitReport(r);
    if (format == "tap")
        return TapReport(r);
    if (format == "gradescope")
        return GradescopeReport(r);
    return TableReport(r);
}

int GradeCommand::write(const GradeReport& r, std::ostream& out, std::ostream& err) const {
    if (!m_out) {
        out << report(r);
        return kExitDone;
    }
    if (m_format != "gradescope") {
        if (const FileStatus st = WriteFileAtomically(*m_out, report(r)); !st) {
            err << "kv4cli: " << *m_out << ": " << st.message << '\n';
            return kExitUsage;
        }
        return kExitDone;
    }
    for (const SubmissionOutcome& s : r.outcomes) {
        const std::filesystem::path folder = std::filesystem::path(*m_out) / s.submission->name;
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const std::string file = (folder / "results.json").string();
        if (const FileStatus st = WriteFileAtomically(file, GradescopeResults(s)); !st) {
            err << "kv4cli: " << file << ": " << (ec ? ec.message() : st.message) << '\n';
            return kExitUsage;
        }
    }
    return kExitDone;
}

int GradeCommand::run(std::ostream& out, std::ostream& err) {
    if (m_submissions.empty())
        throw UsageError("no SUBMISSIONS folder given");
    if (!m_tests)
        throw UsageError("--tests is required");
    static const std::set<std::string> kFormats{"table", "json", "junit", "tap", "gradescope"};
    if (m_format && !kFormats.count(*m_format))
        throw UsageError("--format '" + *m_format +
                         "' is none of table, json, junit, tap, gradescope");
    std::string message;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    if (m_jobs) {
        const auto j = ParseNumber("-j", *m_jobs, 1, 1024, message);
        if (!j)
            throw UsageError(message);
        jobs = static_cast<unsigned>(*j);
    }
    const Shard shard = m_shard ? parseShard(*m_shard) : Shard{};

    // The tests file is refused whole before any submission runs.
    const GradeTestsRead read = ReadGradeTests(*m_tests);
    if (!read) {
        err << "kv4cli grade: " << read.error << '\n';
        return kExitBadTestsFile;
    }
    GradeReport r;
    for (const std::string& name : m_only)
        if (std::none_of(read.tests.begin(), read.tests.end(),
                         [&](const GradeTest& t) { return t.name == name; }))
            throw UsageError("--only '" + name + "': no such test in " + *m_tests);
    for (const GradeTest& t : read.tests)
        if (m_only.empty() || std::find(m_only.begin(), m_only.end(), t.name) != m_only.end())
            r.tests.push_back(&t);

    const SubmissionsFound found = FindSubmissions(m_submissions);
    if (!found.error.empty()) {
        err << "kv4cli grade: " << found.error << '\n';
        return kExitUsage;
    }
    for (const std::string& note : found.skipped)
        err << "kv4cli grade: " << note << '\n';
    std::vector<const Submission*> chosen;
    for (std::size_t i = 0; i < found.submissions.size(); ++i)
        if (static_cast<std::int64_t>(i % shard.n) == shard.k - 1)
            chosen.push_back(&found.submissions[i]);
    if (chosen.empty()) {
        err << "kv4cli grade: nothing to grade in '" << m_submissions << "'\n";
        return kExitNothingToGrade;
    }

    r.outcomes = GradeAll(chosen, r.tests, jobs);
    if (const int written = write(r, out, err); written != kExitDone)
        return written;
    const bool allPassed = std::all_of(r.outcomes.begin(), r.outcomes.end(),
                                       [](const SubmissionOutcome& s) { return !s.failed(); });
    return allPassed ? kExitDone : kExitSomethingFailed;
}

} // namespace

std::unique_ptr<Command> MakeGradeCommand() {
    return std::make_unique<GradeCommand>();
}

} // namespace kv4::cli
