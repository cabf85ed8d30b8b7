#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/Command.h"

namespace kv4 {

struct CliResult {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs the terminal tool in-process with these arguments (without the program name).
inline CliResult runCli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    CliResult r;
    r.code = cli::Main(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

} // namespace kv4
