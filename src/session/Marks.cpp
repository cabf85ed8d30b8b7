/*
 * Flips a mark by reading its present state, writing the opposite and returning the value it
 * wrote.
 */
#include "session/Marks.h"

namespace kv4 {

bool ToggleBreakpoint(StopMarks& marks, std::uint16_t address) {
    const bool set = !marks.breakAt(address);
    marks.setBreak(address, set);
    return set;
}

bool ToggleWatch(StopMarks& marks, std::uint16_t address) {
    const bool set = !marks.watchAt(address);
    marks.setWatch(address, set);
    return set;
}

} // namespace kv4
