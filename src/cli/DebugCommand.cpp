#include "cli/Command.h"

#include <algorithm>
#include <cctype>
#include <ostream>

#include "cli/CommandLine.h"
#include "cli/Options.h"
#include "cli/ProgramLoader.h"
#include "cli/RunInputs.h"
#include "core/Decode.h"
#include "core/TextForms.h"
#include "exec/Debugger.h"

namespace kv4::cli {

namespace {

// One action of the script, checked before anything runs; a label is looked up once the program
// is assembled.
struct Action {
    enum Kind { Break, Watch, Step, Continue, Back, Print, PrintMemory } kind;
    std::uint64_t count = 1;   // step=N, back=N, the N of print=ADDR:N
    std::uint16_t address = 0; // break=, watch=, print=
    std::string label;         // the label break=, watch= or print= names, upper case
    std::string text;          // as written, for the block of output it answers
};

// The highest address each action takes: a watch also stops on the I/O registers.
std::int64_t HighestAddress(Action::Kind kind) {
    return kind == Action::Watch ? StopMarks::kAddresses - 1 : kMemoryWords - 1;
}

bool IsLabel(const std::string& text) {
    return !text.empty() && std::isalpha(static_cast<unsigned char>(text[0]));
}

// ADDR of break=ADDR, watch=ADDR, print=ADDR: a number, or a label of the program.
void ParseAddress(Action& a, const std::string& name, const std::string& value) {
    if (IsLabel(value)) {
        a.label = value;
        std::transform(a.label.begin(), a.label.end(), a.label.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return;
    }
    std::string message;
    const auto n = ParseNumber(name, value, 0, HighestAddress(a.kind), message);
    if (!n)
        throw UsageError(message);
    a.address = static_cast<std::uint16_t>(*n);
}

Action ParseAction(const std::string& text) {
    const auto equals = text.find('=');
    const std::string name = text.substr(0, equals);
    const bool hasValue = equals != std::string::npos;
    const std::string value = hasValue ? text.substr(equals + 1) : std::string();
    std::string message;
    const auto counted = [&](Action::Kind kind) {
        if (!hasValue)
            return Action{kind, 1, 0, {}, text};
        const auto n = ParseNumber(name, value, 1, INT64_MAX, message);
        if (!n)
            throw UsageError(message);
        return Action{kind, static_cast<std::uint64_t>(*n), 0, {}, text};
    };
    if (name == "break" || name == "watch") {
        if (!hasValue)
            throw UsageError("'" + text + "' needs an address: " + name + "=ADDR");
        Action a{name == "break" ? Action::Break : Action::Watch, 1, 0, {}, text};
        ParseAddress(a, name, value);
        return a;
    }
    if (name == "print" && hasValue) {
        Action a{Action::PrintMemory, 1, 0, {}, text};
        const auto colon = value.find(':');
        ParseAddress(a, name, value.substr(0, colon));
        if (colon != std::string::npos) {
            const auto n = ParseNumber(name, value.substr(colon + 1), 1, kMemoryWords, message);
            if (!n)
                throw UsageError(message);
            a.count = static_cast<std::uint64_t>(*n);
        }
        return a;
    }
    if (name == "step")
        return counted(Action::Step);
    if (name == "back")
        return counted(Action::Back);
    if (name == "continue" && !hasValue)
        return Action{Action::Continue, 1, 0, {}, text};
    if (name == "print")
        return Action{Action::Print, 1, 0, {}, text};
    throw UsageError("unknown action '" + text +
                     "' (known: break=ADDR watch=ADDR step[=N] continue back[=N] print "
                     "print=ADDR[:N])");
}

// The labels an action names, as addresses of the assembled program.
void ResolveLabels(std::vector<Action>& actions, const SourceProgram& source,
                   const std::string& file) {
    for (Action& a : actions) {
        if (a.label.empty())
            continue;
        const std::string name = a.text.substr(0, a.text.find('='));
        if (!source.loaded) {
            // An object image has no labels: ADDR must be a number.
            std::string message;
            ParseNumber(name, a.label, 0, HighestAddress(a.kind), message);
            throw UsageError(message);
        }
        const SymbolTable& symbols = source.assembler.symbolTable();
        const auto symbol = std::find_if(symbols.begin(), symbols.end(),
                                         [&](const SymbolEntry& e) { return e.Name == a.label; });
        if (symbol == symbols.end())
            throw UsageError("'" + a.text + "': " + file + " has no label " + a.label);
        a.address = static_cast<std::uint16_t>(
            symbol->Value + (symbol->Kind == kLabelKind ? source.assembler.codeOrigin() : 0));
        if (a.address > HighestAddress(a.kind))
            throw UsageError("'" + a.text + "': " + a.label + " is " + std::to_string(a.address) +
                             ", outside main memory");
    }
}

// A word as the memory view shows it: decimal, octal, the instruction text.
std::string WordText(std::uint16_t word) {
    TMachineState decode;
    DecodeWord(decode, word);
    std::string text = SignedDecimalText(word) + ' ' + OctalText(word) + ' ' +
                       Printable(decode.MnemonicText + decode.OperandText);
    while (text.back() == ' ')
        text.pop_back();
    return text;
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
                         "break=ADDR, watch=ADDR, step[=N], continue, back[=N], print or "
                         "print=ADDR[:N], in order; ADDR is an address or, for a source, a "
                         "label");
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
    SourceProgram source;
    if (const int loaded = LoadProgram(m_file, s, grid, err, &source); loaded != kExitDone)
        return loaded;
    ResolveLabels(actions, source, m_file);
    // The source line of each word the assembly placed.
    std::vector<int> lineOf(kMemoryWords, -1);
    if (source.loaded)
        for (const AssemblyRecord& r : source.assembler.records())
            if (!r.Tag.empty() && r.Placement && IsMemoryAddress(*r.Placement))
                lineOf[*r.Placement] = r.LineIndex;
    Console console(0);
    TypeKeys(console, inputs->keys);

    Debugger d;
    d.begin(s, inputs->start.value_or(s.StartAddress));
    std::string status;
    // The actions since the last block, which the next block answers.
    std::string since;
    const auto header = [&](const std::string& what) {
        out << "== " << what;
        if (!since.empty())
            out << " (after " << since << ')';
        out << " ==\n";
        since.clear();
    };
    const auto print = [&](const std::string& what) {
        header(what);
        PrintRegisters(out, RegisterLine::Of(s), status, s);
        // The instruction the next step runs, and its line of the source.
        out << "INSTRUCTION=";
        if (IsMemoryAddress(s.CP))
            out << WordText(s.MP[s.CP]);
        out << '\n';
        if (IsMemoryAddress(s.CP) && lineOf[s.CP] >= 0) {
            const auto line = static_cast<std::size_t>(lineOf[s.CP]);
            out << "LINE=" << line + 1 << ' '
                << Printable(line < source.lines.size() ? source.lines[line] : std::string())
                << '\n';
        }
        out << '\n';
    };
    for (const Action& a : actions) {
        switch (a.kind) {
        case Action::Break:
            d.marks.setBreak(a.address, true);
            break;
        case Action::Watch:
            d.marks.setWatch(a.address, true);
            break;
        case Action::Step:
            for (std::uint64_t left = a.count; left > 0; --left) {
                const StepEnd end = d.step(s);
                status = end == StepEnd::Halted          ? kProcessHalted
                         : end == StepEnd::OutsideMemory ? kOutsideMemory
                                                         : "";
                // On a HALT, or before a word outside memory, the machine stays as it is: the
                // clicks left change nothing, nor does going back over them
                // (step=9223372036854775807 after a HALT ends at once).
                if (end == StepEnd::Halted || end == StepEnd::OutsideMemory)
                    left = std::min<std::uint64_t>(left, CheckpointHistory::kRepeatedClicks + 1);
            }
            break;
        case Action::Continue:
            status = d.continueRun(s, console, inputs->maxSteps).status;
            break;
        case Action::Back:
            // Past the start it stops there, and says so as the register window does.
            status = d.back(s, &console, a.count) < a.count ? kNothingToUndo : "";
            break;
        case Action::Print:
            print(a.text);
            continue;
        case Action::PrintMemory: {
            header(a.text);
            const std::uint64_t last = std::min<std::uint64_t>(a.address + a.count, kMemoryWords);
            for (std::uint64_t at = a.address; at < last; ++at)
                out << at << ": " << WordText(s.MP[at]) << '\n';
            out << '\n';
            continue;
        }
        }
        since += (since.empty() ? "" : " ") + a.text;
    }
    print("end");
    return kExitDone;
}

} // namespace

std::unique_ptr<Command> MakeDebugCommand() {
    return std::make_unique<DebugCommand>();
}

} // namespace kv4::cli
