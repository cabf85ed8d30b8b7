#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/Command.h"
#include "support/ExternalCli.h"

namespace kv4 {

struct CliResult {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs the terminal tool in-process with these arguments (without the program name); with
// KV4CLI_COMMAND set (say "node kv4cli.js"), runs that command instead, so the same cases check
// another build of the tool.
inline CliResult runCli(const std::vector<std::string>& args) {
    CliResult r;
    if (const char* command = test::ExternalCliCommand()) {
        r.code = test::RunExternalCli(command, args, r.out, r.err);
        return r;
    }
    std::ostringstream out, err;
    r.code = cli::Main(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

} // namespace kv4
