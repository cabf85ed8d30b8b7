/*
 * Turns the assembler's records into words: it resolves symbols, packs the bit fields and stores
 * each word in MP and the grid. Record 0 carries only the origin, so words start at record 1. Data
 * words can lower the code origin during the loop, so the records must be taken in order.
 */
#include "asm/SecondPass.h"

#include <string>
#include <vector>

#include "core/TextForms.h"

namespace kv4 {

namespace {

unsigned bitsValue(const std::string& bits) {
    unsigned value = 0;
    for (char c : bits)
        value = value * 2 + (c == '1' ? 1u : 0u);
    return value;
}

const SymbolEntry* find(const SymbolTable& symbols, const std::string& name) {
    for (const SymbolEntry& e : symbols)
        if (e.Name == name)
            return &e;
    return nullptr;
}

} // namespace

std::uint16_t PlaceWords(const SymbolTable& symbols, AssemblyRecordList& records, bool originGiven,
                         TMachineState& state, MemoryGrid& grid, ErrorReporter& errors) {
    std::uint16_t codeOrigin = records.front().Address;
    if (codeOrigin == kSymbolicOrigin) {
        const SymbolEntry* e = find(symbols, records.front().SymbolName);
        if (e != nullptr) {
            codeOrigin = e->Value; // as stored: no origin is added, even to a label
        } else {
            errors.report(Diagnostic::UndeclaredOrigin, 1);
            codeOrigin = 0;
        }
    }
    // Set before the loop, so the start stays put when data words lower codeOrigin.
    state.StartAddress = codeOrigin;

    std::vector<bool> taken(kMemoryWords, false);
    for (std::size_t i = 1; i < records.size(); ++i) {
        AssemblyRecord& r = records[i];
        const int line = r.LineIndex + 1;
        unsigned cd = 0;
        if (r.CdBits == kSymbolicCd) {
            if (const SymbolEntry* e = find(symbols, r.SymbolName)) {
                // Only labels are relative to the code origin. The cast keeps the sum to 16 bits,
                // so an origin lowered from 0 to 65535 plus a label at 1 gives 0.
                const auto value =
                    static_cast<std::uint16_t>(e->Value + (e->Kind == kLabelKind ? codeOrigin : 0));
                // CD has six bits. After an error cd stays 0 and the word is still built and
                // stored.
                if (value < 64)
                    cd = value;
                else
                    errors.report(Diagnostic::BadLabel, line);
            } else {
                errors.report(Diagnostic::UndeclaredSymbol, line);
            }
        } else {
            cd = bitsValue(r.CdBits);
        }
        // Code "001", register "1", mode bits "0" "0" and cd 5 give 512 + 256 + 5 = 773.
        const auto word = static_cast<std::uint16_t>(
            bitsValue(r.CoBits) * 512 + bitsValue(r.RegBit) * 256 + bitsValue(r.ModeBit1) * 128 +
            bitsValue(r.ModeBit2) * 64 + cd);

        const bool data = r.Tag == kDataTag;
        // With origin 100 and three data words first, codeOrigin is 97, so code at relative
        // address 3 lands at 100.
        const auto address =
            (data || r.InBlock) ? r.Address : static_cast<std::uint16_t>(codeOrigin + r.Address);
        if (!IsMemoryAddress(address)) {
            errors.report(Diagnostic::OutsideMemory, line);
        } else {
            if (taken[address])
                errors.report(Diagnostic::AddressTaken, line);
            // On a clash the later word wins; both records keep the address, so both listing lines
            // show its octal text.
            taken[address] = true;
            state.MP[address] = word;
            grid.setWordTexts(address, word);
            r.Placement = address;
        }

        // Data declared first take the low addresses, so the code still starts at «.ORG».
        if (data && originGiven)
            --codeOrigin;
    }
    return codeOrigin;
}

} // namespace kv4
