/*
 * Runs a loaded program through the Sequencer one click at a time, printing a tab-separated line
 * per click and, with --values, a second line of registers and buses. Parsing stores the options
 * as text; run converts them to numbers, loads the program, sets the starting registers and then
 * loops over the clicks. The sequencer, captions and latches are created once before the loop, so
 * every click builds on the state the earlier ones left.
 */
#include <ostream>

#include "cli/Command.h"
#include "cli/CommandLine.h"
#include "cli/Options.h"
#include "cli/ProgramLoader.h"
#include "core/IntegerText.h"
#include "datapath/Sequencer.h"
#include "datapath/Values.h"

namespace kv4::cli {

namespace {

class CyclesCommand : public Command {
public:
    void define(CommandLine& line) override {
        line.programFile(m_file, "more than one FILE: '%s'");
        line.value("--cp", "N", m_cp, "CP before the first click (default: the start address)");
        line.value("--z", "0|1", m_z, "Z before the first click (default 0)");
        line.value("--ei", "0|1", m_ei, "EI before the first click (default 0)");
        line.value("--clicks", "K", m_clicks, "the clicks on \"ciclo siguiente\"", true);
        line.repeated(
            "--request-before", "C", [this](const std::string& c) { event(Kind::Request, c); },
            "press \"Teclado\" before click C");
        line.repeated(
            "--activate-before", "C", [this](const std::string& c) { event(Kind::Activate, c); },
            "activate the window before click C");
        line.flag("--values", m_values,
                  "after each click, a VALUES line with the registers and the buses");
    }
    int run(std::ostream& out, std::ostream& err) override;

private:
    enum class Kind { Request, Activate };
    // What happens before a click, in the order the options were given.
    struct Event {
        Kind kind;
        std::string beforeClick;
        // Stays 0 until run converts beforeClick; clicks count from 1, so 0 matches none.
        std::int64_t click = 0;
    };
    // Both repeated options append to this one list, which keeps their relative command-line
    // order. The text is not checked here but in run.
    void event(Kind kind, const std::string& click) { m_events.push_back({kind, click}); }

    std::string m_file;
    std::optional<std::string> m_cp, m_z, m_ei, m_clicks;
    std::vector<Event> m_events;
    bool m_values = false;
};

int CyclesCommand::run(std::ostream& out, std::ostream& err) {
    std::string message;
    auto number = [&](const char* name, const std::optional<std::string>& text, std::int64_t min,
                      std::int64_t max, std::int64_t fallback) {
        // The fallback skips the range check, which lets --cp use -1, a value outside its own 0 to
        // 65535.
        if (!text)
            return fallback;
        const auto v = ParseNumber(name, *text, min, max, message);
        if (!v)
            throw UsageError(message);
        return *v;
    };
    if (m_file.empty())
        throw UsageError("FILE is missing");
    if (!m_clicks)
        throw UsageError("--clicks is missing");
    // -1 means the option was not given: the start address is known only once the program is
    // loaded, so the choice waits until then.
    const std::int64_t cp = number("--cp", m_cp, 0, 65535, -1);
    const auto z = static_cast<std::uint8_t>(number("--z", m_z, 0, 1, 0));
    const auto ei = static_cast<std::uint8_t>(number("--ei", m_ei, 0, 1, 0));
    const std::int64_t clicks = number("--clicks", m_clicks, 0, 1'000'000'000, 0);
    // Converted before loading, so a bad number ends the command with no output. A click above
    // --clicks is accepted but never reached: with --clicks 3, an event before click 5 does
    // nothing.
    for (Event& e : m_events)
        e.click = number(e.kind == Kind::Request ? "--request-before" : "--activate-before",
                         e.beforeClick, 1, 1'000'000'000, 0);

    TMachineState s;
    MemoryGrid grid;
    if (const int loaded = LoadProgram(m_file, s, grid, err); loaded != kExitDone)
        return loaded;
    // These must follow LoadProgram, which initialises the machine before it reads the file.
    s.CP = cp < 0 ? s.StartAddress : static_cast<std::uint16_t>(cp);
    s.Z = z;
    s.EI = ei;

    Sequencer seq;
    DatapathCaptions captions;
    DatapathLatches latches;
    for (std::int64_t click = 1; click <= clicks; ++click) {
        // The whole list is scanned for each click, so several events before the same click all
        // happen, in the order given.
        for (const Event& e : m_events) {
            if (e.click != click)
                continue;
            // A request returns a picture that updates the captions; an activation only changes
            // the sequencer.
            if (e.kind == Kind::Request)
                captions.apply(seq.Button2Click());
            else
                seq.FormActivate();
        }
        const ClickPicture c = seq.Button1Click(s);
        captions.apply(c);
        // CP and EI are read after the click, and label60 after the captions took in its picture,
        // so the line shows the state the click leaves.
        out << int{c.counterBefore} << '\t' << PictureNames(c) << '\t' << int{c.counterAfter}
            << "\tCP=" << s.CP << "\tEI=" << int{s.EI} << '\t' << Printable(captions.label60)
            << '\n';
        if (m_values) {
            // The latches must take in this click before values reads them, or the line would lag
            // one click behind.
            latches.apply(s, c);
            out << "VALUES " << ValuesLine(latches.values(s)) << '\n';
        }
    }
    return kExitDone;
}

} // namespace

std::unique_ptr<Command> MakeCyclesCommand() {
    return std::make_unique<CyclesCommand>();
}

} // namespace kv4::cli
