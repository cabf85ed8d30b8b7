// kv4cli grade as a real process killed with SIGKILL while it writes a class's Gradescope files:
// nothing it had not finished may be left behind, and what it had finished is whole.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "support/ExecKv4cli.h"
#include "support/Files.h"
#include "support/TempFolder.h"

namespace kv4 {
namespace {

namespace fs = std::filesystem;

// Starts kv4cli with `args`, its output thrown away; returns its process id.
pid_t Start(std::vector<std::string> args) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        ExecKv4cli(std::move(args));
    }
    return child;
}

// The hidden files of saves under `folder`, and the results.json files that are not whole.
std::vector<std::string> Leftovers(const fs::path& folder) {
    std::vector<std::string> found;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(".kv4-", 0) == 0)
            found.push_back(it->path().string());
        if (name == "results.json") {
            const std::string text = readBytes(it->path());
            const bool whole = text.rfind("{\n  \"score\": ", 0) == 0 && text.size() > 3 &&
                               text.substr(text.size() - 2) == "}\n";
            if (!whole)
                found.push_back(it->path().string() + " (not whole)");
        }
    }
    return found;
}

std::size_t Count(const fs::path& folder, const char* name = nullptr) {
    std::size_t n = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        n += name ? it->path().filename() == name : it->is_directory(ec);
    return n;
}

TEST(KilledGradeTest, AKilledGradescopeWriteLeavesNoTemporaryFile) {
    test::TempFolder dir;
    const std::string eco = readBytes(std::string(KV4_SOURCE_DIR) + "/examples/eco.kv4");
    fs::create_directory(dir.file("entregas"));
    constexpr int kSubmissions = 300;
    for (int i = 0; i < kSubmissions; ++i)
        writeBytes(dir.file("entregas/alumno" + std::to_string(1000 + i) + ".kv4"), eco);
    const std::string tests = std::string(KV4_SOURCE_DIR) + "/examples/curso/eco.toml";

    // Killed while the folders are made and the files written, at several points, and once the
    // first results.json is in place (while the files are committed).
    struct {
        std::size_t folders;
        const char* file;
    } points[] = {{1, nullptr},
                  {kSubmissions / 3, nullptr},
                  {2 * kSubmissions / 3, nullptr},
                  {kSubmissions, nullptr},
                  {0, "results.json"}};
    int round = 0;
    for (const auto& at : points) {
        const std::string out = dir.file("notas" + std::to_string(round++));
        const pid_t child = Start({"grade", "--tests", tests, dir.file("entregas"), "--format",
                                   "gradescope", "-o", out, "-j", "2"});
        ASSERT_GT(child, 0);
        int status = 0;
        bool ended = false;
        while (!(ended = ::waitpid(child, &status, WNOHANG) == child)) {
            if (at.file ? Count(out, at.file) > 0 : Count(out) >= at.folders)
                break;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (!ended) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
        }
        EXPECT_EQ(Leftovers(out), std::vector<std::string>{}) << "round " << round;
    }
}

} // namespace
} // namespace kv4
