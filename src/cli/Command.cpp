/*
 * Holds the table of kv4cli commands and dispatches the command line to one of them. Main picks an
 * entry by its first word or first two words, and runCommand makes the command, lets it declare
 * its arguments on a CommandLine, parses and runs it. Usage texts come from the same declarations,
 * so help and parsing cannot drift apart.
 */
#include "cli/Command.h"

#include <ostream>

#include "session/VersionText.h"
#include "cli/CommandLine.h"

namespace kv4::cli {

// The table is built on the first call and lives until the program ends, so references to its
// entries stay valid. Its order is the order of the usage listing.
const std::vector<CommandEntry>& Commands() {
    static const std::vector<CommandEntry> commands = {
        {"asm", "assemble SOURCE as \"&Ensamblar\" does; -o saves the memory image, -l the listing",
         MakeAsmCommand},
        {"decode", "decode instruction words (decimal, 0-65535)", MakeDecodeCommand},
        {"run",
         "load FILE and run it to HALT from N (default: the program's start address, 0 for "
         "an object image), as \"entrar\" does",
         MakeRunCommand},
        {"debug",
         "load FILE and debug it from N as the register window does: breakpoints, watches, "
         "steps, \"continuar\", \"paso atr\xc3\xa1s\", each print showing the registers",
         MakeDebugCommand},
        {"cycles", "animate K cycles of the datapath from CP N (default the start address)",
         MakeCyclesCommand},
        {"trace",
         "load FILE and print the lines of a trace of N steps, as \"TRACE\" does (or \"RUTINA "
         "PERIFERICO\" with --peripheral, taking the keys of --keys)",
         MakeTraceCommand},
        {"grade",
         "grade every submission of a folder against a tests file, in parallel, with a report "
         "for people or for autograding systems",
         MakeGradeCommand},
        {"grade merge",
         "one report of the whole class from the json reports of its shards, as one run would "
         "have written it",
         MakeGradeMergeCommand},
    };
    return commands;
}

namespace {

void printUsage(std::ostream& out) {
    out << "usage: kv4cli COMMAND [ARGS]\n\ncommands:\n";
    for (const CommandEntry& c : Commands()) {
        CommandLine line(c.name, c.summary);
        // The command is destroyed at the end of this statement while the line still refers to its
        // members, so the line may be asked for its usage afterwards but must not parse.
        c.make()->define(line);
        out << "  " << line.usage() << "\n      " << c.summary << '\n';
    }
    out << "\nkv4cli COMMAND --help shows the usage of one command; kv4cli --version shows the\n"
           "version and the licence.\n";
}

bool isHelp(const std::string& arg) {
    return arg == "--help" || arg == "-h";
}

int runCommand(const CommandEntry& entry, const std::vector<std::string>& args, std::ostream& out,
               std::ostream& err) {
    const std::unique_ptr<Command> command = entry.make();
    CommandLine line(entry.name, entry.summary);
    command->define(line);
    // Help is looked for before parsing, so it wins over missing or wrong arguments, wherever it
    // stands among them.
    for (const std::string& arg : args)
        if (isHelp(arg)) {
            out << line.help();
            return kExitDone;
        }
    try {
        // Parsing must come first, as it fills the members that run reads. Either may throw
        // UsageError, which ends here as a message, the usage line and kExitUsage; other
        // exceptions pass on to the caller.
        line.parse(args);
        return command->run(out, err);
    } catch (const UsageError& e) {
        err << "kv4cli " << entry.name << ": " << e.what() << "\nusage: kv4cli " << line.usage()
            << '\n';
        return kExitUsage;
    }
}

} // namespace

int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Usage shown for want of a command is an error and goes to err; usage asked for with --help
    // goes to out with kExitDone.
    if (args.empty()) {
        printUsage(err);
        return kExitUsage;
    }
    if (isHelp(args[0])) {
        printUsage(out);
        return kExitDone;
    }
    if (args[0] == "--version") {
        out << VersionText();
        return kExitDone;
    }
    // A command of two words ("grade merge") before the one of its first.
    if (args.size() > 1)
        for (const CommandEntry& c : Commands())
            if (args[0] + " " + args[1] == c.name)
                return runCommand(c, std::vector<std::string>(args.begin() + 2, args.end()), out,
                                  err);
    for (const CommandEntry& c : Commands())
        if (args[0] == c.name)
            return runCommand(c, std::vector<std::string>(args.begin() + 1, args.end()), out, err);
    err << "kv4cli: unknown command '" << args[0] << "'\n";
    printUsage(err);
    return kExitUsage;
}

} // namespace kv4::cli
