/*
 * Turns the two texts of a memory entry window into an address and a word, and stores an accepted
 * pair. Both checks test for empty boxes, then the address, then the value, and leave at the first
 * failure, so a result holds either an entry or one message. Nothing changes until StoreEntry
 * runs, which tests no range itself.
 */
#include "exec/MemoryEntry.h"

#include "core/IntegerText.h"

namespace kv4 {

namespace {

EntryCheck refuse(std::string message) {
    return {std::nullopt, std::move(message), false};
}

// The address box of both windows; on failure `message` is set.
std::optional<std::uint16_t> entryAddress(std::string_view text, std::string& message) {
    const std::optional<std::int32_t> address = StrToInt(text);
    if (!address) {
        message = NotAnIntegerMessage(text);
        return std::nullopt;
    }
    if (*address < 0 || !IsMemoryAddress(static_cast<std::uint32_t>(*address))) {
        message = kRangeCheckError;
        return std::nullopt;
    }
    // Narrowing has to follow the range test: 65536 cut to 16 bits would pass as address 0.
    return static_cast<std::uint16_t>(*address);
}

} // namespace

EntryCheck CheckDecimalEntry(std::string_view address, std::string_view value) {
    if (address.empty() || value.empty())
        return {std::nullopt, kEmptyEntryMessage, true};
    std::string message;
    const std::optional<std::uint16_t> at = entryAddress(address, message);
    if (!at)
        return refuse(std::move(message));
    const std::optional<std::int32_t> word = StrToInt(value);
    if (!word)
        return refuse(NotAnIntegerMessage(value));
    // Two limits, two messages: -1 or 65536 gets the range check text, 5000 the decimal one.
    if (*word < 0 || *word > 65535)
        return refuse(kRangeCheckError);
    if (*word > 4095)
        return refuse(kDecimalOutOfRange);
    return {MemoryEntry{*at, static_cast<std::uint16_t>(*word)}, {}, false};
}

EntryCheck CheckOctalEntry(std::string_view address, std::string_view digits) {
    if (address.empty() || digits.empty())
        return {std::nullopt, kEmptyEntryMessage, true};
    std::string message;
    const std::optional<std::uint16_t> at = entryAddress(address, message);
    if (!at)
        return refuse(std::move(message));
    // Every character is read as one decimal digit; anything else is not a number at all.
    if (digits.size() > 4)
        return refuse(NotAnIntegerMessage(digits));
    // A whole pass before the octal test, so "8x" is reported as not a number rather than out of
    // range.
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return refuse(NotAnIntegerMessage(digits));
    }
    unsigned word = 0;
    for (const char c : digits) {
        const unsigned d = static_cast<unsigned>(c - '0');
        if (d > 7)
            return refuse(kOctalOutOfRange);
        // "17" gives 1, then 1 * 8 + 7 = 15; four digits reach 4095 at most, which fits the 16-bit
        // value.
        word = word * 8 + d;
    }
    return {MemoryEntry{*at, static_cast<std::uint16_t>(word)}, {}, false};
}

void StoreEntry(const MemoryEntry& entry, TMachineState& s, MemoryGrid& grid) {
    s.MP[entry.address] = entry.value;
    grid.setWordTexts(entry.address, entry.value);
}

} // namespace kv4
