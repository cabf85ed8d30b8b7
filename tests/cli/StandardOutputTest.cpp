// The real kv4cli process with its standard output on a device that fails: the exit code and the
// message must say so, whatever the command printed.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "support/ExecKv4cli.h"

namespace {

struct Outcome {
    int code = -1;
    std::string err;
};

// Runs kv4cli with `args`, standard output opened on `output`, at most `sizeLimit` bytes per file
// (0: no limit).
Outcome RunWithOutput(std::vector<std::string> args, const char* output, rlim_t sizeLimit = 0) {
    int errPipe[2];
    if (::pipe(errPipe) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 1);
        ::dup2(errPipe[1], 2);
        if (sizeLimit > 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{sizeLimit, sizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ExecKv4cli(std::move(args));
    }
    ::close(errPipe[1]);
    Outcome outcome;
    char buffer[4096];
    for (ssize_t n; (n = ::read(errPipe[0], buffer, sizeof buffer)) > 0;)
        outcome.err.append(buffer, static_cast<std::size_t>(n));
    ::close(errPipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

const std::string kExample = std::string(KV4_SOURCE_DIR) + "/examples/cuenta.kv4";

TEST(StandardOutputTest, AFullDeviceIsAFailure) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"decode", "2565"}, {"run", kExample}, {"--help"}}) {
        const Outcome o = RunWithOutput(args, "/dev/full");
        EXPECT_EQ(o.code, 2) << args[0];
        EXPECT_EQ(o.err, "kv4cli: cannot write standard output: No space left on device\n")
            << args[0];
    }
}

// Names and --keys text are echoed as given; the messages stay valid UTF-8 all the same.
TEST(StandardOutputTest, MessagesAreValidUtf8) {
    const Outcome name = RunWithOutput({"run", "/tmp/\xFF\xC3.kv4"}, "/dev/null");
    EXPECT_EQ(name.code, 2);
    EXPECT_EQ(name.err, "kv4cli: Cannot open file /tmp/\xEF\xBF\xBD\xEF\xBF\xBD.kv4\n");
    const Outcome keys = RunWithOutput({"run", kExample, "--keys", "a\xE9"}, "/dev/null");
    EXPECT_EQ(keys.code, 2);
    EXPECT_EQ(keys.err.substr(0, keys.err.find('\n')),
              "kv4cli run: --keys: 'a\xEF\xBF\xBD' has a character without a key code");
}

TEST(StandardOutputTest, OutputCutMidwayIsAFailure) {
    char path[] = "/tmp/kv4-stdout-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    // The dump of all memory is about 50 KB; the file may take 1000 bytes.
    const Outcome cut = RunWithOutput({"run", kExample, "--dump", "0:4091"}, path, 1000);
    EXPECT_EQ(cut.code, 2);
    EXPECT_EQ(cut.err, "kv4cli: cannot write standard output: File too large\n");
    const Outcome whole = RunWithOutput({"run", kExample, "--dump", "0:4091"}, path);
    EXPECT_EQ(whole.code, 0) << whole.err;
    ::unlink(path);
}

} // namespace
