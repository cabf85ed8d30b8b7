/*
 * Loads a program and steps the datapath through a given number of clicks, printing one
 * tab-separated line for each. The arguments are parsed first, then the program is loaded, and
 * only then are CP, Z and EI set, because loading resets the machine. One sequencer and one set of
 * captions last for the whole run, so each click continues from the state the earlier clicks and
 * events left.
 */
#include <ostream>

#include "cli/Command.h"
#include "cli/Options.h"
#include "cli/Program.h"
#include "core/IntegerText.h"
#include "datapath/Sequencer.h"

namespace kv4::cli {

namespace {

// What happens before a click, in the order the options were given.
struct Event {
    enum class Kind { Request, Activate } kind;
    std::int64_t beforeClick;
};

struct CyclesArguments {
    std::string file;
    // Empty means that the loaded program's start address is used.
    std::optional<std::uint16_t> cp;
    std::uint8_t z = 0;
    std::uint8_t ei = 0;
    // -1 marks the option as not given, since 0 is an accepted count.
    std::int64_t clicks = -1;
    std::vector<Event> events;
};

constexpr const char* kUsage = "usage: kv4cli cycles FILE [--cp N] [--z 0|1] [--ei 0|1] --clicks K "
                               "[--request-before C]... [--activate-before C]...\n";

// Options may repeat (the events), so they are read here rather than into a map.
bool parse(const std::vector<std::string>& args, CyclesArguments& a, std::string& message) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        // Anything that does not start with "--", or is just "--", is taken as the FILE, so "-x"
        // is a file name here.
        if (name.size() < 3 || name.compare(0, 2, "--") != 0) {
            if (!a.file.empty()) {
                message = "more than one FILE: '" + name + "'";
                return false;
            }
            a.file = name;
            continue;
        }
        std::string text;
        // Splits at the first "=": "--cp=5" becomes "--cp" and "5". The value must be copied
        // before the name is cut short.
        if (const auto eq = name.find('='); eq != std::string::npos) {
            text = name.substr(eq + 1);
            name.resize(eq);
        } else if (i + 1 < args.size()) {
            // Each option here takes a value, so the next argument is consumed before the name is
            // checked. An unknown option at the very end is therefore reported as missing its
            // value.
            text = args[++i];
        } else {
            message = "option " + name + " needs a value";
            return false;
        }
        auto number = [&](std::int64_t min, std::int64_t max) {
            return ParseNumber(name, text, min, max, message);
        };
        if (name == "--cp") {
            const auto v = number(0, 65535);
            if (!v)
                return false;
            a.cp = static_cast<std::uint16_t>(*v);
        } else if (name == "--z" || name == "--ei") {
            const auto v = number(0, 1);
            if (!v)
                return false;
            (name == "--z" ? a.z : a.ei) = static_cast<std::uint8_t>(*v);
        } else if (name == "--clicks") {
            // With 0 clicks the program is still loaded, so its errors show, but no line is
            // printed.
            const auto v = number(0, 1'000'000'000);
            if (!v)
                return false;
            a.clicks = *v;
        } else if (name == "--request-before" || name == "--activate-before") {
            // Clicks are numbered from 1. An event set for a click beyond --clicks never happens.
            const auto v = number(1, 1'000'000'000);
            if (!v)
                return false;
            a.events.push_back(
                {name == "--request-before" ? Event::Kind::Request : Event::Kind::Activate, *v});
        } else {
            message = "unknown option '" + name + "'";
            return false;
        }
    }
    if (a.file.empty()) {
        message = "FILE is missing";
        return false;
    }
    if (a.clicks < 0) {
        message = "--clicks is missing";
        return false;
    }
    return true;
}

} // namespace

int CyclesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CyclesArguments a;
    std::string message;
    if (!parse(args, a, message)) {
        err << "kv4cli cycles: " << message << '\n' << kUsage;
        return kExitUsage;
    }

    TMachineState s;
    MemoryGrid grid;
    if (const int loaded = LoadProgram(a.file, s, grid, err); loaded != kExitDone)
        return loaded;
    s.CP = a.cp.value_or(s.StartAddress);
    s.Z = a.z;
    s.EI = a.ei;

    Sequencer seq;
    DatapathCaptions captions;
    for (std::int64_t click = 1; click <= a.clicks; ++click) {
        // The whole list is scanned for each click, which keeps the given order among events of
        // one click: "--activate-before 3 --request-before 3" activates first.
        for (const Event& e : a.events) {
            if (e.beforeClick != click)
                continue;
            if (e.kind == Event::Kind::Request)
                captions.apply(seq.Button2Click());
            else
                seq.FormActivate();
        }
        const ClickPicture c = seq.Button1Click(s);
        // The captions are updated before printing, so the line shows label60 as this click leaves
        // it.
        captions.apply(c);
        // The int conversions make one-byte values print as numbers rather than as characters.
        out << int{c.counterBefore} << '\t' << PictureNames(c) << '\t' << int{c.counterAfter}
            << "\tCP=" << s.CP << "\tEI=" << int{s.EI} << '\t' << Printable(captions.label60)
            << '\n';
    }
    return kExitDone;
}

} // namespace kv4::cli
