#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kv4::cli {

// Exit codes shared by every command.
enum Exit : int {
    kExitDone = 0,
    kExitAssemblyError = 1,
    kExitUsage = 2,
    kExitStepLimit = 3,
    kExitOutsideMemory = 4,
};

struct Command {
    const char* name;
    const char* usage;   // the arguments, after the command's name
    const char* summary; // one line for `kv4cli --help`
    int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

// Every command of the tool, in the order `kv4cli --help` lists them.
const std::vector<Command>& Commands();

int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// One command each, defined in its own file.
int AsmCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CyclesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int DecodeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int TraceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace kv4::cli
