// The assembler on arbitrary source text: up to 120 lines of up to 100 bytes (past both of the
// reader's limits), split at line feeds; every other byte, carriage returns included, stays in
// its line.
//
// Checked: a run ends in success with its message, in exactly one of the assembler's messages,
// or at the line limit with none; it changes MP and the memory grid only at the addresses where
// it placed a word, and there the two agree; it changes no register; assembling the same text
// again from the same memory gives the same memory, grid, outcome and records; the listing of
// the run can be built.

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "asm/Assembler.h"
#include "asm/Diagnostics.h"
#include "asm/Listing.h"
#include "core/MachineState.h"
#include "core/MemoryGrid.h"
#include "core/TextForms.h"

namespace {

using namespace kv4;

constexpr std::size_t kMaxLines = 120;
constexpr std::size_t kMaxLineBytes = 100;
const std::string kFileName = "/home/alumno/PRUEBA.KV4";

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (lines.size() < kMaxLines) {
        const std::size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, std::min(end, kMaxLineBytes)));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool isDiagnostic(const std::string& message) {
    static const std::set<std::string> texts = [] {
        std::set<std::string> all;
        for (int d = 0; d <= static_cast<int>(Diagnostic::AddressTaken); ++d)
            for (int n = 0; n <= static_cast<int>(kMaxLines) + 1; ++n)
                all.insert(DiagnosticText(static_cast<Diagnostic>(d), n));
        return all;
    }();
    return texts.count(message) != 0;
}

// Memory that is not start-up memory, so a stray store shows.
struct Machine {
    TMachineState state;
    MemoryGrid grid;

    Machine() {
        InitialiseMachine(state);
        state.A = 11, state.X = 22, state.CP = 33, state.ExecAddr = 44, state.EI = 1;
        state.StartAddress = 555;
        for (int a = 0; a < kMemoryWords; ++a) {
            state.MP[a] = static_cast<std::uint16_t>(0x5000 + a);
            grid.setWordTexts(a, state.MP[a]);
        }
    }
};

bool sameRecords(const AssemblyRecordList& a, const AssemblyRecordList& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].Address != b[i].Address || a[i].LineIndex != b[i].LineIndex ||
            a[i].Tag != b[i].Tag || a[i].CdBits != b[i].CdBits ||
            a[i].SymbolName != b[i].SymbolName || a[i].Placement != b[i].Placement)
            return false;
    return true;
}

// The addresses where the last run placed a word.
std::vector<bool> placedAddresses(const Assembler& assembler) {
    std::vector<bool> placed(kMemoryWords, false);
    for (const AssemblyRecord& r : assembler.records())
        if (r.Placement) {
            KV4_FUZZ_CHECK(IsMemoryAddress(*r.Placement));
            placed[*r.Placement] = true;
        }
    return placed;
}

void checkOutcome(const AssemblyOutcome& outcome, const std::vector<bool>& placed) {
    switch (outcome.result) {
    case AssemblyOutcome::Result::Success:
        KV4_FUZZ_CHECK(outcome.message == SuccessText(FileNameForMessage(kFileName)));
        break;
    case AssemblyOutcome::Result::Error:
        KV4_FUZZ_CHECK(isDiagnostic(outcome.message));
        break;
    case AssemblyOutcome::Result::LineLimit:
        KV4_FUZZ_CHECK(outcome.message.empty());
        KV4_FUZZ_CHECK(std::find(placed.begin(), placed.end(), true) == placed.end());
        break;
    }
}

// Only the placed words changed, in MP and in the grid, and the registers did not.
void checkMemory(const Machine& m, const Machine& start, const std::vector<bool>& placed) {
    const TMachineState& s = m.state;
    for (int a = 0; a < kMemoryWords; ++a) {
        if (!placed[a]) {
            KV4_FUZZ_CHECK(s.MP[a] == start.state.MP[a]);
            for (int c = MemoryGrid::kDec; c <= MemoryGrid::kBinario; ++c)
                KV4_FUZZ_CHECK(m.grid.cellAt(c, a) == start.grid.cellAt(c, a));
            continue;
        }
        KV4_FUZZ_CHECK(m.grid.cellAt(MemoryGrid::kDec, a) == SignedDecimalText(s.MP[a]));
        KV4_FUZZ_CHECK(m.grid.cellAt(MemoryGrid::kOctal, a) == OctalText(s.MP[a]));
        KV4_FUZZ_CHECK(m.grid.cellAt(MemoryGrid::kBinario, a) == BinaryText(s.MP[a]));
    }
    const TMachineState& b = start.state;
    KV4_FUZZ_CHECK(s.A == b.A && s.X == b.X && s.CP == b.CP && s.ExecAddr == b.ExecAddr &&
                   s.EI == b.EI && s.Z == b.Z && s.TECL == b.TECL && s.PANT == b.PANT &&
                   s.Halted == b.Halted && s.ScreenText == b.ScreenText);
}

// Puts the placed words back, so the next run starts from the same memory.
void restore(Machine& m, const Machine& start, const std::vector<bool>& placed) {
    for (int a = 0; a < kMemoryWords; ++a)
        if (placed[a]) {
            m.state.MP[a] = start.state.MP[a];
            m.grid.setWordTexts(a, start.state.MP[a]);
        }
    m.state.StartAddress = start.state.StartAddress;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines =
        splitLines(std::string_view(reinterpret_cast<const char*>(data), size));

    // One machine for the session; each run's placed words are put back afterwards.
    static const Machine& start = *new Machine;
    static Machine& m = *new Machine;
    Assembler assembler;

    const AssemblyOutcome one = assembler.AssembleSource(m.state, m.grid, lines, kFileName);
    const std::vector<bool> placed = placedAddresses(assembler);
    checkOutcome(one, placed);
    checkMemory(m, start, placed);
    const std::vector<std::string> listing = BuildListing(assembler.records(), lines, m.grid);
    for (const std::string& line : listing)
        KV4_FUZZ_CHECK(line.size() <= 256);
    (void)ListingFileText(listing);

    const auto memory = m.state.MP;
    const std::uint16_t startAddress = m.state.StartAddress;
    const AssemblyRecordList records = assembler.records();
    restore(m, start, placed);

    // The same text from the same memory, by the same assembler: the same result.
    const AssemblyOutcome two = assembler.AssembleSource(m.state, m.grid, lines, kFileName);
    KV4_FUZZ_CHECK(two.result == one.result && two.message == one.message);
    KV4_FUZZ_CHECK(m.state.MP == memory);
    KV4_FUZZ_CHECK(m.state.StartAddress == startAddress);
    KV4_FUZZ_CHECK(sameRecords(assembler.records(), records));
    checkMemory(m, start, placedAddresses(assembler));
    restore(m, start, placed);
    return 0;
}
