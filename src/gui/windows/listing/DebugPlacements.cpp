#include "gui/windows/listing/DebugPlacements.h"

namespace kv4 {

std::vector<LinePlacement> InstructionPlacements(const AssemblyRecordList& records) {
    std::vector<LinePlacement> placed;
    for (std::size_t i = 1; i < records.size() && !records[i].Tag.empty(); ++i) {
        const AssemblyRecord& r = records[i];
        if (r.Tag != kDataTag && r.Placement)
            placed.push_back({r.LineIndex, *r.Placement});
    }
    return placed;
}

} // namespace kv4
