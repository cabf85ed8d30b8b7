#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/MachineState.h"
#include "core/MemoryGrid.h"

namespace kv4 {

inline constexpr const char* kEmptyEntryMessage = "ingrese un valor para modificar memoria.";
inline constexpr const char* kDecimalOutOfRange = " Fuera de rango.(DECIMAL)";
inline constexpr const char* kOctalOutOfRange = " Fuera de rango.";

// One word typed into a memory entry window, ready to store.
struct MemoryEntry {
    std::uint16_t address = 0;
    std::uint16_t value = 0;
};

// What a memory entry window's two boxes say: an entry to store, or the message to show.
// `emptyBox` tells that a box was left empty, after which the window puts its start-up texts
// back in the boxes; after any other message they keep what was typed.
struct EntryCheck {
    std::optional<MemoryEntry> entry;
    std::string message;
    bool emptyBox = false;
};

// Address 0-4091 and a decimal value 0-4095, checked in that order.
EntryCheck CheckDecimalEntry(std::string_view address, std::string_view value);

// Address 0-4091 and four octal digits at most, fewer taken as having leading zeros.
EntryCheck CheckOctalEntry(std::string_view address, std::string_view digits);

// MP gets the word and the memory editor's grid its three value texts.
void StoreEntry(const MemoryEntry& entry, TMachineState& s, MemoryGrid& grid);

} // namespace kv4
