#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace kv4::test {

// The command that stands for the terminal tool in the cli tests, or null for the tool itself.
inline const char* ExternalCliCommand() {
    const char* c = std::getenv("KV4CLI_COMMAND");
    return c && *c ? c : nullptr;
}

inline std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs `command` (words split at blanks) with `args`; its standard output and error are caught
// in two files beside each other and read back whole.
inline int RunExternalCli(const std::string& command, const std::vector<std::string>& args,
                          std::string& out, std::string& err) {
    std::vector<std::string> words;
    std::istringstream split(command);
    for (std::string w; split >> w;)
        words.push_back(w);
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    char outName[] = "/tmp/kv4cli-out-XXXXXX";
    char errName[] = "/tmp/kv4cli-err-XXXXXX";
    const int outFd = mkstemp(outName);
    const int errFd = mkstemp(errName);
    if (outFd < 0 || errFd < 0)
        throw std::runtime_error("cannot make the output files");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned == 0)
        waitpid(pid, &status, 0);
    close(outFd);
    close(errFd);
    out = ReadWhole(outName);
    err = ReadWhole(errName);
    unlink(outName);
    unlink(errName);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + command);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace kv4::test
