#include "cli/Command.h"

#include <algorithm>
#include <ostream>

#include "cli/CommandLine.h"
#include "cli/Options.h"
#include "cli/ProgramLoader.h"
#include "cli/RunInputs.h"
#include "exec/Debugger.h"

namespace kv4::cli {

namespace {

// One action of the script, checked before anything runs.
struct Action {
    enum Kind { Break, Watch, Step, Continue, Back, Print } kind;
    std::uint64_t count = 1; // step=N, back=N; the address of break= and watch=
};

Action ParseAction(const std::string& text) {
    const auto equals = text.find('=');
    const std::string name = text.substr(0, equals);
    const bool hasValue = equals != std::string::npos;
    const std::string value = hasValue ? text.substr(equals + 1) : std::string();
    std::string message;
    const auto counted = [&](Action::Kind kind) {
        if (!hasValue)
            return Action{kind, 1};
        const auto n = ParseNumber(name, value, 1, INT64_MAX, message);
        if (!n)
            throw UsageError(message);
        return Action{kind, static_cast<std::uint64_t>(*n)};
    };
    if (name == "break" || name == "watch") {
        if (!hasValue)
            throw UsageError("'" + text + "' needs an address: " + name + "=ADDR");
        return Action{name == "break" ? Action::Break : Action::Watch,
                      ParseMarkAddress(name.c_str(), value)};
    }
    if (name == "step")
        return counted(Action::Step);
    if (name == "back")
        return counted(Action::Back);
    if ((name == "continue" || name == "print") && !hasValue)
        return Action{name == "continue" ? Action::Continue : Action::Print};
    throw UsageError("unknown action '" + text +
                     "' (known: break=ADDR watch=ADDR step[=N] continue back[=N] print)");
}

class DebugCommand : public Command {
public:
    void define(CommandLine& line) override {
        line.programFile(m_file);
        line.value("--start", "N", m_start,
                   "the address the first step runs (default: the one \"&Pppio. a fin\" "
                   "proposes)");
        line.value("--keys", "TEXT", m_keys, "keys waiting in the console for \"continuar\"");
        line.value("--max-steps", "N", m_maxSteps, "stop each continue after N instructions");
        line.positionals("ACTION", m_actions,
                         "break=ADDR, watch=ADDR, step[=N], continue, back[=N] or print, in "
                         "order");
    }
    int run(std::ostream& out, std::ostream& err) override;

private:
    std::string m_file;
    std::optional<std::string> m_start, m_keys, m_maxSteps;
    std::vector<std::string> m_actions;
};

int DebugCommand::run(std::ostream& out, std::ostream& err) {
    if (m_file.empty())
        throw UsageError("no program file given");
    const auto inputs = ParseRunInputs(m_start, m_keys, m_maxSteps, err);
    if (!inputs)
        return kExitUsage;
    std::vector<Action> actions;
    for (const std::string& text : m_actions)
        actions.push_back(ParseAction(text));

    TMachineState s;
    MemoryGrid grid;
    if (const int loaded = LoadProgram(m_file, s, grid, err); loaded != kExitDone)
        return loaded;
    Console console(0);
    TypeKeys(console, inputs->keys);

    Debugger d;
    d.begin(s, inputs->start.value_or(s.StartAddress));
    std::string status;
    const auto print = [&] {
        PrintRegisters(out, s.A, s.X, s.CP, s.Z, s.EI, s.TECL, s.PANT, status, s);
        out << '\n';
    };
    for (const Action& a : actions) {
        switch (a.kind) {
        case Action::Break:
            d.marks.setBreak(static_cast<std::uint16_t>(a.count), true);
            break;
        case Action::Watch:
            d.marks.setWatch(static_cast<std::uint16_t>(a.count), true);
            break;
        case Action::Step:
            for (std::uint64_t left = a.count; left > 0; --left) {
                const StepEnd end = d.step(s);
                status = end == StepEnd::Halted          ? kProcessHalted
                         : end == StepEnd::OutsideMemory ? kOutsideMemory
                                                         : "";
                // On a HALT, or before a word outside memory, the machine stays as it is: the
                // clicks left only add copies of one entry to the history, and once it holds
                // nothing else more of them change nothing (step=9223372036854775807 after a
                // HALT ends at once).
                if (end == StepEnd::Halted || end == StepEnd::OutsideMemory)
                    left = std::min<std::uint64_t>(left, CheckpointHistory::kRepeatedClicks + 1);
            }
            break;
        case Action::Continue:
            status = d.continueRun(s, console, inputs->maxSteps).status;
            break;
        case Action::Back:
            d.back(s, &console, a.count);
            status.clear();
            break;
        case Action::Print:
            print();
            break;
        }
    }
    print();
    return kExitDone;
}

} // namespace

std::unique_ptr<Command> MakeDebugCommand() {
    return std::make_unique<DebugCommand>();
}

} // namespace kv4::cli
