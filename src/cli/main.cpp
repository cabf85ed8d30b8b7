/*
 * Hands the arguments after the program name to Main and returns its exit code.
 */
#include <iostream>

#include "cli/Command.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return kv4::cli::Main(args, std::cout, std::cerr);
}
