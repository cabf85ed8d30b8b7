#pragma once

#include <string>
#include <unistd.h>
#include <vector>

// In a forked child: becomes kv4cli (KV4CLI_PATH, the program the target was built against)
// with `args`; exit status 127 when it cannot be started.
[[noreturn]] inline void ExecKv4cli(std::vector<std::string> args) {
    std::vector<char*> argv{const_cast<char*>(KV4CLI_PATH)};
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(KV4CLI_PATH, argv.data());
    ::_exit(127);
}
