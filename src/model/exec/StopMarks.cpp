/*
 * Formats the watch-stop text; address 0x100 reads as 256.
 */
#include "exec/StopMarks.h"

namespace kv4 {

std::string WatchStopText(std::uint16_t address) {
    return "parada por escritura en " + std::to_string(address);
}

} // namespace kv4
