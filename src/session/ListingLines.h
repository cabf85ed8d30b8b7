#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "exec/Debugger.h"

namespace kv4 {

// Which line of a listing (0 first) holds which instruction of its assembly: a click in the
// margin or F9 on a line sets the breakpoint of its instruction, and the line of the
// instruction at CP is the one highlighted.
class ListingLines {
public:
    ListingLines() = default;
    explicit ListingLines(const std::vector<LinePlacement>& placements);

    // The address of the instruction on `line`, if it holds one.
    std::optional<std::uint16_t> addressOf(int line) const;
    // The first line holding the instruction at `address`; -1 when none does.
    int lineOf(std::uint16_t address) const;

    // Sets or clears the breakpoint of the instruction on `line`; false when the line holds no
    // instruction (a comment, a directive), which the front end says with
    // kNoInstructionOnLine.
    bool toggleBreakpoint(int line, StopMarks& marks) const;

private:
    std::vector<std::optional<std::uint16_t>> m_address;
};

} // namespace kv4
