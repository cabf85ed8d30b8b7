/*
 * Passes the records to StoredInstructions, so both give the same list.
 */
#include "gui/windows/listing/DebugPlacements.h"

#include "session/AssembleSession.h"

namespace kv4 {

std::vector<LinePlacement> InstructionPlacements(const AssemblyRecordList& records) {
    return StoredInstructions(records);
}

} // namespace kv4
