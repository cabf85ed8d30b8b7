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
const std::string kCurso = std::string(KV4_EXAMPLES_DIR) + "/curso";
const std::string kEcoTests = kCurso + "/eco.toml";
const std::string kEntregas = kCurso + "/entregas";

CliResult grade(std::vector<std::string> options, const std::string& tests = kEcoTests,
                const std::string& folder = kEntregas) {
    std::vector<std::string> args{"grade", "--tests", tests, folder};
    args.insert(args.end(), options.begin(), options.end());
    return runCli(args);
}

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
    };
    for (const auto& c : cases) {
        const CliResult r = grade({"--format", c.format});
        test::ExpectGolden(r.out, c.golden);
        EXPECT_EQ(r.err, "") << c.format;
        EXPECT_EQ(r.code, 1) << c.format;
    }
    const CliResult one = grade({"--format", "gradescope"}, kEcoTests, kEntregas + "/ana.kv4");
    test::ExpectGolden(one.out, "grade/ana.results.json");
    EXPECT_EQ(one.code, 0);
}

// Each test runs exactly as `kv4cli run` with its options: the same registers, status, screen.
TEST(GradeCommand, ATestRunsAsRunRunsIt) {
    const nlohmann::json doc = nlohmann::json::parse(grade({"--format", "json"}).out);
    const nlohmann::json& benito = doc["submissions"][1]["tests"][0];
    ASSERT_EQ(benito["name"], "hola");
    const CliResult run =
        runCli({"run", kEntregas + "/benito.kv4", "--keys", "Hola\\r", "--max-steps", "20000"});
    EXPECT_EQ(run.out, benito["registers"].get<std::string>() + "\n" +
                           benito["run_status"].get<std::string>() +
                           "\nSCREEN=" + benito["screen"].get<std::string>() + "\n");
}

TEST(GradeCommand, JunitHasTheSchemasShapeAndNoTimes) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(grade({"--format", "junit"}).out.c_str()));
    const pugi::xml_node suites = doc.document_element();
    EXPECT_STREQ(suites.name(), "testsuites");
    std::vector<std::string> names;
    for (const pugi::xml_node suite : suites.children()) {
        ASSERT_STREQ(suite.name(), "testsuite");
        for (const char* a : {"name", "tests", "failures", "errors"})
            EXPECT_TRUE(suite.attribute(a)) << a;
        names.push_back(suite.attribute("name").value());
        int tests = 0, failures = 0, errors = 0;
        for (const pugi::xml_node tc : suite.children()) {
            ASSERT_STREQ(tc.name(), "testcase");
            EXPECT_TRUE(tc.attribute("name"));
            EXPECT_STREQ(tc.attribute("classname").value(), suite.attribute("name").value());
            ++tests;
            std::vector<std::string> kids;
            for (const pugi::xml_node k : tc.children()) {
                kids.push_back(k.name());
                if (kids.back() == "failure" || kids.back() == "error") {
                    EXPECT_TRUE(k.attribute("message"));
                    ++(kids.back() == "failure" ? failures : errors);
                }
            }
            // At most one result element, before system-out.
            EXPECT_LE(kids.size(), 2u);
            if (kids.size() == 2) {
                EXPECT_EQ(kids[1], "system-out");
            }
        }
        EXPECT_EQ(suite.attribute("tests").as_int(), tests);
        EXPECT_EQ(suite.attribute("failures").as_int(), failures);
        EXPECT_EQ(suite.attribute("errors").as_int(), errors);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ana", "benito", "carla"}));
    const std::string text = grade({"--format", "junit"}).out;
    EXPECT_EQ(text.find("time"), std::string::npos);
}

TEST(GradeCommand, GradescopeResultsHoldOnlyItsDocumentedKeys) {
    TempFolder out;
    const CliResult r = grade({"--format", "gradescope", "-o", out.path().string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    const std::set<std::string> top{"score",      "execution_time",    "output",
                                    "visibility", "stdout_visibility", "extra_data",
                                    "tests",      "leaderboard"};
    const std::set<std::string> test{"score",  "max_score", "status",     "name",      "number",
                                     "output", "tags",      "visibility", "extra_data"};
    for (const char* name : {"ana", "benito", "carla"}) {
        const std::string file = out.path().string() + "/" + name + "/results.json";
        const nlohmann::json doc = nlohmann::json::parse(readBytes(file));
        double sum = 0;
        for (const auto& [key, value] : doc.items())
            EXPECT_TRUE(top.count(key)) << key;
        for (const nlohmann::json& t : doc["tests"]) {
            for (const auto& [key, value] : t.items())
                EXPECT_TRUE(test.count(key)) << key;
            EXPECT_TRUE(t["status"] == "passed" || t["status"] == "failed");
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
    void SetUp() override {
        const std::string eco = readBytes(std::string(KV4_EXAMPLES_DIR) + "/eco.kv4");
        for (int i = 0; i < 40; ++i) {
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
        ASSERT_EQ(runCli({"asm", kEntregas + "/ana.kv4", "-o", m_folder.file("imagen.ob4")}).code,
                  0);
    }
    CliResult gradeClass(std::vector<std::string> options) {
        return grade(std::move(options), kEcoTests, m_folder.path().string());
    }
    TempFolder m_folder;
};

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
    ASSERT_EQ(whole["submissions"].size(), 41u);
    EXPECT_EQ(whole["submissions"][0]["name"], "e00");
    EXPECT_EQ(whole["submissions"][40]["name"], "imagen");
    nlohmann::json joined = whole;
    joined["submissions"] = nlohmann::json::array();
    std::set<std::string> seen;
    for (int k = 1; k <= 3; ++k) {
        const CliResult r = gradeClass(
            {"--format", "json", "--shard", std::to_string(k) + "/3", "-j", std::to_string(k)});
        const nlohmann::json part = nlohmann::json::parse(r.out);
        EXPECT_EQ(part["tests"], whole["tests"]);
        for (const nlohmann::json& s : part["submissions"]) {
            EXPECT_TRUE(seen.insert(s["name"]).second) << s["name"] << " in two shards";
            joined["submissions"].push_back(s);
        }
    }
    std::sort(joined["submissions"].begin(), joined["submissions"].end(),
              [](const auto& a, const auto& b) { return a["name"] < b["name"]; });
    EXPECT_EQ(joined, whole);
}

TEST_F(GeneratedClass, OnlyRunsTheNamedTests) {
    const nlohmann::json doc = nlohmann::json::parse(
        gradeClass({"--format", "json", "--only", "intro", "--only", "hola"}).out);
    // In the tests file's order, whatever the order of --only.
    ASSERT_EQ(doc["tests"].size(), 2u);
    EXPECT_EQ(doc["tests"][0]["name"], "hola");
    EXPECT_EQ(doc["submissions"][0]["tests"].size(), 2u);
    EXPECT_EQ(doc["max_score"], 2);
}

TEST(GradeCommand, EveryExitCode) {
    TempFolder dir;
    fs::create_directory(dir.file("vacia"));
    writeBytes(dir.file("mala.toml"), "[[test]]\nname = \"a\"\npuntos = 1\n");
    std::string deep = "[[test]]\nname = \"a\"\n[t";
    for (int i = 0; i < 35000; ++i)
        deep += ".t";
    writeBytes(dir.file("honda.toml"), deep + "]\n");
    struct {
        std::vector<std::string> args;
        int code;
        std::string errStart;
    } cases[] = {
        {{"grade", "--tests", kEcoTests, kEntregas + "/ana.kv4"}, 0, ""},
        {{"grade", "--tests", kEcoTests, kEntregas}, 1, ""},
        {{"grade", "--tests", kEcoTests, kEntregas, "--format", "csv"},
         2,
         "kv4cli grade: --format 'csv' is none of"},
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
        {{"grade", "--tests", kEcoTests, kEntregas, "--shard", "4/4"},
         5,
         "kv4cli grade: nothing to grade"},
    };
    for (const auto& c : cases) {
        const CliResult r = runCli(c.args);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_EQ(r.err.rfind(c.errStart, 0), 0u) << r.err;
        if (c.code >= 2) {
            EXPECT_EQ(r.out, "") << r.err;
        }
    }
    const CliResult bad = runCli({"grade", "--tests", dir.file("mala.toml"), kEntregas});
    EXPECT_EQ(bad.err, "kv4cli grade: " + dir.file("mala.toml") + ":3: puntos: unknown key\n");
    EXPECT_FALSE(fs::exists(dir.file("no")));
}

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
    writeBytes(dir.file("eco.toml"), tests);
    fs::create_directory(dir.file("entregas"));
    fs::create_directory(dir.file("entregas/luis"));
    writeBytes(dir.file("entregas/ana.kv4"), eco);
    writeBytes(dir.file("entregas/luis/eco.kv4"), eco);
    fs::create_symlink(dir.file("entregas/luis/eco.kv4"), dir.file("enlace"));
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
        EXPECT_EQ(r.err.rfind("kv4cli grade: -o: '" + c.out + "' is " + c.is + "\n", 0), 0u)
            << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(readBytes(dir.file("eco.toml")), tests);
    EXPECT_EQ(readBytes(dir.file("entregas/ana.kv4")), eco);
    EXPECT_EQ(readBytes(dir.file("entregas/luis/eco.kv4")), eco);
}

// The results.json files of a class are written all or none: a failure leaves no new folder.
TEST(GradeCommand, GradescopeFilesAreWrittenAllOrNone) {
    TempFolder dir;
    const std::string folder = dir.file("notas/curso");
    const CliResult made = grade({"--format", "gradescope", "-o", folder});
    EXPECT_EQ(made.code, 1) << made.err;
    EXPECT_EQ(readBytes(folder + "/carla/results.json"),
              nlohmann::ordered_json::parse(test::DataFile("grade/curso.gradescope.json"))["carla"]
                      .dump(2) +
                  "\n");

    // benito's results.json cannot be written: it is a folder.
    const std::string blocked = dir.file("bloqueado");
    fs::create_directories(blocked + "/benito/results.json");
    const CliResult refused = grade({"--format", "gradescope", "-o", blocked});
    EXPECT_EQ(refused.code, 2);
    EXPECT_EQ(refused.err.rfind("kv4cli: " + blocked + "/benito/results.json: ", 0), 0u)
        << refused.err;
    EXPECT_FALSE(fs::exists(blocked + "/ana"));
    EXPECT_FALSE(fs::exists(blocked + "/carla"));
    EXPECT_TRUE(fs::is_directory(blocked + "/benito/results.json"));

    writeBytes(dir.file("notas.txt"), "x");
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
    writeBytes(dir.file("jos\xE9.kv4"), readBytes(kEntregas + "/ana.kv4"));
    fs::create_directory(dir.file("mar\xED" "a"));
    writeBytes(dir.file("mar\xED" "a/eco.kv4"), readBytes(kEntregas + "/benito.kv4"));
    const std::string jose = "jos\xEF\xBF\xBD", maria = "mar\xEF\xBF\xBD" "a";
    for (const char* format : {"table", "json", "junit", "tap", "gradescope"}) {
        const CliResult r = grade({"--format", format}, kEcoTests, dir.path().string());
        EXPECT_EQ(r.code, 1) << format << ": " << r.err;
        EXPECT_NE(r.out.find(jose), std::string::npos) << format;
        EXPECT_NE(r.out.find(maria), std::string::npos) << format;
        EXPECT_EQ(r.out.find("jos\xE9"), std::string::npos) << format;
    }
    const nlohmann::json doc =
        nlohmann::json::parse(grade({"--format", "json"}, kEcoTests, dir.path().string()).out);
    EXPECT_EQ(doc["submissions"][0]["name"], jose);
    EXPECT_EQ(doc["submissions"][1]["file"], maria + "/eco.kv4");
    pugi::xml_document xml;
    EXPECT_TRUE(xml.load_string(
        grade({"--format", "junit"}, kEcoTests, dir.path().string()).out.c_str()));
    EXPECT_STREQ(xml.document_element().first_child().attribute("name").value(), jose.c_str());
}

// The first code point of `text` outside XML 1.0's characters, or 0 when there is none.
char32_t firstNonXmlCharacter(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int extra = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
        char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += static_cast<std::size_t>(extra) + 1;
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
    for (const char* name : {"ana\xEF\xBF\xBE", "luis\xEF\xBF\xBF", "sur\xED\xA0\x80", "ctl\x01\x1B"})
        writeBytes(dir.file(std::string(name) + ".kv4"), eco);
    writeBytes(dir.file("mala.kv4"), "\xEF\xBF\xBE\x02 LD A,#1;\n");
    writeBytes(dir.file("pruebas.toml"), "[[test]]\nname = \"no\\uFFFEsi\\uFFFF\\u0001\"\n"
                                         "keys = 'ab'\nscreen = \"\\uFFFE\"\n"
                                         "expect = \"stopped\"\nmax_steps = 100\n");
    const CliResult r = grade({"--format", "junit"}, dir.file("pruebas.toml"), dir.path().string());
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(firstNonXmlCharacter(r.out), 0u) << r.out;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(r.out.c_str()));
    const pugi::xml_node ana = doc.document_element().first_child();
    EXPECT_STREQ(ana.attribute("name").value(), "ana\xEF\xBF\xBD");
    EXPECT_STREQ(ana.first_child().attribute("name").value(),
                 "no\xEF\xBF\xBDsi\xEF\xBF\xBD\xEF\xBF\xBD");
}

// A line feed or a tab in a test's name or a file's keeps the table one line per row, in step.
TEST(GradeCommand, TheTableKeepsItsRowsWhateverTheNames) {
    TempFolder dir;
    writeBytes(dir.file("pruebas.toml"), "[[test]]\nname = \"dos\\nl\u00edneas\"\n"
                                         "keys = '\\r'\n[[test]]\nname = \"con\\ttab\"\n");
    fs::create_directory(dir.file("clase"));
    writeBytes(dir.file("clase/ana\nmar\ttin.kv4"), readBytes(kEntregas + "/ana.kv4"));
    const CliResult r = grade({}, dir.file("pruebas.toml"), dir.file("clase"));
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(r.out, "entrega      dos l\u00edneas  con tab  puntos\n"
                     "ana mar tin  \u2713           \u2717        1/2\n"
                     "media de la clase: 1,00 de 2\n"
                     "\n"
                     "ana mar tin, con tab: proceso interrumpido\n");
    // TAP too: one line per result, a carriage return included.
    writeBytes(dir.file("cr.toml"), "[[test]]\nname = \"a\\rb\"\nkeys = '\\r'\n");
    const CliResult tap = grade({"--format", "tap"}, dir.file("cr.toml"), dir.file("clase"));
    EXPECT_EQ(tap.out, "TAP version 14\n1..1\n# Subtest: ana mar tin\n    1..1\n    ok 1 - a b\n"
                       "    # puntos: 1/1\nok 1 - ana mar tin\n");
}

// Each register a test checks is the one the run left: a program that leaves a different value
// in each, and a test per register that expects none of them.
TEST(GradeCommand, EachRegisterCheckedIsTheOneNamed) {
    TempFolder dir;
    fs::create_directory(dir.file("clase"));
    writeBytes(dir.file("clase/r.kv4"), "INICIO: LD A,#5;\nST A,(/T);\nLD A,#6;\nST A,(/P);\n"
                                        "LD X,#2;\nLD A,#3;\nEI;\nHALT;\nT .DATA 4093;\n"
                                        "P .DATA 4095;\n.END;\n");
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
    const std::vector<std::string> got = {"3", "2", "7", "0", "1", "5", "6"};
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(results[i]["difference"], results[i]["name"].get<std::string>() +
                                                ": se esperaba 65535, se obtuvo " + got[i]);
}

// The average under the table is rounded to hundredths, halves up, with two decimals always.
TEST(GradeCommand, TheClassAverageIsRoundedToHundredths) {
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
    GradeTest test;
    test.points = 7;
    for (const auto& c : cases) {
        std::vector<Submission> submissions(c.scores.size());
        GradeReport report{{&test}, {}};
        for (std::size_t i = 0; i < c.scores.size(); ++i) {
            submissions[i].name = "e" + std::to_string(i);
            SubmissionOutcome o;
            o.submission = &submissions[i];
            TestOutcome passed;
            passed.test = &test;
            passed.score = c.scores[i];
            o.tests = {passed};
            o.score = c.scores[i];
            o.maxScore = test.points;
            report.outcomes.push_back(o);
        }
        const std::string table = TableReport(report);
        EXPECT_NE(table.find(std::string("\nmedia de la clase: ") + c.average + " de 7\n"),
                  std::string::npos)
            << table;
    }
}

// A '#' or a backslash in a name is escaped in TAP, so no harness reads a directive there.
TEST(GradeCommand, TapEscapesHashAndBackslashInNames) {
    TempFolder dir;
    writeBytes(dir.file("p.toml"), "[[test]]\nname = 'a#b\\c'\nkeys = '\\r'\n");
    fs::create_directory(dir.file("clase"));
    writeBytes(dir.file("clase/x#y\\z.kv4"), readBytes(kEntregas + "/ana.kv4"));
    const CliResult tap = grade({"--format", "tap"}, dir.file("p.toml"), dir.file("clase"));
    EXPECT_EQ(tap.code, 0) << tap.err;
    EXPECT_EQ(tap.out, "TAP version 14\n1..1\n# Subtest: x\\#y\\\\z\n    1..1\n"
                       "    ok 1 - a\\#b\\\\c\n    # puntos: 1/1\nok 1 - x\\#y\\\\z\n");
}

// XML 1.0 has no place for most control characters: in JUnit they are U+FFFD, the line feed
// and the tab stay, so the report is well formed for any XML reader.
TEST(GradeCommand, JunitReplacesControlCharactersInNames) {
    TempFolder dir;
    writeBytes(dir.file("p.toml"), "[[test]]\nname = \"a\\u0001b\\u007Fc\\td\"\nkeys = '\\r'\n");
    fs::create_directory(dir.file("clase"));
    writeBytes(dir.file("clase/x\x02y.kv4"), readBytes(kEntregas + "/ana.kv4"));
    const CliResult r = grade({"--format", "junit"}, dir.file("p.toml"), dir.file("clase"));
    EXPECT_EQ(r.code, 0) << r.err;
    for (char c : {'\x01', '\x02', '\x7F'})
        EXPECT_EQ(r.out.find(c), std::string::npos) << static_cast<int>(c);
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(r.out.c_str()));
    const pugi::xml_node tc = xml.document_element().first_child().first_child();
    EXPECT_STREQ(tc.attribute("name").value(), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\td");
    EXPECT_STREQ(tc.attribute("classname").value(), "x\xEF\xBF\xBDy");
}

TEST(GradeCommand, SubmissionsAreFilesAndFoldersWithOneProgram) {
    TempFolder dir;
    const std::string eco = readBytes(kEntregas + "/ana.kv4");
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
    EXPECT_EQ(r.err,
              "kv4cli grade: folder 'dos' holds 2 .kv4 or .ob4 files, not one: not graded\n"
              "kv4cli grade: 'roto.ob4' is not a regular file: not graded\n"
              "kv4cli grade: 'tubo.kv4' is not a regular file: not graded\n");
    const nlohmann::json doc = nlohmann::json::parse(r.out);
    std::vector<std::string> names, files;
    for (const auto& s : doc["submissions"]) {
        names.push_back(s["name"]);
        files.push_back(s["file"]);
    }
    // Byte order: capitals first.
    EXPECT_EQ(names, (std::vector<std::string>{"Z", "a", "b"}));
    EXPECT_EQ(files, (std::vector<std::string>{"Z/z.kv4", "a/prog.kv4", "b.KV4"}));
    EXPECT_EQ(r.code, 0);

    // A folder that cannot be listed is not an empty one (root lists every folder).
    if (geteuid() != 0) {
        fs::create_directory(dir.file("cerrada"));
        writeBytes(dir.file("cerrada/c.kv4"), eco);
        fs::permissions(dir.file("cerrada"), fs::perms::none);
        const CliResult closed = grade({"--format", "json"}, kEcoTests, dir.path().string());
        fs::permissions(dir.file("cerrada"), fs::perms::owner_all);
        EXPECT_NE(closed.err.find("kv4cli grade: cannot read the folder 'cerrada': "),
                  std::string::npos)
            << closed.err;
        fs::remove_all(dir.file("cerrada"));
    }

    // One student's source and image, or one name in two cases: one submission, the source.
    TempFolder both;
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

// A submission that cannot be loaded shows the file's message, as the assembler's is shown,
// without the tool's prefix of standard error.
TEST(GradeCommand, ALoadErrorIsTheFilesMessage) {
    const std::string image = (test::kDataFolder / "short.ob4").string();
    const CliResult r = grade({"--format", "json"}, kEcoTests, image);
    EXPECT_EQ(r.code, 1) << r.err;
    const nlohmann::json doc = nlohmann::json::parse(r.out);
    for (const nlohmann::json& t : doc["submissions"][0]["tests"]) {
        EXPECT_EQ(t["status"], "asm-error");
        EXPECT_EQ(t["difference"], image + ": Read beyond end of file");
    }
}

} // namespace
} // namespace kv4::cli
