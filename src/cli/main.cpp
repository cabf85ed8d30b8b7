/*
 * Passes the arguments after the program name to Main; finish turns its code into the exit status.
 */
#include <iostream>

#include "cli/Command.h"
#include "cli/StandardOutput.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    kv4::cli::StandardOutput out;
    kv4::cli::StandardError err;
    const int code = kv4::cli::Main(args, out.stream(), err.stream());
    return out.finish(code, err.stream());
}
