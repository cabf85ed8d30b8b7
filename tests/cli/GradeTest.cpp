// kv4cli grade on the manual's worked example (examples/curso) and on generated classes.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <filesystem>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

#include "cli/Command.h"
#include "cli/grade/GradeReports.h"
#include "support/Files.h"
#include "support/Golden.h"
#include "support/TempFolder.h"
#include "support/RunCli.h"

namespace kv4::cli {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
// The three constants are initialised in the order they stand, as C++ does within one source file,
// so kCurso has to come before the two paths built from it.
const std::string kCurso = std::string(KV4_EXAMPLES_DIR) + "/curso";
const std::string kEcoTests = kCurso + "/eco.toml";
const std::string kEntregas = kCurso + "/entregas";

// Runs the grade command as a user would type it, with the worked example's tests file and class
// unless a test names its own. The options go after the folder, so these tests also rely on the
// command accepting options behind its positional argument.
CliResult grade(std::vector<std::string> options, const std::string& tests = kEcoTests,
                const std::string& folder = kEntregas) {
    std::vector<std::string> args{"grade", "--tests", tests, folder};
    args.insert(args.end(), options.begin(), options.end());
    return runCli(args);
}

// The class holds submissions that fail, so the exit code is 1 in each format, and that is an
// ordinary result: the reasons stand in the report and standard error stays empty.
TEST(GradeCommand, EachFormatOfTheWorkedExampleIsItsGoldenFile) {
    struct {
        const char* format;
        const char* golden;
    } cases[] = {
        {"table", "grade/curso.table"},
        {"json", "grade/curso.json"},
        {"junit", "grade/curso.xml"},
        {"tap", "grade/curso.tap"},
        {"gradescope", "grade/curso.gradescope.json"},
        {"csv", "grade/curso.csv"},
        {"html", "grade/curso.html"},
    };
    for (const auto& c : cases) {
        const CliResult r = grade({"--format", c.format});
        test::ExpectGolden(r.out, c.golden);
        EXPECT_EQ(r.err, "") << c.format;
        EXPECT_EQ(r.code, 1) << c.format;
    }
    // Naming one program instead of a folder changes the Gradescope output: it is the bare results
    // object, not an object keyed by student, hence a golden file of its own. Ana passes
    // everything, so the code is 0 here.
    const CliResult one = grade({"--format", "gradescope"}, kEcoTests, kEntregas + "/ana.kv4");
    test::ExpectGolden(one.out, "grade/ana.results.json");
    EXPECT_EQ(one.code, 0);
}

// Each test runs exactly as `kv4cli run` with its options: the same registers, status, screen.
TEST(GradeCommand, ATestRunsAsRunRunsIt) {
    // Submissions are reported in order of name, so index 1 is benito. The variable holds the
    // record of his first test, which is why the name asserted is a test's and not a student's;
    // the assertion stops the comparison if the tests file is reordered.
    const nlohmann::json doc = nlohmann::json::parse(grade({"--format", "json"}).out);
    const nlohmann::json& benito = doc["submissions"][1]["tests"][0];
    ASSERT_EQ(benito["name"], "hola");
    // The doubled backslash hands the command a backslash and an r, not a carriage return byte,
    // the same way the tests files write their keys.
    const CliResult run =
        runCli({"run", kEntregas + "/benito.kv4", "--keys", "Hola\\r", "--max-steps", "20000"});
    // The expected text is put together from three fields of the json report, so those fields must
    // hold the very text that run prints: the registers line, the status line and the screen after
    // its label. Reformatting one side alone breaks this.
    EXPECT_EQ(run.out, benito["registers"].get<std::string>() + "\n" +
                           benito["run_status"].get<std::string>() +
                           "\nSCREEN=" + benito["screen"].get<std::string>() + "\n");
}

// Reads the report back as XML and counts its test cases and results again, so the totals in the
// attributes are compared with what the document really holds.
TEST(GradeCommand, JunitHasTheSchemasShapeAndNoTimes) {
    pugi::xml_document doc;
    // load_string parses its own copy of the text, so the temporary result of the command may go
    // away at the end of this statement while the document stays usable.
    ASSERT_TRUE(doc.load_string(grade({"--format", "junit"}).out.c_str()));
    const pugi::xml_node suites = doc.document_element();
    EXPECT_STREQ(suites.name(), "testsuites");
    std::vector<std::string> names;
    for (const pugi::xml_node suite : suites.children()) {
        ASSERT_STREQ(suite.name(), "testsuite");
        // Presence is checked apart from value, because as_int gives 0 for a missing attribute and
        // a missing count would then pass for a suite with no failures.
        for (const char* a : {"name", "tests", "failures", "errors"})
            EXPECT_TRUE(suite.attribute(a)) << a;
        names.push_back(suite.attribute("name").value());
        int tests = 0, failures = 0, errors = 0;
        // The score first, as properties.
        const pugi::xml_node score = suite.first_child();
        ASSERT_STREQ(score.name(), "properties");
        EXPECT_STREQ(score.first_child().attribute("name").value(), "puntos");
        EXPECT_STREQ(score.last_child().attribute("name").value(), "puntos_max");
        EXPECT_STREQ(score.last_child().attribute("value").value(), "5");
        for (const pugi::xml_node tc : suite.children("testcase")) {
            EXPECT_TRUE(tc.attribute("name"));
            EXPECT_STREQ(tc.attribute("classname").value(), suite.attribute("name").value());
            ++tests;
            // Collects the names of the test case's children in document order, leaving out the
            // leading properties, so that what remains is a result element, a system-out, both or
            // neither.
            std::vector<std::string> kids;
            EXPECT_STREQ(tc.first_child().name(), "properties");
            for (const pugi::xml_node k : tc.children()) {
                if (std::string(k.name()) == "properties")
                    continue;
                kids.push_back(k.name());
                if (kids.back() == "failure" || kids.back() == "error") {
                    EXPECT_TRUE(k.attribute("message"));
                    // The conditional yields one of the two counters itself, not a copy, so the
                    // increment lands in failures or in errors.
                    ++(kids.back() == "failure" ? failures : errors);
                }
            }
            // At most one result element, before system-out.
            EXPECT_LE(kids.size(), 2u);
            // With one child left it may be either kind; with two, the order is fixed and the
            // second has to be system-out.
            if (kids.size() == 2) {
                EXPECT_EQ(kids[1], "system-out");
            }
        }
        // Compared per suite, since the counters start again from zero for each student.
        EXPECT_EQ(suite.attribute("tests").as_int(), tests);
        EXPECT_EQ(suite.attribute("failures").as_int(), failures);
        EXPECT_EQ(suite.attribute("errors").as_int(), errors);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ana", "benito", "carla"}));
    const std::string text = grade({"--format", "junit"}).out;
    // Searches the whole text, not just attribute names, so a test or submission of the worked
    // example with "time" in its name would fail here too. Leaving times out is what lets two runs
    // give identical reports.
    EXPECT_EQ(text.find("time"), std::string::npos);
}

// The output option names an existing folder here, so the command writes one results.json in a
// subfolder per student and prints nothing. The exit code still tells that some submission failed.
TEST(GradeCommand, GradescopeResultsHoldOnlyItsDocumentedKeys) {
    TempFolder out;
    const CliResult r = grade({"--format", "gradescope", "-o", out.path().string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    // These are the keys permitted, not the keys required: a report may leave some out, but a key
    // outside the sets fails the test. The second set applies to the entries of the tests array.
    const std::set<std::string> top{"score",      "execution_time",    "output",
                                    "visibility", "stdout_visibility", "extra_data",
                                    "tests",      "leaderboard"};
    const std::set<std::string> test{"score",  "max_score", "status",     "name",      "number",
                                     "output", "tags",      "visibility", "extra_data"};
    for (const char* name : {"ana", "benito", "carla"}) {
        const std::string file = out.path().string() + "/" + name + "/results.json";
        const nlohmann::json doc = nlohmann::json::parse(readBytes(file));
        // The student's total must equal the sum of the parts exactly, with no tolerance. That
        // suits points that add up exactly in binary; a tests file with points such as 0.1 would
        // need another comparison.
        double sum = 0;
        for (const auto& [key, value] : doc.items())
            EXPECT_TRUE(top.count(key)) << key;
        for (const nlohmann::json& t : doc["tests"]) {
            for (const auto& [key, value] : t.items())
                EXPECT_TRUE(test.count(key)) << key;
            EXPECT_TRUE(t["status"] == "passed" || t["status"] == "failed");
            // One test of the example, sin-intro, is kept from students until grades are
            // published. The rest are visible at once.
            EXPECT_EQ(t["visibility"], t["name"] == "sin-intro" ? "after_published" : "visible");
            EXPECT_LE(t["score"].get<double>(), t["max_score"].get<double>());
            sum += t["score"].get<double>();
        }
        EXPECT_EQ(doc["score"].get<double>(), sum) << name;
    }
    EXPECT_EQ(nlohmann::json::parse(readBytes(out.path().string() + "/ana/results.json"))["score"], 5);
}

// A class of generated submissions: right, wrong in different ways, not assembling, an image.
class GeneratedClass : public ::testing::Test {
protected:
    // Writes 40 sources, ten of each kind by i modulo 4: untouched, an operand without its
    // parentheses, a jump to a label that does not exist, and a wrong constant. Names run
    // backwards, i = 0 giving e39.kv4 and i = 39 giving e00.kv4, so a report in order of name
    // cannot owe its order to the order of creation.
    void SetUp() override {
        const std::string eco = readBytes(std::string(KV4_EXAMPLES_DIR) + "/eco.kv4");
        for (int i = 0; i < 40; ++i) {
            // Each variant starts from a fresh copy, so the edits do not pile up. The lengths
            // given to replace are those of the searched texts; if the example program loses one
            // of them, find returns npos and replace throws, which fails the test instead of
            // quietly generating right programs.
            std::string source = eco;
            if (i % 4 == 1)
                source.replace(source.find("(/PPANT)"), 8, "/PPANT");
            if (i % 4 == 2)
                source.replace(source.find("BR /ESPERA"), 10, "BR /ESPRA");
            if (i % 4 == 3)
                source.replace(source.find("SUB A,#13"), 9, "SUB A,#12");
            char name[16];
            std::snprintf(name, sizeof name, "e%02d.kv4", 39 - i);
            writeBytes(m_folder.file(name), source);
        }
        // The forty-first submission is an image, so the class mixes both kinds of file. A fatal
        // failure in SetUp makes GoogleTest skip the test body, so no test runs on a class without
        // it.
        ASSERT_EQ(runCli({"asm", kEntregas + "/ana.kv4", "-o", m_folder.file("imagen.ob4")}).code,
                  0);
    }
    // Grades the generated folder with the worked example's tests file. Files that a test adds to
    // the folder beforehand are graded along with the generated ones.
    CliResult gradeClass(std::vector<std::string> options) {
        return grade(std::move(options), kEcoTests, m_folder.path().string());
    }
    // GoogleTest builds a new fixture object for each test, so each test has its own folder and
    // may add submissions to it without changing the class the others see.
    TempFolder m_folder;
};

// Submissions that do not assemble, that fail and that pass take different amounts of work, so
// with eight jobs they may finish out of order. The report must still come out in order of name,
// byte for byte as with one job, and the exit code must not depend on the job count.
TEST_F(GeneratedClass, EveryFormatIsTheSameForOneJobAndForEight) {
    for (const char* format : {"table", "json", "junit", "tap", "gradescope"}) {
        const CliResult one = gradeClass({"--format", format, "-j", "1"});
        const CliResult eight = gradeClass({"--format", format, "-j", "8"});
        EXPECT_EQ(one.code, 1) << format;
        EXPECT_EQ(one.out, eight.out) << format;
        EXPECT_EQ(eight.code, one.code) << format;
    }
}

TEST_F(GeneratedClass, TheShardsTogetherAreTheWholeClass) {
    const nlohmann::json whole = nlohmann::json::parse(gradeClass({"--format", "json"}).out);
    // 40 generated sources and the image. Checking both ends of the list pins the order as well as
    // the count: e00 first, although it was written last among the sources, and imagen after the e
    // names.
    ASSERT_EQ(whole["submissions"].size(), 41u);
    EXPECT_EQ(whole["submissions"][0]["name"], "e00");
    EXPECT_EQ(whole["submissions"][40]["name"], "imagen");
    // Starts as a copy of the whole report with its submissions emptied, so the final comparison
    // says something about the submissions only. That is why the tests list of each part is
    // compared on its own inside the loop.
    nlohmann::json joined = whole;
    joined["submissions"] = nlohmann::json::array();
    std::set<std::string> seen;
    // Shards are numbered from 1. Each one also runs with a different number of jobs, so a
    // dependence of the split on the job count would show as a missing or repeated submission.
    for (int k = 1; k <= 3; ++k) {
        const CliResult r = gradeClass(
            {"--format", "json", "--shard", std::to_string(k) + "/3", "-j", std::to_string(k)});
        const nlohmann::json part = nlohmann::json::parse(r.out);
        EXPECT_EQ(part["tests"], whole["tests"]);
        for (const nlohmann::json& s : part["submissions"]) {
            // insert reports whether the name was new, so a submission graded by two shards is
            // caught by name here, before it shows as a less readable difference in the last
            // comparison.
            EXPECT_TRUE(seen.insert(s["name"]).second) << s["name"] << " in two shards";
            joined["submissions"].push_back(s);
        }
    }
    // Sorting drops any assumption on how submissions are dealt among the shards. Names are unique
    // within a class, so the order is fully determined.
    std::sort(joined["submissions"].begin(), joined["submissions"].end(),
              [](const auto& a, const auto& b) { return a["name"] < b["name"]; });
    EXPECT_EQ(joined, whole);
}

// grade merge makes every report of the whole class from the shards' json reports, byte for
// byte as one run writes it, empty shards included.
TEST_F(GeneratedClass, MergedShardsAreTheUnshardedReport) {
    // A folder with two programs is a submission that cannot be graded. It makes the class 42
    // submissions and checks that such an entry, with its reason, survives the way through a
    // shard's json and the merge.
    fs::create_directory(m_folder.file("dos"));
    writeBytes(m_folder.file("dos/a.kv4"), "x");
    writeBytes(m_folder.file("dos/b.kv4"), "x");
    TempFolder shards;
    std::vector<std::string> merge{"grade", "merge"};
    // The parts are given out of order and even come from two different splits: 3/3, 1/3 and 2/3
    // cover the class, and 50/50 is empty because 42 submissions cannot fill 50 shards. The merge
    // has to put the submissions in order itself.
    for (const std::string shard : {"3/3", "1/3", "2/3", "50/50"}) {
        // The size of the argument list numbers the files: it starts at 2, for the two command
        // words, and grows by one per shard, giving parte2.json to parte5.json. For the same
        // reason merge[2] is the first report file further down.
        const std::string file = shards.file("parte" + std::to_string(merge.size()) + ".json");
        const CliResult r = gradeClass({"--format", "json", "--shard", shard, "-o", file});
        // Each third of the class holds some failure, hence 1, while a shard with nothing in it is
        // finished work and gives 0.
        EXPECT_EQ(r.code, shard == "50/50" ? 0 : 1) << shard << ": " << r.err;
        merge.push_back(file);
    }
    EXPECT_EQ(nlohmann::json::parse(readBytes(merge.back()))["submissions"].size(), 0u);
    for (const char* format : {"table", "json", "junit", "tap", "gradescope", "csv", "html"}) {
        const CliResult whole = gradeClass({"--format", format});
        // The format is appended to a copy, so each round starts from the plain list of files and
        // does not gather the options of the rounds before it.
        std::vector<std::string> args = merge;
        args.insert(args.end(), {"--format", format});
        const CliResult merged = runCli(args);
        // The merge prints no notes, though the class has a folder that was not graded: its reason
        // travels inside the reports.
        EXPECT_EQ(merged.err, "") << format;
        EXPECT_EQ(merged.code, whole.code) << format;
        EXPECT_EQ(merged.out, whole.out) << format;
    }
    // A shard twice, or a file that is no such report, is refused.
    const CliResult twice = runCli({"grade", "merge", merge[2], merge[2]});
    EXPECT_EQ(twice.code, 2);
    EXPECT_NE(twice.err.find("is in two shards"), std::string::npos) << twice.err;
    // A tests file is readable but is not json, so the message must name the file that was
    // refused, which matters when many parts are merged at once.
    const CliResult other = runCli({"grade", "merge", merge[2], kEcoTests});
    EXPECT_EQ(other.code, 2);
    EXPECT_EQ(other.err, "kv4cli grade merge: " + kEcoTests +
                             ": not a json report of kv4cli grade\n");
}

TEST_F(GeneratedClass, OnlyRunsTheNamedTests) {
    // The option may be repeated, and here its order is the reverse of the file's: intro is asked
    // for before hola, yet hola is reported first.
    const nlohmann::json doc = nlohmann::json::parse(
        gradeClass({"--format", "json", "--only", "intro", "--only", "hola"}).out);
    // In the tests file's order, whatever the order of --only.
    ASSERT_EQ(doc["tests"].size(), 2u);
    EXPECT_EQ(doc["tests"][0]["name"], "hola");
    EXPECT_EQ(doc["submissions"][0]["tests"].size(), 2u);
    // The maximum counts the chosen tests only, 2 against 5 for the whole file, so a student is
    // not marked down for tests that were not run.
    EXPECT_EQ(doc["max_score"], 2);
}

// The codes form a scale that scripts may rely on: 0 when everything graded passed, 1 when some
// submission failed, 2 for wrong arguments or files that cannot be used, 4 for a tests file whose
// contents are wrong, 5 when there is nothing to grade.
TEST(GradeCommand, EveryExitCode) {
    TempFolder dir;
    fs::create_directory(dir.file("vacia"));
    writeBytes(dir.file("mala.toml"), "[[test]]\nname = \"a\"\npuntos = 1\n");
    // The table header on the third line opens more than 35000 nested levels. The parser has to
    // stop at its limit of 16 and report the line, since one that recursed for each level could
    // run out of stack.
    std::string deep = "[[test]]\nname = \"a\"\n[t";
    for (int i = 0; i < 35000; ++i)
        deep += ".t";
    writeBytes(dir.file("honda.toml"), deep + "]\n");
    // errStart is the beginning of standard error, not the whole of it, as some messages end in
    // text of the system or of a library. An empty errStart matches anything, so those rows check
    // the exit code alone.
    struct {
        std::vector<std::string> args;
        int code;
        std::string errStart;
    } cases[] = {
        {{"grade", "--tests", kEcoTests, kEntregas + "/ana.kv4"}, 0, ""},
        {{"grade", "--tests", kEcoTests, kEntregas}, 1, ""},
        {{"grade", "--tests", kEcoTests, kEntregas, "--format", "xml"},
         2,
         "kv4cli grade: --format 'xml' is none of"},
        {{"grade", "--tests", kEcoTests, kEntregas, "-j", "0"},
         2,
         "kv4cli grade: -j must be from 1 to 1024"},
        {{"grade", "--tests", kEcoTests, kEntregas, "--shard", "4/3"},
         2,
         "kv4cli grade: --shard K must be from 1 to 3"},
        {{"grade", "--tests", kEcoTests, kEntregas, "--shard", "2"},
         2,
         "kv4cli grade: --shard wants K/N"},
        {{"grade", "--tests", kEcoTests, kEntregas, "--only", "adios"},
         2,
         "kv4cli grade: --only 'adios': no such test"},
        {{"grade", kEntregas}, 2, "kv4cli grade: --tests is required"},
        {{"grade", "--tests", kEcoTests}, 2, "kv4cli grade: no SUBMISSIONS folder given"},
        {{"grade", "--tests", kEcoTests, dir.file("nada")}, 2, "kv4cli grade: '"},
        {{"grade", "--tests", kEcoTests, kEntregas, "-o", dir.file("no/such/out.txt")},
         2,
         "kv4cli: "},
        {{"grade", "--tests", dir.file("mala.toml"), kEntregas}, 4, "kv4cli grade: "},
        {{"grade", "--tests", dir.file("honda.toml"), kEntregas},
         4,
         "kv4cli grade: " + dir.file("honda.toml") + ":3: nested more than 16 levels deep\n"},
        // A tests file that cannot be read is a file error, as a submissions folder's is.
        {{"grade", "--tests", dir.file("falta.toml"), kEntregas},
         2,
         "kv4cli grade: " + dir.file("falta.toml") + ": File not found\n"},
        {{"grade", "--tests", dir.file("vacia"), kEntregas}, 2, "kv4cli grade: "},
        {{"grade", "--tests", kEcoTests, dir.file("vacia")}, 5, "kv4cli grade: nothing to grade"},
        // An empty shard of a class is done: its report holds no submission.
        {{"grade", "--tests", kEcoTests, kEntregas, "--shard", "4/4"}, 0, ""},
    };
    for (const auto& c : cases) {
        const CliResult r = runCli(c.args);
        EXPECT_EQ(r.code, c.code) << r.err;
        // rfind with position 0 can only match at the very start, so this asks whether the message
        // begins with the expected text; a match further along does not count.
        EXPECT_EQ(r.err.rfind(c.errStart, 0), 0u) << r.err;
        // From code 2 up, the command prints no report: a script that reads standard output never
        // takes half a report for a result. Codes 0 and 1 come with a report, so they are left out
        // of the check.
        if (c.code >= 2) {
            EXPECT_EQ(r.out, "") << r.err;
        }
    }
    const CliResult bad = runCli({"grade", "--tests", dir.file("mala.toml"), kEntregas});
    EXPECT_EQ(bad.err, "kv4cli grade: " + dir.file("mala.toml") + ":3: puntos: unknown key\n");
    // One of the rows asked for output in no/such/out.txt. The command must fail there without
    // creating the folders on the way.
    EXPECT_FALSE(fs::exists(dir.file("no")));
}

// The old content has to be gone and the new one equal to what the table format prints on standard
// output. The count of entries shows that no temporary file is left beside the report.
TEST(GradeCommand, OutputGoesToTheFileWhole) {
    TempFolder dir;
    const std::string out = dir.file("notas.txt");
    writeBytes(out, "old");
    const CliResult r = grade({"-o", out});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(readBytes(out), test::DataFile("grade/curso.table"));
    EXPECT_EQ(dir.entries(), 1u);
}

// -o never replaces the tests file or a submission, whatever name leads to it.
TEST(GradeCommand, TheReportNeverReplacesItsInputs) {
    TempFolder dir;
    const std::string eco = readBytes(kEntregas + "/ana.kv4");
    const std::string tests = readBytes(kEcoTests);
    // The inputs are copied into the temporary folder first, since the test aims the output at
    // them: if the refusal ever stopped working, only the copies would be overwritten and not the
    // examples.
    writeBytes(dir.file("eco.toml"), tests);
    fs::create_directory(dir.file("entregas"));
    fs::create_directory(dir.file("entregas/luis"));
    writeBytes(dir.file("entregas/ana.kv4"), eco);
    writeBytes(dir.file("entregas/luis/eco.kv4"), eco);
    // The link lies outside the submissions folder and has a name unlike the student's, so
    // comparing path texts would not reveal that it leads to luis's program.
    fs::create_symlink(dir.file("entregas/luis/eco.kv4"), dir.file("enlace"));
    // The four rows reach an input in different ways: by its own path, by a path that goes through
    // "..", from a run that grades only a shard of the class, and through a symbolic link. The
    // last field is how the message must name the input, by student for a submission.
    struct {
        std::string out;
        std::vector<std::string> more;
        const char* is;
    } cases[] = {
        {dir.file("eco.toml"), {}, "the tests file"},
        {dir.file("entregas/../eco.toml"), {"--format", "json"}, "the tests file"},
        {dir.file("entregas/ana.kv4"), {"--shard", "2/2"}, "the submission 'ana'"},
        {dir.file("enlace"), {"--format", "junit"}, "the submission 'luis'"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"-o", c.out};
        args.insert(args.end(), c.more.begin(), c.more.end());
        const CliResult r = grade(args, dir.file("eco.toml"), dir.file("entregas"));
        EXPECT_EQ(r.code, 2) << c.out;
        // The line feed belongs to the searched text, so the first line has to be exactly this,
        // while further lines may follow it.
        EXPECT_EQ(r.err.rfind("kv4cli grade: -o: '" + c.out + "' is " + c.is + "\n", 0), 0u)
            << r.err;
        EXPECT_EQ(r.out, "");
    }
    // The right message is not enough: a command that opened the output for writing before
    // checking would already have emptied the file. So the bytes are compared after the four
    // attempts.
    EXPECT_EQ(readBytes(dir.file("eco.toml")), tests);
    EXPECT_EQ(readBytes(dir.file("entregas/ana.kv4")), eco);
    EXPECT_EQ(readBytes(dir.file("entregas/luis/eco.kv4")), eco);
}

// Points need not be whole (reports keep two decimals, the table with a comma), and a test's
// message comes with its failure in every report.
TEST(GradeCommand, DecimalPointsAndATestsMessage) {
    TempFolder dir;
    // The keys stand in single quotes, which in TOML take a backslash literally, so the tool
    // receives the two characters and not a carriage return. The message, in double quotes, is an
    // ordinary TOML string.
    writeBytes(dir.file("pruebas.toml"),
               "[[test]]\nname = \"intro\"\npoints = 0.75\nkeys = '\\r'\n"
               "[[test]]\nname = \"hola\"\npoints = 1.5\nkeys = 'Hola\\r'\n"
               "registers = { PANT = 13 }\nmessage = \"Escribe en la direcci\u00f3n que guarda "
               "PPANT\"\n");
    const CliResult table = grade({}, dir.file("pruebas.toml"));
    // The maximum is 0.75 + 1.5 = 2.25, and the average (2.25 + 0.75 + 0) / 3 = 1.00. Scores drop
    // needless decimals, as in 0/2,25, while the average keeps two. Carla's program does not
    // assemble, so one line gives her reason in place of one per test.
    EXPECT_EQ(table.out,
              "entrega  intro  hola  puntos\n"
              "ana      \u2713      \u2713     2,25/2,25\n"
              "benito   \u2713      \u2717     0,75/2,25\n"
              "carla    \u2717      \u2717     0/2,25\n"
              "media de la clase: 1,00 de 2,25\n\n"
              "benito, hola: PANT: se esperaba 13, se obtuvo 0\n"
              "    Escribe en la direcci\u00f3n que guarda PPANT\n"
              "carla: no ensambla:  Referencia a simbolo sin declarar en L\u00ednea  14.\n");
    const nlohmann::json doc = nlohmann::json::parse(grade({"--format", "json"},
                                                           dir.file("pruebas.toml")).out);
    EXPECT_EQ(doc["max_score"], 2.25);
    EXPECT_EQ(doc["submissions"][1]["score"], 0.75);
    // The teacher's message is attached to the failed result only. Ana passed the same test, so
    // her record must not have the key at all, not even with an empty value.
    EXPECT_EQ(doc["submissions"][1]["tests"][1]["message"],
              "Escribe en la direcci\u00f3n que guarda PPANT");
    EXPECT_FALSE(doc["submissions"][0]["tests"][1].contains("message"));
    const nlohmann::json gs = nlohmann::json::parse(
        grade({"--format", "gradescope"}, dir.file("pruebas.toml")).out);
    EXPECT_EQ(gs["benito"]["score"], 0.75);
    // Gradescope shows one text per test, so the difference and the teacher's message share it,
    // one per line and the difference first.
    EXPECT_EQ(gs["benito"]["tests"][1]["output"],
              "PANT: se esperaba 13, se obtuvo 0\nEscribe en la direcci\u00f3n que guarda PPANT");
    const std::string tap = grade({"--format", "tap"}, dir.file("pruebas.toml")).out;
    EXPECT_NE(tap.find("      feedback: \"Escribe en la direcci\u00f3n que guarda PPANT\"\n"),
              std::string::npos);
    // The points in TAP are meant for reading and use the decimal comma, as the table does. The
    // json and JUnit reports keep the decimal point, which programs can parse.
    EXPECT_NE(tap.find("    # puntos: 0,75/2,25\n"), std::string::npos);
    const std::string junit = grade({"--format", "junit"}, dir.file("pruebas.toml")).out;
    // In JUnit the teacher's message is the text of the failure element: the search includes the
    // closing bracket before it and the end tag after it, so nothing else may stand in between.
    EXPECT_NE(junit.find(">Escribe en la direcci\u00f3n que guarda PPANT</failure>"),
              std::string::npos);
    // benito's score and his intro's points, as JUnit properties.
    EXPECT_NE(junit.find("<testsuite name=\"benito\" tests=\"2\" failures=\"1\" errors=\"0\" "
                         "skipped=\"0\">\n    <properties>\n      <property name=\"puntos\" "
                         "value=\"0.75\" />\n      <property name=\"puntos_max\" value=\"2.25\" />"),
              std::string::npos)
        << junit;
}

// CSV as RFC 4180 quotes it, and no name a spreadsheet would take for a formula; HTML with
// every name escaped.
TEST(GradeCommand, CsvAndHtmlQuoteWhatTheyMust) {
    TempFolder dir;
    const std::string eco = readBytes(kEntregas + "/ana.kv4");
    writeBytes(dir.file("=HYPERLINK(1).kv4"), eco);
    writeBytes(dir.file("g\u00f3mez, \"pepe\".kv4"), eco);
    writeBytes(dir.file("<b>.kv4"), eco);
    // The comma in the test's name makes the header of its column need quotes too, not just the
    // cells below.
    writeBytes(dir.file("pruebas.toml"), "[[test]]\nname = \"a,b\"\npoints = 1.5\nkeys = '\\r'\n");
    // The tests file lies in the folder being graded. It has no program's extension, so it does
    // not become a fourth row.
    const CliResult csv = grade({"--format", "csv"}, dir.file("pruebas.toml"), dir.path().string());
    EXPECT_EQ(csv.code, 0) << csv.err;
    // The literal is split after the byte order mark because the "e" that follows is a hex digit
    // and would be read as part of the escape. A decimal comma forces quotes around 1,50, and a
    // quote inside a name is doubled. Rows follow the real names, "<" before "=", and not the
    // apostrophe put in front of the formula, which would sort first.
    EXPECT_EQ(csv.out, "\xEF\xBB\xBF" "entrega,\"a,b\",puntos,m\u00e1ximo\r\n"
                       "<b>,\"1,50\",\"1,50\",\"1,50\"\r\n"
                       "'=HYPERLINK(1),\"1,50\",\"1,50\",\"1,50\"\r\n"
                       "\"g\u00f3mez, \"\"pepe\"\"\",\"1,50\",\"1,50\",\"1,50\"\r\n");
    const CliResult html = grade({"--format", "html"}, dir.file("pruebas.toml"), dir.path().string());
    // The escaped forms must be there and the raw tag must not: a name copied as it is would
    // become markup in the page.
    EXPECT_NE(html.out.find("<tr><td>&lt;b&gt;</td>"), std::string::npos);
    EXPECT_NE(html.out.find("<td>g\u00f3mez, &quot;pepe&quot;</td>"), std::string::npos);
    EXPECT_EQ(html.out.find("<b>.kv4"), std::string::npos);
}

// Gradescope shows a student nothing without a results.json: an empty submission or one of a
// PDF only still gets one, and so does one that does not assemble its reason at the top.
TEST(GradeCommand, GradescopeAlwaysHasAResultsFile) {
    TempFolder dir;
    fs::create_directory(dir.file("entrega"));
    writeBytes(dir.file("entrega/memoria.pdf"), "%PDF-1.4");
    // The whole text is compared, so the empty tests array and the indentation are part of what
    // the command promises. The reason stands in the output field, the only place a student would
    // see it.
    const std::string nothing = "{\n  \"score\": 0,\n  \"output\": \"no se corrige: no hay "
                                "ning\u00fan programa (.kv4 u .ob4) en la entrega\",\n"
                                "  \"tests\": []\n}\n";
    // Code 5 still says that nothing was graded, but unlike the other formats this one writes a
    // report in that case.
    const CliResult printed = grade({"--format", "gradescope"}, kEcoTests, dir.file("entrega"));
    EXPECT_EQ(printed.code, 5);
    EXPECT_EQ(printed.out, nothing);
    // -o naming a .json file writes that file, as Gradescope's results/results.json.
    const std::string results = dir.file("results.json");
    const CliResult written = grade({"--format", "gradescope", "-o", results}, kEcoTests,
                                    dir.file("entrega"));
    EXPECT_EQ(written.code, 5);
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(readBytes(results), nothing);
    const CliResult carla =
        grade({"--format", "gradescope", "-o", results}, kEcoTests, kEntregas + "/carla");
    EXPECT_EQ(carla.code, 1) << carla.err;
    EXPECT_EQ(nlohmann::json::parse(readBytes(results))["output"],
              "no ensambla:  Referencia a simbolo sin declarar en L\u00ednea  14.");
    // The same option with another name would have made a folder per student, so this checks that
    // the name was not taken for a folder's.
    EXPECT_FALSE(fs::exists(dir.file("results.json/carla")));
    // A student's several programs: one results.json that says so, never an object of several.
    const CliResult several =
        grade({"--format", "gradescope", "-o", results}, kEcoTests, kEntregas);
    EXPECT_EQ(several.code, 1) << several.err;
    EXPECT_EQ(readBytes(results),
              "{\n  \"score\": 0,\n  \"output\": \"no se corrige: la entrega tiene 3 programas "
              "(ana.kv4, benito.kv4, carla/eco.kv4); entregue uno solo\",\n  \"tests\": []\n}\n");
}

// The results.json files of a class are written all or none: a failure leaves no new folder.
TEST(GradeCommand, GradescopeFilesAreWrittenAllOrNone) {
    TempFolder dir;
    // Neither notas nor curso exists, so the command has to create both levels itself.
    const std::string folder = dir.file("notas/curso");
    const CliResult made = grade({"--format", "gradescope", "-o", folder});
    EXPECT_EQ(made.code, 1) << made.err;
    // The golden file holds the objects of the whole class keyed by student, and carla's own file
    // must be hers alone. The ordered json type keeps the keys as they were read; the plain one
    // would sort them, and the text would differ with the same content.
    EXPECT_EQ(readBytes(folder + "/carla/results.json"),
              nlohmann::ordered_json::parse(test::DataFile("grade/curso.gradescope.json"))["carla"]
                      .dump(2) +
                  "\n");

    // benito's results.json cannot be written: it is a folder.
    const std::string blocked = dir.file("bloqueado");
    // Ana comes before benito and carla after him, so the checks below cover both a student whose
    // file could have been written before the failure and one whose turn had not come.
    fs::create_directories(blocked + "/benito/results.json");
    const CliResult refused = grade({"--format", "gradescope", "-o", blocked});
    EXPECT_EQ(refused.code, 2);
    EXPECT_EQ(refused.err.rfind("kv4cli: " + blocked + "/benito/results.json: ", 0), 0u)
        << refused.err;
    EXPECT_FALSE(fs::exists(blocked + "/ana"));
    EXPECT_FALSE(fs::exists(blocked + "/carla"));
    // What was there before the run has to survive it: undoing the work removes only what the
    // command itself made.
    EXPECT_TRUE(fs::is_directory(blocked + "/benito/results.json"));

    writeBytes(dir.file("notas.txt"), "x");
    // An existing file without the .json ending can be neither the folder of results nor the
    // single results file, so it is refused and its content stays.
    const CliResult file = grade({"--format", "gradescope", "-o", dir.file("notas.txt")});
    EXPECT_EQ(file.code, 2);
    EXPECT_EQ(file.err.rfind("kv4cli grade: -o: '" + dir.file("notas.txt") + "' is not a folder", 0),
              0u)
        << file.err;
    EXPECT_EQ(readBytes(dir.file("notas.txt")), "x");
}

// File names need not be UTF-8 (an archive unpacked with another code page): every report
// still comes out whole and well formed, with U+FFFD for the stray bytes.
TEST(GradeCommand, NamesThatAreNotUtf8StillMakeWellFormedReports) {
    TempFolder dir;
    // A lone 0xE9 is a letter in Latin-1 but an unfinished sequence in UTF-8. The literal with
    // 0xED is split because the "a" behind it is a hex digit and would be taken into the escape.
    writeBytes(dir.file("jos\xE9.kv4"), readBytes(kEntregas + "/ana.kv4"));
    fs::create_directory(dir.file("mar\xED" "a"));
    writeBytes(dir.file("mar\xED" "a/eco.kv4"), readBytes(kEntregas + "/benito.kv4"));
    // Each stray byte becomes one U+FFFD, written in UTF-8 as EF BF BD, and the letters around it
    // stay: the "a" after the bad byte of the second name is not swallowed.
    const std::string jose = "jos\xEF\xBF\xBD", maria = "mar\xEF\xBF\xBD" "a";
    for (const char* format : {"table", "json", "junit", "tap", "gradescope"}) {
        const CliResult r = grade({"--format", format}, kEcoTests, dir.path().string());
        EXPECT_EQ(r.code, 1) << format << ": " << r.err;
        EXPECT_NE(r.out.find(jose), std::string::npos) << format;
        EXPECT_NE(r.out.find(maria), std::string::npos) << format;
        // Finding the replaced name is not enough, as the raw one could still be printed elsewhere
        // in the same report.
        EXPECT_EQ(r.out.find("jos\xE9"), std::string::npos) << format;
    }
    const nlohmann::json doc =
        nlohmann::json::parse(grade({"--format", "json"}, kEcoTests, dir.path().string()).out);
    EXPECT_EQ(doc["submissions"][0]["name"], jose);
    // The file field gets the same treatment as the name, for a path where the bad byte is in the
    // folder's part.
    EXPECT_EQ(doc["submissions"][1]["file"], maria + "/eco.kv4");
    pugi::xml_document xml;
    EXPECT_TRUE(xml.load_string(
        grade({"--format", "junit"}, kEcoTests, dir.path().string()).out.c_str()));
    EXPECT_STREQ(xml.document_element().first_child().attribute("name").value(), jose.c_str());
}

// The first code point of `text` outside XML 1.0's characters, or 0 when there is none.
char32_t firstNonXmlCharacter(const std::string& text) {
    // The position advances inside the loop by the length of each character, one to four bytes, so
    // the header has no increment.
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow, and the mask then keeps its payload bits:
        // 0x1F, 0x0F or 0x07 for one, two or three. For EF BF BE the value grows from 0xF to 0x3FF
        // to 0xFFFE, which XML does not allow, so it is returned.
        const int extra = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
        char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        // The test against the size keeps a sequence cut off at the end of the text from being
        // read past it.
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += static_cast<std::size_t>(extra) + 1;
        // The gaps between the ranges are the point of the function: most control characters, the
        // surrogates from 0xD800 to 0xDFFF, and 0xFFFE and 0xFFFF. ED A0 80, for one, decodes to
        // 0xD800 and falls in the second gap.
        const bool allowed = cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
                             (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
        if (!allowed)
            return cp;
    }
    return 0;
}

// Whatever a student names a file and a teacher a test, the class's JUnit report is XML 1.0:
// the characters XML forbids come out as U+FFFD.
TEST(GradeCommand, JunitHoldsOnlyCharactersXmlAllows) {
    TempFolder dir;
    const std::string eco = readBytes(kEntregas + "/ana.kv4");
    // The names end in U+FFFE, in U+FFFF, in an encoded surrogate and in two control characters,
    // so each kind of forbidden character reaches the report by way of a file name.
    for (const char* name : {"ana\xEF\xBF\xBE", "luis\xEF\xBF\xBF", "sur\xED\xA0\x80", "ctl\x01\x1B"})
        writeBytes(dir.file(std::string(name) + ".kv4"), eco);
    writeBytes(dir.file("mala.kv4"), "\xEF\xBF\xBE\x02 LD A,#1;\n");
    // The other ways in are the test's name and its expected screen, which can be quoted in a
    // failure. The escapes are doubled so that the TOML parser and not the C++ compiler turns them
    // into characters.
    writeBytes(dir.file("pruebas.toml"), "[[test]]\nname = \"no\\uFFFEsi\\uFFFF\\u0001\"\n"
                                         "keys = 'ab'\nscreen = \"\\uFFFE\"\n"
                                         "expect = \"stopped\"\nmax_steps = 100\n");
    const CliResult r = grade({"--format", "junit"}, dir.file("pruebas.toml"), dir.path().string());
    EXPECT_EQ(r.code, 1) << r.err;
    // The raw text is scanned before it is parsed, because pugixml accepts characters that a
    // strict XML reader rejects; loading without an error would prove too little.
    EXPECT_EQ(firstNonXmlCharacter(r.out), 0u) << r.out;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(r.out.c_str()));
    const pugi::xml_node ana = doc.document_element().first_child();
    EXPECT_STREQ(ana.attribute("name").value(), "ana\xEF\xBF\xBD");
    EXPECT_STREQ(ana.child("testcase").attribute("name").value(),
                 "no\xEF\xBF\xBDsi\xEF\xBF\xBD\xEF\xBF\xBD");
}

// A line feed or a tab in a test's name or a file's keeps the table one line per row, in step.
TEST(GradeCommand, TheTableKeepsItsRowsWhateverTheNames) {
    TempFolder dir;
    // The first name puts a line feed in a column header, the second a tab. The second test also
    // gives no keys, so the program waits for input until the step limit stops it, which makes the
    // table print a line for a failure too.
    writeBytes(dir.file("pruebas.toml"), "[[test]]\nname = \"dos\\nl\u00edneas\"\n"
                                         "keys = '\\r'\n[[test]]\nname = \"con\\ttab\"\n");
    fs::create_directory(dir.file("clase"));
    writeBytes(dir.file("clase/ana\nmar\ttin.kv4"), readBytes(kEntregas + "/ana.kv4"));
    const CliResult r = grade({}, dir.file("pruebas.toml"), dir.file("clase"));
    EXPECT_EQ(r.code, 1) << r.err;
    // Each line feed or tab becomes one space, and columns are as wide as their longest cell plus
    // two spaces, counted in characters: "ana mar tin" takes 11, so the next column starts at 13.
    // The accented letter counts once although it has two bytes.
    EXPECT_EQ(r.out, "entrega      dos l\u00edneas  con tab  puntos\n"
                     "ana mar tin  \u2713           \u2717        1/2\n"
                     "media de la clase: 1,00 de 2\n"
                     "\n"
                     "ana mar tin, con tab: proceso interrumpido: no lleg\u00f3 a HALT en "
                     "100000 pasos\n");
    // TAP too: one line per result, a carriage return included.
    writeBytes(dir.file("cr.toml"), "[[test]]\nname = \"a\\rb\"\nkeys = '\\r'\n");
    const CliResult tap = grade({"--format", "tap"}, dir.file("cr.toml"), dir.file("clase"));
    // TAP is read line by line, so the names are flattened in the subtest heading and in the
    // result lines as well. The test sets no points and counts for one.
    EXPECT_EQ(tap.out, "TAP version 13\n1..1\n# Subtest: ana mar tin\n    1..1\n    ok 1 - a b\n"
                       "    # puntos: 1/1\nok 1 - ana mar tin\n");
}

// Each register a test checks is the one the run left: a program that leaves a different value
// in each, and a test per register that expects none of them.
TEST(GradeCommand, EachRegisterCheckedIsTheOneNamed) {
    TempFolder dir;
    fs::create_directory(dir.file("clase"));
    // The program leaves seven different values: A, X and the two memory words behind T and P are
    // set to 3, 2, 5 and 6, EI to 1, Z stays 0, and HALT is the eighth instruction, at address 7.
    // If two values were equal, a mix-up between their registers would go unseen.
    writeBytes(dir.file("clase/r.kv4"), "INICIO: LD A,#5;\nST A,(/T);\nLD A,#6;\nST A,(/P);\n"
                                        "LD X,#2;\nLD A,#3;\nEI;\nHALT;\nT .DATA 4093;\n"
                                        "P .DATA 4095;\n.END;\n");
    // One test per register, each expecting 65535, which none of them holds. So each test fails on
    // purpose, and its message shows which value was read for the name it was given.
    std::string tests;
    for (const char* reg : {"A", "X", "CP", "Z", "EI", "TECL", "PANT"})
        tests += std::string("[[test]]\nname = '") + reg + "'\nregisters = { " + reg +
                 " = 65535 }\n";
    writeBytes(dir.file("p.toml"), tests);
    const CliResult r = grade({"--format", "json"}, dir.file("p.toml"), dir.file("clase"));
    EXPECT_EQ(r.code, 1) << r.err;
    const nlohmann::json doc = nlohmann::json::parse(r.out);
    const nlohmann::json& results = doc["submissions"][0]["tests"];
    ASSERT_EQ(results.size(), 7u);
    EXPECT_EQ(results[0]["registers"], "A=3 X=2 CP=7 Z=0 EI=1 TECL=5 PANT=6");
    // In the order of the tests built above, not in an order of their own: got[i] belongs to the
    // register that names test i.
    const std::vector<std::string> got = {"3", "2", "7", "0", "1", "5", "6"};
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(results[i]["difference"], results[i]["name"].get<std::string>() +
                                                ": se esperaba 65535, se obtuvo " + got[i]);
}

// The average under the table is rounded to hundredths, halves up, with two decimals always.
TEST(GradeCommand, TheClassAverageIsRoundedToHundredths) {
    // The rows cover both directions of rounding and the padding. In hundredths, 200 / 3 is 66.7
    // and gives 0,67, while 100 / 8 is exactly 12.5 and goes up to 0,13. 100 / 20 is 5 and needs
    // its zero, 0,05; a whole average still shows two decimals, as 3,00.
    struct {
        std::vector<std::int64_t> scores;
        const char* average;
    } cases[] = {
        {{1, 1, 0}, "0,67"},
        {{1, 0, 0}, "0,33"},
        {{1, 0, 0, 0, 0, 0, 0, 0}, "0,13"},
        {{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "0,05"},
        {{7, 2}, "4,50"},
        {{3}, "3,00"},
        {{0, 0}, "0,00"},
    };
    // Points are kept in hundredths.
    GradeTest test;
    // The value 700 stands for 7 points, which is why the line looked for below ends in "de 7".
    // The scores in the rows are whole points and are multiplied by 100 when the outcomes are
    // made.
    test.points = 700;
    for (const auto& c : cases) {
        // The vector gets its full size before addresses are taken and never grows afterwards, so
        // the pointers handed to the writer stay valid until the end.
        std::vector<Submission> submissions(c.scores.size());
        std::vector<const Submission*> names;
        for (const Submission& s : submissions)
            names.push_back(&s);
        // A sink that gathers the report in memory, so the writer can be tested by itself, with
        // outcomes made by hand and no program run.
        struct Text : ReportSink {
            void write(std::string_view piece) override { text += piece; }
            std::string text;
        } table;
        const auto writer = MakeReportWriter("table", {&test}, names);
        // The calls follow the life of a report: begin once, add for each submission in turn, end
        // once. The average covers the whole class, so the text is searched only after end.
        writer->begin(table);
        for (std::size_t i = 0; i < c.scores.size(); ++i) {
            // The name is set on the object the writer already has a pointer to, so it is seen
            // through that pointer. The outcome points to the same submission and test and owns
            // neither; both outlive the writer's use of them.
            submissions[i].name = "e" + std::to_string(i);
            SubmissionOutcome o;
            o.submission = &submissions[i];
            TestOutcome passed;
            passed.test = &test;
            passed.score = c.scores[i] * 100;
            o.tests = {passed};
            o.score = c.scores[i] * 100;
            o.maxScore = test.points;
            writer->add(o, table);
        }
        writer->end(table);
        // The line feeds at both ends make it a whole line: 0,05 cannot match as the tail of a
        // longer number, nor "de 7" as the start of another maximum.
        EXPECT_NE(table.text.find(std::string("\nmedia de la clase: ") + c.average + " de 7\n"),
                  std::string::npos)
            << table.text;
    }
}

// A '#' or a backslash in a name is escaped in TAP, so no harness reads a directive there.
TEST(GradeCommand, TapEscapesHashAndBackslashInNames) {
    TempFolder dir;
    // Single quotes keep the backslash literal in TOML, so the test's real name is a#b\c, with one
    // backslash.
    writeBytes(dir.file("p.toml"), "[[test]]\nname = 'a#b\\c'\nkeys = '\\r'\n");
    fs::create_directory(dir.file("clase"));
    // On POSIX systems a backslash is an ordinary character in a file name, so this is one file
    // and not a path through a folder.
    writeBytes(dir.file("clase/x#y\\z.kv4"), readBytes(kEntregas + "/ana.kv4"));
    const CliResult tap = grade({"--format", "tap"}, dir.file("p.toml"), dir.file("clase"));
    EXPECT_EQ(tap.code, 0) << tap.err;
    // Each "#" gains a backslash and each backslash is doubled: a#b\c comes out as a\#b\\c. The
    // "#" that opens the subtest and points lines is the report's own and stays bare.
    EXPECT_EQ(tap.out, "TAP version 13\n1..1\n# Subtest: x\\#y\\\\z\n    1..1\n"
                       "    ok 1 - a\\#b\\\\c\n    # puntos: 1/1\nok 1 - x\\#y\\\\z\n");
}

// XML 1.0 has no place for most control characters: in JUnit they are U+FFFD, the line feed
// and the tab stay, so the report is well formed for any XML reader.
TEST(GradeCommand, JunitReplacesControlCharactersInNames) {
    TempFolder dir;
    // Besides a forbidden character, the name holds U+007F, which XML 1.0 permits but the report
    // replaces as well, and a tab, which must survive.
    writeBytes(dir.file("p.toml"), "[[test]]\nname = \"a\\u0001b\\u007Fc\\td\"\nkeys = '\\r'\n");
    fs::create_directory(dir.file("clase"));
    writeBytes(dir.file("clase/x\x02y.kv4"), readBytes(kEntregas + "/ana.kv4"));
    const CliResult r = grade({"--format", "junit"}, dir.file("p.toml"), dir.file("clase"));
    EXPECT_EQ(r.code, 0) << r.err;
    for (char c : {'\x01', '\x02', '\x7F'})
        EXPECT_EQ(r.out.find(c), std::string::npos) << static_cast<int>(c);
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(r.out.c_str()));
    const pugi::xml_node tc = xml.document_element().child("testsuite").child("testcase");
    // A tab written plainly in an attribute is read back as a space, so getting a tab here shows
    // that the report wrote it as a character reference. The pieces of the literal are split where
    // the next letter is a hex digit.
    EXPECT_STREQ(tc.attribute("name").value(), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\td");
    EXPECT_STREQ(tc.attribute("classname").value(), "x\xEF\xBF\xBDy");
}

TEST(GradeCommand, SubmissionsAreFilesAndFoldersWithOneProgram) {
    TempFolder dir;
    const std::string eco = readBytes(kEntregas + "/ana.kv4");
    // The folder mixes what counts and what does not: an extension in capitals counts, while a
    // text file and a file whose name starts with a dot are passed over without a note. A folder
    // with one program takes the folder's name, whatever the program is called.
    writeBytes(dir.file("b.KV4"), eco);
    writeBytes(dir.file("notas.txt"), "x");
    writeBytes(dir.file(".oculto.kv4"), eco);
    fs::create_directory(dir.file("a"));
    writeBytes(dir.file("a/prog.kv4"), eco);
    writeBytes(dir.file("a/leeme.txt"), "x");
    fs::create_directory(dir.file("dos"));
    writeBytes(dir.file("dos/uno.kv4"), eco);
    writeBytes(dir.file("dos/otro.ob4"), eco);
    fs::create_directory(dir.file("Z"));
    writeBytes(dir.file("Z/z.kv4"), eco);
    // Under a program's name but no file to read: said, never silently left out.
    ASSERT_EQ(mkfifo(dir.file("tubo.kv4").c_str(), 0600), 0);
    fs::create_symlink(dir.file("nada.kv4"), dir.file("roto.ob4"));
    const CliResult r = grade({"--format", "json"}, kEcoTests, dir.path().string());
    // The comparison is exact, so it also shows that the hidden file, the text files and the good
    // submissions cause no message.
    EXPECT_EQ(r.err,
              "kv4cli grade: folder 'dos' holds 2 .kv4 or .ob4 files, not one: not graded\n"
              "kv4cli grade: 'roto.ob4' is not a regular file: not graded\n"
              "kv4cli grade: 'tubo.kv4' is not a regular file: not graded\n");
    const nlohmann::json doc = nlohmann::json::parse(r.out);
    std::vector<std::string> names, files, reasons;
    for (const auto& s : doc["submissions"]) {
        names.push_back(s["name"]);
        files.push_back(s["file"]);
        // Submissions that were graded add an empty string, which keeps the three lists in step,
        // one place per submission.
        reasons.push_back(s["tests"][0]["status"] == "not-graded" ? s["tests"][0]["difference"]
                                                                    : "");
    }
    // Byte order: capitals first. What cannot be graded is there too, with its reason.
    EXPECT_EQ(names, (std::vector<std::string>{"Z", "a", "b", "dos", "roto", "tubo"}));
    // When no single program can be named, the file field is the folder itself with a slash at the
    // end.
    EXPECT_EQ(files, (std::vector<std::string>{"Z/z.kv4", "a/prog.kv4", "b.KV4", "dos/",
                                               "roto.ob4", "tubo.kv4"}));
    EXPECT_EQ(reasons,
              (std::vector<std::string>{
                  "", "", "", "dos programas en la carpeta: otro.ob4, uno.kv4",
                  "roto.ob4: el enlace simb\u00f3lico no lleva a ning\u00fan archivo",
                  "tubo.kv4 no es un archivo com\u00fan"}));
    EXPECT_EQ(r.code, 1);

    // A folder that cannot be listed is not an empty one (root lists every folder).
    if (geteuid() != 0) {
        fs::create_directory(dir.file("cerrada"));
        writeBytes(dir.file("cerrada/c.kv4"), eco);
        fs::permissions(dir.file("cerrada"), fs::perms::none);
        const CliResult closed = grade({"--format", "json"}, kEcoTests, dir.path().string());
        // The permissions come back before the checks, so the folder can be deleted whether they
        // pass or not.
        fs::permissions(dir.file("cerrada"), fs::perms::owner_all);
        EXPECT_NE(closed.err.find("kv4cli grade: cannot read the folder 'cerrada': "),
                  std::string::npos)
            << closed.err;
        EXPECT_NE(closed.out.find("\"difference\": \"no se puede leer la carpeta\""),
                  std::string::npos);
        // Removed so that the last run of this test, in the same folder, meets only the clash it
        // is about.
        fs::remove_all(dir.file("cerrada"));
    }

    // One student's source and image, or one name in two cases: one submission, the source.
    TempFolder both;
    // The files that must lose have contents that would fail, so code 0 shows that the other one
    // was graded in each pair. A source wins over an image; between two sources, z.KV4 wins over
    // z.kv4, as capitals come first in byte order.
    writeBytes(both.file("x.kv4"), eco);
    writeBytes(both.file("x.ob4"), "no es una imagen");
    writeBytes(both.file("y.OB4"), "no es una imagen");
    writeBytes(both.file("y.kv4"), eco);
    writeBytes(both.file("z.KV4"), eco);
    writeBytes(both.file("z.kv4"), "no ensambla");
    const CliResult one = grade({"--format", "json"}, kEcoTests, both.path().string());
    EXPECT_EQ(one.code, 0) << one.err;
    EXPECT_EQ(one.err, "kv4cli grade: 'x.ob4' not graded: 'x' is graded from 'x.kv4'\n"
                       "kv4cli grade: 'y.OB4' not graded: 'y' is graded from 'y.kv4'\n"
                       "kv4cli grade: 'z.kv4' not graded: 'z' is graded from 'z.KV4'\n");
    files.clear();
    const nlohmann::json graded = nlohmann::json::parse(one.out);
    for (const auto& s : graded["submissions"])
        files.push_back(s["file"]);
    EXPECT_EQ(files, (std::vector<std::string>{"x.kv4", "y.kv4", "z.KV4"}));

    // A folder and a file of one name are two students: which is meant cannot be told.
    writeBytes(dir.file("a.ob4"), eco);
    const CliResult clash = grade({}, kEcoTests, dir.path().string());
    EXPECT_EQ(clash.code, 2);
    EXPECT_NE(clash.err.find("two submissions are named 'a'"), std::string::npos) << clash.err;
}

// A student whose submission cannot be graded gets 0 points and the reason in every report,
// never silence: an empty folder, two programs, a link that leads nowhere.
TEST(GradeCommand, WhatCannotBeGradedIsInEveryReport) {
    // One good submission beside two that cannot be graded shows that these do not keep the rest
    // of the class from its results.
    TempFolder dir;
    writeBytes(dir.file("ana.kv4"), readBytes(kEntregas + "/ana.kv4"));
    fs::create_directory(dir.file("vacio"));
    writeBytes(dir.file("vacio/informe.pdf"), "%PDF");
    fs::create_symlink(dir.file("nada.kv4"), dir.file("roto.kv4"));
    const std::string empty = "no hay ning\u00fan programa (.kv4 u .ob4) en la carpeta";
    const CliResult table = grade({}, kEcoTests, dir.path().string());
    EXPECT_EQ(table.code, 1);
    // The two count in the average as zeros, 5 / 3 = 1.67, and have a cross in each column. The
    // reason is printed once per student and not once per test.
    EXPECT_EQ(table.out,
              "entrega  hola  intro  retroceso  sin-intro  puntos\n"
              "ana      \u2713     \u2713      \u2713          \u2713          5/5\n"
              "roto     \u2717     \u2717      \u2717          \u2717          0/5\n"
              "vacio    \u2717     \u2717      \u2717          \u2717          0/5\n"
              "media de la clase: 1,67 de 5\n\n"
              "roto: no se corrige: roto.kv4: el enlace simb\u00f3lico no lleva a ning\u00fan archivo\n"
              "vacio: no se corrige: " + empty + "\n");
    for (const char* format : {"json", "junit", "tap", "gradescope"}) {
        const CliResult r = grade({"--format", format}, kEcoTests, dir.path().string());
        EXPECT_EQ(r.code, 1) << format;
        EXPECT_NE(r.out.find("vacio"), std::string::npos) << format;
        EXPECT_NE(r.out.find(empty), std::string::npos) << format;
    }
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(grade({"--format", "junit"}, kEcoTests, dir.path().string())
                                    .out.c_str()));
    const pugi::xml_node vacio = xml.document_element().last_child();
    EXPECT_STREQ(vacio.attribute("name").value(), "vacio");
    // One error for each of the four tests of the file: the suite has as many test cases as any
    // other student's, so the totals stay comparable.
    EXPECT_EQ(vacio.attribute("errors").as_int(), 4);
    EXPECT_STREQ(vacio.child("testcase").child("error").attribute("type").value(), "not-graded");
    const nlohmann::json gs = nlohmann::json::parse(
        grade({"--format", "gradescope"}, kEcoTests, dir.path().string()).out);
    EXPECT_EQ(gs["vacio"]["score"], 0);
    EXPECT_EQ(gs["vacio"]["tests"][0]["output"], empty);
}

// An image keeps no start address: image_start gives it (one tests file for both kinds), and
// without it the report says the image ran from 0, and why.
TEST(GradeCommand, AnImageRunsFromImageStartOrSaysItRanFromZero) {
    TempFolder dir;
    const std::string image = dir.file("ana.ob4");
    const CliResult assembled = runCli({"asm", kEntregas + "/ana.kv4", "-o", image});
    ASSERT_EQ(assembled.code, 0) << assembled.err;
    // Cuts the start address out of the assembler's first line, between the equals sign and the
    // line feed. The 13 is the length of the label with its sign, so it holds only while the
    // equals sign is at index 12; with a line feed at 17, four characters are taken.
    const std::string start = assembled.out.substr(assembled.out.find('=') + 1,
                                                   assembled.out.find('\n') - 13);
    // With a start of 0, a run from 0 would be the right one, and the rest of the test could not
    // tell the two cases apart.
    ASSERT_NE(start, "0");
    const std::string note = "una imagen .ob4 no guarda la direcci\u00f3n de comienzo: se "
                             "ejecut\u00f3 desde 0 (la dan image_start o start en el archivo "
                             "de pruebas)";

    const CliResult fromZero = grade({"--format", "json"}, kEcoTests, image);
    const nlohmann::json zero = nlohmann::json::parse(fromZero.out);
    for (const auto& t : zero["submissions"][0]["tests"])
        EXPECT_EQ(t["note"], note);
    // The table gives the note once for the submission, while the json report repeats it in each
    // test. In Gradescope it goes to the output at the top, which is read here without a student's
    // name because a single program was graded.
    EXPECT_NE(grade({}, kEcoTests, image).out.find("ana: nota: " + note + "\n"), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(grade({"--format", "gradescope"}, kEcoTests, image).out)
                  ["output"],
              note);

    std::string tests = readBytes(kEcoTests);
    // The 11 is the length of the section's header with its line feed, so the header is written
    // back with the new key right under it and the other defaults stay as they were.
    tests.replace(tests.find("[defaults]\n"), 11, "[defaults]\nimage_start = " + start + "\n");
    writeBytes(dir.file("eco.toml"), tests);
    // The source gets a name of its own. Called ana.kv4, it would be taken for the source of
    // ana.ob4, and the image would not be graded at all.
    fs::copy_file(kEntregas + "/ana.kv4", dir.file("fuente.kv4"));
    // The image and its source (for which image_start means nothing) both pass everything.
    const CliResult both = grade({"--format", "json"}, dir.file("eco.toml"), dir.path().string());
    EXPECT_EQ(both.code, 0) << both.out;
    EXPECT_EQ(both.out.find("\"note\""), std::string::npos);
    // A test's start applies to images too, and image_start only to them.
    writeBytes(dir.file("inicio.toml"), "[[test]]\nname = \"a\"\nstart = 4091\nkeys = 'x'\n"
                                        "[[test]]\nname = \"b\"\nimage_start = 4091\n"
                                        "keys = 'x'\nexpect = \"stopped\"\nmax_steps = 100\n");
    const nlohmann::json started = nlohmann::json::parse(
        grade({"--format", "json"}, dir.file("inicio.toml"), dir.path().string()).out);
    for (const auto& s : started["submissions"]) {
        EXPECT_EQ(s["tests"][0]["steps"], 1) << s["name"];
        EXPECT_EQ(s["tests"][1]["steps"], s["name"] == "ana" ? 1 : 100) << s["name"];
    }
}

// A test gives its program input data: the sum of the words at 40 and 41, stored at 42, is
// tested on several inputs, so a program that stores a constant fails; negative words are
// written and reported as the run's --dump writes them.
TEST(GradeCommand, GivenDataIsTheProgramsInput) {
    TempFolder dir;
    writeBytes(dir.file("suma.kv4"), "        .ORG 10;\r\nLD A,/40;\r\nADD A,/41;\r\n"
                                     "ST A,/42;\r\nHALT;\r\n        .END;\r\n");
    // This program ignores its input and stores the constant 12, which is right for 7 + 5 and
    // wrong for -3 + -4. It shows why one set of data would not be enough.
    writeBytes(dir.file("fija.kv4"), "        .ORG 10;\r\nLD A,#12;\r\nST A,/42;\r\nHALT;\r\n"
                                     "        .END;\r\n");
    writeBytes(dir.file("pruebas.toml"),
               "[[test]]\nname = \"siete-cinco\"\ngiven_memory = { \"40\" = 7, \"41\" = 5 }\n"
               "memory = { \"42\" = 12 }\n"
               "[[test]]\nname = \"negativos\"\ngiven_memory = { \"40\" = -3, \"41\" = -4 }\n"
               "memory = { \"42\" = -7 }\n"
               "[[test]]\nname = \"registro\"\ngiven_registers = { X = 5 }\n"
               "registers = { X = 5 }\n");
    const CliResult r = grade({}, dir.file("pruebas.toml"), dir.path().string());
    EXPECT_EQ(r.code, 1) << r.err;
    // The failure names the data given as well as the two values, so a student can repeat the run
    // by hand. Neither program touches X, so the register test passes for both and shows that a
    // given register reaches the run.
    EXPECT_EQ(r.out, "entrega  siete-cinco  negativos  registro  puntos\n"
                     "fija     \u2713            \u2717          \u2713         2/3\n"
                     "suma     \u2713            \u2713          \u2713         3/3\n"
                     "media de la clase: 2,50 de 3\n\n"
                     "fija, negativos: MP[42]: se esperaba -7, se obtuvo 12 (con MP[40]=-3, "
                     "MP[41]=-4)\n");
    // The data is set on a fresh copy for each test: none leaks into the next.
    writeBytes(dir.file("limpio.toml"),
               "[[test]]\nname = \"uno\"\ngiven_memory = { \"41\" = 1 }\n"
               "[[test]]\nname = \"dos\"\nmemory = { \"41\" = 0 }\n");
    EXPECT_EQ(grade({}, dir.file("limpio.toml"), dir.file("suma.kv4")).code, 0);
}

// A submission that cannot be loaded shows the file's message, as the assembler's is shown,
// without the tool's prefix of standard error.
TEST(GradeCommand, ALoadErrorIsTheFilesMessage) {
    // The image is one that ends too early to be loaded.
    const std::string image = (test::kDataFolder / "short.ob4").string();
    const CliResult r = grade({"--format", "json"}, kEcoTests, image);
    // A bad submission is a student's failure and not the command's, so the code is 1 and there is
    // a report, unlike a tests file that cannot be read, which ends with 2.
    EXPECT_EQ(r.code, 1) << r.err;
    const nlohmann::json doc = nlohmann::json::parse(r.out);
    for (const nlohmann::json& t : doc["submissions"][0]["tests"]) {
        // It shares its status with sources that do not assemble, and each test carries the
        // reason. The message starts with the path of the file, with no "kv4cli" in front.
        EXPECT_EQ(t["status"], "asm-error");
        EXPECT_EQ(t["difference"], image + ": Read beyond end of file");
    }
}

} // namespace
} // namespace kv4::cli
