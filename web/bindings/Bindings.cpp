// The page's way into the machine: the model and the session behind one object, every text
// crossing as UTF-8 (the model's own are Windows-1252) and every file as its bytes.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

#include "asm/Listing.h"
#include "asm/SourceTokens.h"
#include "core/Charset.h"
#include "exec/MemoryEntry.h"
#include "exec/RegisterEntry.h"
#include "exec/Trace.h"
#include "files/ObjectFile.h"
#include "files/SourceFile.h"
#include "session/AssembleSession.h"
#include "session/ConsoleSession.h"
#include "session/DebugTexts.h"
#include "session/MemorySession.h"
#include "session/RunSession.h"
#include "session/StepSession.h"

#include "PanelMachine.h"

using emscripten::val;

namespace kv4 {
namespace {

std::string Utf8(std::string_view modelText) {
    return Cp1252ToUtf8(modelText);
}

// A model message as the page shows it: a CR between two lines becomes a line break.
std::string MessageText(std::string_view modelText) {
    std::string text = Utf8(modelText);
    for (char& c : text)
        if (c == '\r')
            c = '\n';
    return text;
}

val Bytes(const std::string& bytes) {
    val array = val::global("Uint8Array").new_(bytes.size());
    array.call<void>("set",
                     val(emscripten::typed_memory_view(
                         bytes.size(), reinterpret_cast<const unsigned char*>(bytes.data()))));
    return array;
}

std::string FromBytes(const val& array) {
    return array.as<std::string>();
}

// The page's console: keys typed into the page wait here; "detener" asks the run to stop.
class PageConsole : public Console {
public:
    bool stopRequested() const override { return m_stop; }
    void requestStop(bool on) { m_stop = on; }

private:
    bool m_stop = false;
};

// The panels of the datapath and the trace work on its session and its console.
class Machine : public web::SessionHolder {
public:
    Machine() : m_run(m_s, m_debugger) { InitialiseMachine(m_s); }
    Session& session() override { return m_session; }
    Console* console() override { return &m_console; }

    // The colours of one editor line: start, length and kind of each piece, flat. The line is
    // read one Windows-1252 byte per character, as the assembler reads it.
    val tokens(const std::u32string& line) const {
        std::string bytes(line.size(), '\x7f');
        for (std::size_t i = 0; i < line.size(); ++i)
            if (const auto b = CodePointToCp1252(line[i]))
                bytes[i] = static_cast<char>(*b);
        val out = val::array();
        int n = 0;
        for (const TokenSpan& t : SourceLineTokens(bytes)) {
            out.set(n++, t.start);
            out.set(n++, t.length);
            out.set(n++, static_cast<int>(t.kind));
        }
        return out;
    }

    // "&Ensamblar" of the editor's text (lines separated by \n, UTF-8).
    val assemble(const std::string& text, const std::string& fileName) {
        m_lines = SourceLines(ModelText(NormaliseLineEnds(text)));
        const AssemblyOutcome o =
            AssembleIntoSession(m_assembler, m_debugger, m_s, m_grid, m_lines, fileName);
        m_assembled = o.succeeded();
        val r = val::object();
        r.set("result", o.result == AssemblyOutcome::Result::Success ? "success" : "error");
        r.set("message", MessageText(AssemblyMessage(o)));
        r.set("line", o.errorLine);
        r.set("start", m_s.StartAddress);
        return r;
    }

    std::vector<std::string> listingLines() const {
        return BuildListing(m_assembler.records(), m_lines, m_grid);
    }
    // The listing as the listing window shows it, a line a row.
    std::string listingText() const {
        std::string text;
        for (const std::string& line : listingLines())
            text += Utf8(line) + '\n';
        return text;
    }
    val listingFile() const { return Bytes(ListingFileText(listingLines())); }
    // Where the source starts in a listing line, for its colours.
    int listingSourceColumn(const std::string& line) const {
        return ListingSourceColumn(ModelText(line));
    }
    // The source line (0 first) of each address the listing shows, flat: line, address.
    val placements() const {
        val out = val::array();
        int n = 0;
        for (const LinePlacement& p : StoredInstructions(m_assembler.records())) {
            out.set(n++, p.line);
            out.set(n++, p.address);
        }
        return out;
    }

    // The register window.
    void prepare() { m_debugger.prepare(m_s); }
    val step() {
        const char* status = StepStatus(m_debugger.step(m_s));
        return status ? val(Utf8(status)) : val::null();
    }
    bool back() { return m_debugger.back(m_s, &m_console); }
    void reset() { m_debugger.reset(m_s); }
    val panel(bool decimal) const {
        const RegisterPanelTexts t = PanelTexts(m_s, decimal);
        val r = val::object();
        r.set("CP", Utf8(t.CP));
        r.set("A", Utf8(t.A));
        r.set("X", Utf8(t.X));
        r.set("RI", Utf8(t.RI));
        r.set("Z", Utf8(t.Z));
        r.set("TECL", Utf8(t.TECL));
        r.set("PANT", Utf8(t.PANT));
        r.set("EI", Utf8(t.EI));
        r.set("instruction", Utf8(t.instruction));
        return r;
    }
    // "&decimal" and "&octal": the next step goes on from the CP shown.
    void chooseBase() { m_s.ExecAddr = m_s.CP; }
    // "&mod.reg.": the messages of the boxes refused.
    val takeRegisters(const std::string& cp, const std::string& a, const std::string& x,
                      bool decimal) {
        const RegisterBoxes boxes{ModelText(cp), ModelText(a), ModelText(x)};
        val out = val::array();
        int n = 0;
        for (const std::string& m : TakeRegisters(m_s, boxes, decimal))
            out.set(n++, MessageText(m));
        m_debugger.forgetHistory();
        return out;
    }
    void setBreak(int address, bool on) { m_debugger.marks.setBreak(address, on); }
    bool breakAt(int address) const { return m_debugger.marks.breakAt(address); }
    // "continuar" for at most `steps` instructions, resumed unless it is the first slice.
    val continueRun(int steps, bool resumed) {
        const RunResult r = m_debugger.continueRun(m_s, m_console, steps, nullptr, resumed);
        return result(r);
    }

    // "&Pppio. a fin" and "entrar".
    int startAddress() const { return m_s.StartAddress; }
    std::string startRun(const std::string& text) {
        const StartAddressParse start = ParseStartAddress(ModelText(text));
        if (!start.address)
            return MessageText(start.message);
        m_console.requestStop(false);
        m_run.start(*start.address);
        return {};
    }
    val runSlice(int steps) {
        const auto r = m_run.slice(m_console, static_cast<std::uint32_t>(steps));
        return r ? result(*r) : val::null();
    }
    val stopRun() { return result(m_run.stop()); }
    bool running() const { return m_run.running(); }

    // A key typed into the console: its code queued, or false when it gives the program nothing.
    bool typeKey(int special, int controlLetter, const std::u32string& text) {
        const auto code = ConsoleKeyCode(static_cast<ConsoleKey>(special),
                                         static_cast<char32_t>(controlLetter), text);
        return code && m_console.typeKey(*code);
    }
    int waitingKeys() const { return static_cast<int>(m_console.waitingKeys()); }
    val screen() const {
        val r = val::object();
        r.set("text", Utf8(m_s.ScreenText));
        r.set("line1", Utf8(m_s.ScreenLine1));
        r.set("line2", Utf8(m_s.ScreenLine2));
        return r;
    }

    // The memory view: the four texts of an address's row (dir, dec, octal, binario).
    val memoryRow(int address) const {
        val r = val::array();
        for (int c = 0; c < MemoryGrid::kColumns; ++c)
            r.set(c, Utf8(m_grid.cellAt(c, address)));
        return r;
    }
    std::string memoryHeader(int column) const { return Utf8(m_grid.cell(column, 0)); }
    int memoryWord(int address) const { return m_s.MP[address]; }
    std::uint64_t memoryRevision() const { return m_grid.revision(); }
    // "DECIMAL" and "OCTAL": empty when stored, else the message.
    val storeEntry(bool decimal, const std::string& address, const std::string& value) {
        const EntryCheck check = decimal ? CheckDecimalEntry(ModelText(address), ModelText(value))
                                         : CheckOctalEntry(ModelText(address), ModelText(value));
        val r = val::object();
        r.set("message", MessageText(check.message));
        r.set("emptyBox", check.emptyBox);
        if (check.entry) {
            StoreEntry(*check.entry, m_s, m_grid);
            m_debugger.forgetHistory();
        }
        return r;
    }

    // "&reset  memoria".
    void resetMemory() { ResetMemoryInSession(m_s, m_grid, m_debugger); }

    // Files, byte for byte as the desktop reads and writes them.
    val loadObject(const val& bytes) {
        const ObjectImage image = ParseObjectImage(FromBytes(bytes));
        if (!image.ok())
            return val(MessageText(image.message));
        StoreObjectRecord(image.records.back(), m_s, m_grid);
        m_debugger.forgetHistory();
        return val::null();
    }
    val objectFile() const {
        const GridRecord g = RecordFromGrid(m_grid);
        if (!g.record)
            return val(MessageText(g.message));
        return Bytes(ObjectImageBytes(*g.record));
    }
    // A file's bytes as the editor's text (lines separated by \n), or null past 32K.
    val decodeSource(const val& bytes) const {
        const std::string raw = FromBytes(bytes);
        if (raw.size() > kSourceTextLimit)
            return val::null();
        std::string text = DecodeSourceBytes(raw);
        std::string out;
        out.reserve(text.size());
        for (std::size_t i = 0; i < text.size(); ++i)
            if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
                out += text[i];
        return val(out);
    }
    val encodeSource(const std::string& text) const {
        return Bytes(EncodeSourceText(NormaliseLineEnds(text)));
    }

private:
    val result(const RunResult& r) const {
        val o = val::object();
        o.set("A", r.A);
        o.set("X", r.X);
        o.set("CP", r.CP);
        o.set("Z", r.Z);
        o.set("EI", r.EI);
        o.set("TECL", r.TECL);
        o.set("PANT", r.PANT);
        o.set("steps", static_cast<double>(r.steps));
        o.set("status", Utf8(r.status));
        o.set("running", r.end == RunEnd::Stopped && !m_console.stopRequested());
        return o;
    }

public:
    void requestStop(bool on) { m_console.requestStop(on); }

private:
    TMachineState m_s;
    MemoryGrid m_grid;
    Session m_session{m_s, m_grid};
    Assembler& m_assembler = m_session.assembler;
    Debugger& m_debugger = m_session.debugger;
    PageConsole m_console;
    SlicedRun m_run;
    std::vector<std::string> m_lines;
    bool m_assembled = false;
};

// The desktop's own texts the page shows, so they are never typed twice.
val Texts() {
    val t = val::object();
    t.set("continueCaption", Utf8(kContinueCaption));
    t.set("stepBackCaption", Utf8(kStepBackCaption));
    t.set("speedCaption", Utf8(kSpeedCaption));
    t.set("fullSpeed", Utf8(kFullSpeed));
    t.set("running", Utf8(kRunning));
    t.set("paused", Utf8(kPaused));
    t.set("nothingToUndo", Utf8(kNothingToUndo));
    t.set("dataInDecimal", Utf8(kDataInDecimal));
    t.set("dataInOctal", Utf8(kDataInOctal));
    t.set("hintA", Utf8(kHintAcumulador));
    t.set("hintX", Utf8(kHintRegX));
    t.set("hintCP", Utf8(kHintConPro));
    t.set("consoleTitle", Utf8(kConsoleTitle));
    t.set("processInterrupted", Utf8(kProcessInterrupted));
    t.set("textGreaterThan32K", Utf8(kTextGreaterThan32K));
    t.set("sourceTextLimit", static_cast<int>(kSourceTextLimit));
    t.set("fullSpeedSlice", static_cast<double>(kFullSpeedSlice));
    return t;
}

} // namespace
} // namespace kv4

EMSCRIPTEN_BINDINGS(kv4) {
    using kv4::Machine;
    emscripten::class_<Machine, emscripten::base<kv4::web::SessionHolder>>("Machine")
        .constructor<>()
        .function("tokens", &Machine::tokens)
        .function("assemble", &Machine::assemble)
        .function("listingText", &Machine::listingText)
        .function("listingFile", &Machine::listingFile)
        .function("listingSourceColumn", &Machine::listingSourceColumn)
        .function("placements", &Machine::placements)
        .function("prepare", &Machine::prepare)
        .function("step", &Machine::step)
        .function("back", &Machine::back)
        .function("reset", &Machine::reset)
        .function("panel", &Machine::panel)
        .function("chooseBase", &Machine::chooseBase)
        .function("takeRegisters", &Machine::takeRegisters)
        .function("setBreak", &Machine::setBreak)
        .function("breakAt", &Machine::breakAt)
        .function("continueRun", &Machine::continueRun)
        .function("startAddress", &Machine::startAddress)
        .function("startRun", &Machine::startRun)
        .function("runSlice", &Machine::runSlice)
        .function("stopRun", &Machine::stopRun)
        .function("running", &Machine::running)
        .function("requestStop", &Machine::requestStop)
        .function("typeKey", &Machine::typeKey)
        .function("waitingKeys", &Machine::waitingKeys)
        .function("screen", &Machine::screen)
        .function("memoryRow", &Machine::memoryRow)
        .function("memoryHeader", &Machine::memoryHeader)
        .function("memoryWord", &Machine::memoryWord)
        .function("storeEntry", &Machine::storeEntry)
        .function("resetMemory", &Machine::resetMemory)
        .function("loadObject", &Machine::loadObject)
        .function("objectFile", &Machine::objectFile)
        .function("decodeSource", &Machine::decodeSource)
        .function("encodeSource", &Machine::encodeSource);
    emscripten::function("texts", &kv4::Texts);
}
