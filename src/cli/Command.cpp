/*
 * Holds the table of commands and hands the command line to the one it names. Main looks up the
 * first argument in the table and calls that entry's function with the remaining arguments,
 * passing its exit code back. The same table feeds the general help and each command's own help,
 * so a new entry is at once runnable and documented.
 */
#include "cli/Command.h"

#include <ostream>

namespace kv4::cli {

// The table is built on the first call and lives until the program ends, so references to its
// entries stay valid.
const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"asm", "SOURCE [-o IMAGE.ob4] [-l LISTING.lst]",
         "assemble SOURCE as \"&Ensamblar\" does; -o saves the memory image, -l the listing",
         AsmCommand},
        {"decode", "WORD...", "decode instruction words (decimal, 0-65535)", DecodeCommand},
        {"run", "FILE [--start N] [--keys TEXT] [--max-steps N] [--dump FROM:TO]",
         "load FILE and run it to HALT from N (default: the program's start address, 0 for "
         "an object image), as \"entrar\" does",
         RunCommand},
        {"cycles",
         "FILE [--cp N] [--z 0|1] [--ei 0|1] --clicks K [--request-before C]... "
         "[--activate-before C]...",
         "animate K cycles of the datapath from CP N (default the start address)", CyclesCommand},
        {"trace", "FILE --start N --steps N [--keys TEXT] [--peripheral]",
         "load FILE and print the lines of a trace of N steps, as \"TRACE\" does (or \"RUTINA "
         "PERIFERICO\" with --peripheral, taking the keys of --keys)",
         TraceCommand},
    };
    return commands;
}

namespace {

void printUsage(std::ostream& out) {
    out << "usage: kv4cli COMMAND [ARGS]\n\ncommands:\n";
    for (const Command& c : Commands())
        out << "  " << c.name << ' ' << c.usage << "\n      " << c.summary << '\n';
    out << "\nkv4cli COMMAND --help shows the usage of one command.\n";
}

} // namespace

int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        // Usage goes to the error stream when a command is missing or unknown, and to the normal
        // output when it was asked for.
        printUsage(err);
        return kExitUsage;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        printUsage(out);
        return kExitDone;
    }
    for (const Command& c : Commands()) {
        if (args[0] != c.name)
            continue;
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        // Help is looked for in every argument before the command sees them, so even "run --keys
        // -h" prints the usage instead of typing "-h".
        for (const std::string& a : rest)
            if (a == "--help" || a == "-h") {
                out << "usage: kv4cli " << c.name << ' ' << c.usage << '\n' << c.summary << '\n';
                return kExitDone;
            }
        return c.run(rest, out, err);
    }
    err << "kv4cli: unknown command '" << args[0] << "'\n";
    printUsage(err);
    return kExitUsage;
}

} // namespace kv4::cli
