#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace kv4::cli {

class CommandLine;

// Exit codes shared by every command.
enum Exit : int {
    kExitDone = 0,
    kExitAssemblyError = 1,
    kExitUsage = 2,
    kExitStepLimit = 3,
    kExitOutsideMemory = 4,
    kExitStopMark = 5, // a breakpoint or a watch stopped the run
};

// One command of the tool: it declares its arguments, bound to its members, then runs on them.
class Command {
public:
    virtual ~Command() = default;
    virtual void define(CommandLine& line) = 0;
    // May throw UsageError (CommandLine.h) for arguments the declarations cannot refuse alone.
    virtual int run(std::ostream& out, std::ostream& err) = 0;
};

struct CommandEntry {
    const char* name;
    const char* summary; // one line for `kv4cli --help`
    std::unique_ptr<Command> (*make)();
};

// Every command of the tool, in the order `kv4cli --help` lists them.
const std::vector<CommandEntry>& Commands();

int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// One command each, defined in its own file.
std::unique_ptr<Command> MakeAsmCommand();
std::unique_ptr<Command> MakeCyclesCommand();
std::unique_ptr<Command> MakeDebugCommand();
std::unique_ptr<Command> MakeDecodeCommand();
std::unique_ptr<Command> MakeGradeCommand();
std::unique_ptr<Command> MakeGradeMergeCommand();
std::unique_ptr<Command> MakeRunCommand();
std::unique_ptr<Command> MakeTraceCommand();

} // namespace kv4::cli
