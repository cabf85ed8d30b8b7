/*
 * Keeps a table indexed by line number, filled once from the placements, in which a line without
 * an instruction stays empty. Lookups by line index it directly, lookups by address search it, and
 * a breakpoint toggle goes from the line to its address first.
 */
#include "session/ListingLines.h"

#include "session/Marks.h"

namespace kv4 {

ListingLines::ListingLines(const std::vector<LinePlacement>& placements) {
    for (const LinePlacement& p : placements) {
        // The table grows to the highest line met, so placements may come in any order.
        if (p.line >= m_address.size())
            m_address.resize(p.line + 1u);
        m_address[p.line] = p.address;
    }
}

std::optional<std::uint16_t> ListingLines::addressOf(int line) const {
    if (line < 0 || static_cast<std::size_t>(line) >= m_address.size())
        return std::nullopt;
    return m_address[static_cast<std::size_t>(line)];
}

int ListingLines::lineOf(std::uint16_t address) const {
    for (std::size_t i = 0; i < m_address.size(); ++i)
        if (m_address[i] == address)
            return static_cast<int>(i);
    return -1;
}

bool ListingLines::toggleBreakpoint(int line, StopMarks& marks) const {
    const auto address = addressOf(line);
    if (!address)
        return false;
    ToggleBreakpoint(marks, *address);
    return true;
}

} // namespace kv4
