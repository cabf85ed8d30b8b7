#include <iostream>

#include "cli/Command.h"
#include "cli/StandardOutput.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    kv4::cli::StandardOutput out;
    const int code = kv4::cli::Main(args, out.stream(), std::cerr);
    return out.finish(code, std::cerr);
}
