/*
 * Executes one instruction with its decode results written at once, not deferred.
 */
#include "core/Execute.h"

#include "core/ExecuteInline.h"

namespace kv4 {

ExecOutcome ExecuteInstruction(TMachineState& s) {
    return ExecuteWith<false>(s, nullptr);
}

} // namespace kv4
