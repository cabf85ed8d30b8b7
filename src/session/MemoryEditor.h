#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "session/Session.h"

namespace kv4 {

// "&Modificar": each row's "dir" and "dec" texts from memory as it is now; "octal" and
// "binario" keep what was last written into them.
void ShowMemoryInGrid(const TMachineState& s, MemoryGrid& grid);

// The memory editor's column headers ("dir", "dec", "octal", "binario") back in row 0 where a
// cell no longer holds its own; the cells that do hold it are not written again.
void RestoreGridHeaders(MemoryGrid& grid);

// Which entry window the two boxes belong to.
enum class EntryBase : std::uint8_t { Decimal, Octal };

// What a click on "cargar memoria" leaves: the word stored, or the message to show; and the
// texts the two boxes hold afterwards, when they change (emptied after a store, back to the
// window's start-up texts after an empty box, as typed after any other refusal).
struct EntryAnswer {
    bool stored = false;
    std::string message; // Windows-1252
    std::optional<std::array<std::string, 2>> boxes;
};

// "cargar memoria" of "ENTRADA DE DATOS EN DECIMAL" or "... EN OCTAL" with the boxes' texts
// (Windows-1252): a checked word goes into MP and the memory editor's grid, and "paso atrás"
// keeps the edit.
EntryAnswer EnterMemoryWord(Session& session, EntryBase base, std::string_view address,
                            std::string_view value);

} // namespace kv4
