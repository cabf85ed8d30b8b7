#pragma once

#include "gui/app/Program.h"

namespace kv4 {

// The window program every benchmark of a window runs in: created once, as at start-up, by
// GuiBenchMain.cpp's main, on the offscreen platform unless another one is asked for.
Program& program();

} // namespace kv4
