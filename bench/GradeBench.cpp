// kv4cli grade over a generated class: 200 submissions of the eco exercise (right, writing to
// the wrong place, not assembling, never stopping) against 5 tests, with one job and with one
// job per core. Reported as submissions per second.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

#include "EcoClass.h"
#include "cli/Command.h"
#include "cli/grade/Grading.h"

namespace {

namespace fs = std::filesystem;
constexpr int kSubmissions = 200;

using kv4::bench::ReadFile;
using kv4::bench::WriteFile;

// The class, written once into a temporary folder that lives as long as the program.
struct GeneratedClass {
    fs::path folder;
    GeneratedClass() {
        std::string pattern = (fs::temp_directory_path() / "kv4-grade-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp");
        folder = pattern;
        fs::create_directory(folder / "entregas");
        const std::string eco = ReadFile(fs::path(KV4_EXAMPLES_DIR) / "eco.kv4");
        kv4::bench::WriteEcoClass(folder / "entregas", eco, kSubmissions, true);
        WriteFile(folder / "eco.toml",
                  ReadFile(fs::path(KV4_EXAMPLES_DIR) / "curso/eco.toml") +
                      "\n[[test]]\nname = \"largo\"\n"
                      "keys = 'Un texto algo mas largo que llena la fila\\r'\n");
        // One test that waits for the Enter it is never given, for a million instructions.
        WriteFile(folder / "largo.toml", "[[test]]\nname = \"sin-intro\"\nkeys = \"abc\"\n"
                                         "expect = \"stopped\"\nmax_steps = 1000000\n");
    }
    ~GeneratedClass() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

const GeneratedClass& TheClass() {
    static const GeneratedClass c;
    return c;
}

void BM_Grade(benchmark::State& state) {
    const GeneratedClass& c = TheClass();
    const std::vector<std::string> args{"grade",
                                        "--tests",
                                        (c.folder / "eco.toml").string(),
                                        (c.folder / "entregas").string(),
                                        "--format",
                                        "json",
                                        "-j",
                                        std::to_string(state.range(0))};
    for (auto _ : state) {
        std::ostringstream out, err;
        const int code = kv4::cli::Main(args, out, err);
        if (code != 1 || !err.str().empty()) {
            state.SkipWithError(("grade failed: " + err.str()).c_str());
            break;
        }
        benchmark::DoNotOptimize(out.str().size());
    }
    state.counters["submissions/s"] =
        benchmark::Counter(kSubmissions, benchmark::Counter::kIsIterationInvariantRate);
}

// The grading alone (no tests file, folder or report): how far the parallel part scales. Arg 1
// is the tests file: the eco tests (0), whose whole class grades in milliseconds, so starting
// the threads weighs in, or one long run per submission (1).
void BM_GradeAll(benchmark::State& state) {
    const GeneratedClass& c = TheClass();
    const kv4::cli::GradeTestsRead read = kv4::cli::ReadGradeTests(
        (c.folder / (state.range(1) == 0 ? "eco.toml" : "largo.toml")).string());
    const kv4::cli::SubmissionsFound found =
        kv4::cli::FindSubmissions((c.folder / "entregas").string());
    std::vector<const kv4::cli::GradeTest*> tests;
    for (const auto& t : read.tests)
        tests.push_back(&t);
    std::vector<const kv4::cli::Submission*> submissions;
    for (const auto& s : found.submissions)
        submissions.push_back(&s);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            kv4::cli::GradeAll(submissions, tests, static_cast<unsigned>(state.range(0))));
    state.counters["submissions/s"] =
        benchmark::Counter(kSubmissions, benchmark::Counter::kIsIterationInvariantRate);
}

const int kCores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
BENCHMARK(BM_Grade)->Arg(1)->Arg(kCores)->UseRealTime()->Unit(benchmark::kMillisecond);
// Four jobs as well: on a machine that others share, where one job per core cannot have every
// core, they show how the grading itself scales.
BENCHMARK(BM_GradeAll)
    ->ArgNames({"jobs", "long"})
    ->ArgsProduct({{1, std::min(4, kCores), kCores}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
