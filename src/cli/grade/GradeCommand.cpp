#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <thread>

#include "files/FileIo.h"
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

// An existing file, whatever name leads to it (a link, "./", another hard link).
using FileId = std::pair<dev_t, ino_t>;
std::optional<FileId> fileId(const std::string& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return FileId{st.st_dev, st.st_ino};
}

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
        line.value("--format", "table|json|junit|tap|gradescope|csv|html", m_format,
                   "the report (default table)");
        line.file("-o", "OUT", m_out,
                  "write the report to OUT (gradescope: OUT/NAME/results.json, or OUT itself "
                  "when it ends in .json)");
        line.value("--shard", "K/N", m_shard, "grade only submission i with i modulo N = K-1");
        line.repeated(
            "--only", "NAME", [this](const std::string& name) { m_only.push_back(name); },
            "run only the test NAME");
    }
    int run(std::ostream& out, std::ostream& err) override;

private:
    // Gradescope into OUT/NAME/results.json: -o names a folder, not a file ending in ".json".
    bool folderOut() const {
        return m_out && m_format == "gradescope" &&
               !(m_out->size() > 5 && m_out->compare(m_out->size() - 5, 5, ".json") == 0);
    }
    // The files that -o names: OUT, or OUT/NAME/results.json for each submission (gradescope).
    std::vector<std::string> targets(const std::vector<const Submission*>& chosen) const;
    // Grades and writes the report as the outcomes come, to `out` or to the file of -o.
    int report(const std::vector<const Submission*>& chosen,
               const std::vector<const GradeTest*>& tests, unsigned jobs, std::ostream& out,
               std::ostream& err) const;
    // Grades and writes OUT/NAME/results.json for each submission, all or none.
    int gradescopeFiles(const std::vector<const Submission*>& chosen,
                        const std::vector<const GradeTest*>& tests, unsigned jobs,
                        const std::vector<std::string>& files, std::ostream& err) const;

    std::string m_submissions;
    std::optional<std::string> m_tests, m_jobs, m_format, m_out, m_shard;
    std::vector<std::string> m_only;
};

std::vector<std::string> GradeCommand::targets(const std::vector<const Submission*>& chosen) const {
    if (!m_out)
        return {};
    if (!folderOut())
        return {*m_out};
    std::vector<std::string> files;
    for (const Submission* s : chosen)
        files.push_back((std::filesystem::path(*m_out) / s->name / "results.json").string());
    return files;
}

namespace {

class StreamSink : public ReportSink {
public:
    explicit StreamSink(std::ostream& out) : m_out(out) {}
    void write(std::string_view text) override {
        m_out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }

private:
    std::ostream& m_out;
};

class FileSink : public ReportSink {
public:
    explicit FileSink(FileWriter& file) : m_file(file) {}
    void write(std::string_view text) override { m_file.write(text); }

private:
    FileWriter& m_file;
};

} // namespace

int GradeCommand::report(const std::vector<const Submission*>& chosen,
                         const std::vector<const GradeTest*>& tests, unsigned jobs,
                         std::ostream& out, std::ostream& err) const {
    const std::unique_ptr<ReportWriter> writer =
        MakeReportWriter(m_format.value_or("table"), tests, chosen);
    bool allPassed = true;
    auto grade = [&](ReportSink& sink, const std::function<bool()>& going) {
        writer->begin(sink);
        GradeInOrder(chosen, tests, jobs, [&](SubmissionOutcome&& o) {
            allPassed = allPassed && !o.failed();
            writer->add(o, sink);
            return going();
        });
        writer->end(sink);
    };
    if (!m_out) {
        StreamSink sink(out);
        grade(sink, [] { return true; });
        return allPassed ? kExitDone : kExitSomethingFailed;
    }
    // Into the file as it is made, which replaces the old one only when whole.
    FileWriter file(*m_out);
    FileSink sink(file);
    if (file.status())
        grade(sink, [&] { return static_cast<bool>(file.status()); });
    if (const FileStatus done = file.commit(); !done) {
        err << "kv4cli: " << *m_out << ": " << done.message << '\n';
        return kExitUsage;
    }
    return allPassed ? kExitDone : kExitSomethingFailed;
}

int GradeCommand::gradescopeFiles(const std::vector<const Submission*>& chosen,
                                  const std::vector<const GradeTest*>& tests, unsigned jobs,
                                  const std::vector<std::string>& files,
                                  std::ostream& err) const {
    // Gradescope's folders that do not exist yet, outermost first: made as needed, removed again
    // if the files cannot be written, so that a failure leaves the disk as it was.
    namespace fs = std::filesystem;
    std::vector<fs::path> made;
    FilesWriter writer;
    bool allPassed = true;
    std::size_t i = 0;
    FileStatus status;
    GradeInOrder(chosen, tests, jobs, [&](SubmissionOutcome&& o) {
        allPassed = allPassed && !o.failed();
        const std::string& file = files[i++];
        std::vector<fs::path> missing;
        std::error_code ec;
        for (fs::path p = fs::path(file).parent_path(); !p.empty() && !fs::exists(p, ec);
             p = p.parent_path())
            missing.insert(missing.begin(), p);
        for (const fs::path& p : missing)
            if (fs::create_directory(p, ec))
                made.push_back(p);
        status = writer.add(file, GradescopeResults(o));
        return static_cast<bool>(status);
    });
    const FilesWritten written = writer.commit();
    if (written.status)
        return allPassed ? kExitDone : kExitSomethingFailed;
    for (auto p = made.rbegin(); p != made.rend(); ++p) {
        std::error_code ec;
        fs::remove(*p, ec); // only ever an empty folder
    }
    err << "kv4cli: " << files[written.failed] << ": " << written.status.message << '\n';
    return kExitUsage;
}

int GradeCommand::run(std::ostream& out, std::ostream& err) {
    if (m_submissions.empty())
        throw UsageError("no SUBMISSIONS folder given");
    if (!m_tests)
        throw UsageError("--tests is required");
    static const std::set<std::string> kFormats{"table", "json",       "junit", "tap",
                                                "gradescope", "csv", "html"};
    if (m_format && !kFormats.count(*m_format))
        throw UsageError("--format '" + *m_format +
                         "' is none of table, json, junit, tap, gradescope, csv, html");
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
        return read.unreadable ? kExitUsage : kExitBadTestsFile;
    }
    std::vector<const GradeTest*> tests;
    for (const std::string& name : m_only)
        if (std::none_of(read.tests.begin(), read.tests.end(),
                         [&](const GradeTest& t) { return t.name == name; }))
            throw UsageError("--only '" + name + "': no such test in " + *m_tests);
    for (const GradeTest& t : read.tests)
        if (m_only.empty() || std::find(m_only.begin(), m_only.end(), t.name) != m_only.end())
            tests.push_back(&t);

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
    // A shard left empty by a class smaller than the shards is done, not a failure: a fixed
    // matrix of shards stays green, and its empty report merges as nothing.
    const bool emptyShard = chosen.empty() && !found.submissions.empty();
    if (chosen.empty() && !emptyShard) {
        err << "kv4cli grade: nothing to grade in '" << m_submissions << "'\n";
        // Gradescope shows the student nothing without a results.json: an empty submission
        // (or one of a PDF only) still gets one, with no points and the reason.
        if (m_format == "gradescope" && !folderOut()) {
            const std::string results = GradescopeNothingToGrade();
            if (!m_out) {
                out << results;
            } else if (const FileStatus st = WriteFileAtomically(*m_out, results); !st) {
                err << "kv4cli: " << *m_out << ": " << st.message << '\n';
                return kExitUsage;
            }
        }
        return kExitNothingToGrade;
    }

    if (folderOut()) {
        std::error_code ec;
        if (std::filesystem::exists(*m_out, ec) && !std::filesystem::is_directory(*m_out, ec))
            throw UsageError("-o: '" + *m_out + "' is not a folder (gradescope writes "
                             "OUT/NAME/results.json)");
    }
    // A report must never replace what it is made from.
    const std::vector<std::string> files = targets(chosen);
    if (!files.empty()) {
        std::map<FileId, std::string> inputs;
        if (const auto id = fileId(*m_tests))
            inputs[*id] = "the tests file";
        for (const Submission& s : found.submissions)
            if (const auto id = fileId(s.path))
                inputs.emplace(*id, "the submission '" + s.name + "'");
        for (const std::string& file : files)
            if (const auto id = fileId(file); id && inputs.count(*id))
                throw UsageError("-o: '" + file + "' is " + inputs[*id]);
    }

    if (folderOut())
        return gradescopeFiles(chosen, tests, jobs, files, err);
    // Gradescope's one results.json for one student: several programs cannot be told apart,
    // and the student is told so rather than graded on a guess.
    if (m_out && m_format == "gradescope" && chosen.size() > 1) {
        std::vector<std::string> names;
        for (const Submission* s : chosen)
            names.push_back(s->file);
        if (const FileStatus st = WriteFileAtomically(*m_out, GradescopeSeveralPrograms(names));
            !st) {
            err << "kv4cli: " << *m_out << ": " << st.message << '\n';
            return kExitUsage;
        }
        return kExitSomethingFailed;
    }
    return report(chosen, tests, jobs, out, err);
}

} // namespace

std::unique_ptr<Command> MakeGradeCommand() {
    return std::make_unique<GradeCommand>();
}

} // namespace kv4::cli
