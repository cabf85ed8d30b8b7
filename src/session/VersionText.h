#pragma once

#include <string>

namespace kv4 {

// What `kv4 --version` and `kv4cli --version` print: the version line, then the licence notice.
std::string VersionText();

} // namespace kv4
