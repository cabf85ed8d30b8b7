/*
 * Writes memory words into the editor's grid and takes typed words the other way, into memory. A
 * typed entry is checked in its base first, and only an accepted one reaches the session's state,
 * grid and debugger.
 */
#include "session/MemoryEditor.h"

#include "core/TextForms.h"
#include "exec/MemoryEntry.h"

namespace kv4 {

void ShowMemoryInGrid(const TMachineState& s, MemoryGrid& grid) {
    // Row 0 holds the headers, so address 0 is shown in row 1.
    for (int a = 0; a < kMemoryWords; ++a) {
        grid.setCell(MemoryGrid::kDir, a + 1, std::to_string(a));
        grid.setCell(MemoryGrid::kDec, a + 1, SignedDecimalText(s.MP[static_cast<std::size_t>(a)]));
    }
}

void RestoreGridHeaders(MemoryGrid& grid) {
    static const char* const kHeaders[] = {"dir", "dec", "octal", "binario"};
    for (int c = 0; c < MemoryGrid::kColumns; ++c) {
        if (grid.cell(c, 0) != kHeaders[c])
            grid.setCell(c, 0, kHeaders[c]);
    }
}

EntryAnswer EnterMemoryWord(Session& session, EntryBase base, std::string_view address,
                            std::string_view value) {
    const bool octal = base == EntryBase::Octal;
    const EntryCheck check =
        octal ? CheckOctalEntry(address, value) : CheckDecimalEntry(address, value);
    EntryAnswer answer;
    // A refusal returns before anything is stored. The boxes stay unset, which means "leave as
    // typed", unless one was empty.
    if (!check.entry) {
        answer.message = check.message;
        if (check.emptyBox)
            answer.boxes = {{"0", octal ? "0000" : "0"}};
        return answer;
    }
    StoreEntry(*check.entry, session.state, session.grid);
    session.debugger.noteEdit();
    answer.stored = true;
    answer.boxes = {{"", ""}};
    return answer;
}

} // namespace kv4
