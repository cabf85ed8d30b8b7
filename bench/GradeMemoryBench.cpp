// The memory of kv4cli grade on a large class: 10 000 submissions of the eco exercise against
// 100 tests, graded by the real program in every format, printed to standard output, into a
// file with -o and (gradescope) into a folder. Prints each run's peak resident memory and time
// and fails when one of them needs 200 MB or more. Run by hand, outside ctest:
//     build/default/bin/kv4_bench_grade_memory [SUBMISSIONS [TESTS]]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "EcoClass.h"
#include "support/ExecKv4cli.h"

namespace {

namespace fs = std::filesystem;
constexpr long kLimitKb = 200 * 1024;

using kv4::bench::ReadFile;
using kv4::bench::WriteFile;

// Runs kv4cli with `args`, its standard output to /dev/null; the peak resident memory in KB, or
// -1 when it did not end with 0 or 1.
long peakKb(std::vector<std::string> args) {
    std::fflush(stdout); // else the child writes what waits in the buffer once more
    const pid_t child = ::fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        ExecKv4cli(std::move(args));
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return -1;
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    const int submissions = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int tests = argc > 2 ? std::atoi(argv[2]) : 100;
    std::string pattern = (fs::temp_directory_path() / "kv4-grade-memory-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return 2;
    const fs::path folder = pattern;
    fs::create_directory(folder / "entregas");
    const std::string eco = ReadFile(fs::path(KV4_EXAMPLES_DIR) / "eco.kv4");
    kv4::bench::WriteEcoClass(folder / "entregas", eco, submissions, false);
    std::string toml = "[defaults]\nmax_steps = 20000\n";
    for (int k = 0; k < tests; ++k)
        toml += "[[test]]\nname = \"prueba" + std::to_string(k) + "\"\nkeys = 'Hola " +
                std::to_string(k) + "\\r'\nregisters = { PANT = 13, TECL = 13 }\n";
    WriteFile(folder / "pruebas.toml", toml);

    std::printf("%d submissions, %d tests\n", submissions, tests);
    bool ok = true;
    for (const char* format : {"table", "json", "junit", "tap", "gradescope"})
        for (const bool toFile : {false, true}) {
            std::vector<std::string> args{"grade",
                                          "--tests",
                                          (folder / "pruebas.toml").string(),
                                          (folder / "entregas").string(),
                                          "--format",
                                          format};
            const fs::path out = folder / (std::string("salida-") + format);
            if (toFile) {
                args.push_back("-o");
                args.push_back(out.string());
            }
            const auto start = std::chrono::steady_clock::now();
            const long kb = peakKb(args);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::error_code ec;
            fs::remove_all(out, ec);
            const bool fits = kb >= 0 && kb < kLimitKb;
            ok = ok && fits;
            std::printf("%-10s %-8s %8.1f MB %7.2f s%s\n", format, toFile ? "-o" : "stdout",
                        static_cast<double>(kb) / 1024, seconds,
                        kb < 0 ? "  FAILED"
                        : fits ? ""
                               : "  OVER 200 MB");
        }
    std::error_code ec;
    fs::remove_all(folder, ec);
    return ok ? 0 : 1;
}
