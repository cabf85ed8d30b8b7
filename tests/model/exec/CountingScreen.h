#pragma once

#include "exec/RunToEnd.h"

namespace kv4 {

// Counts the screen writes a run reports.
class CountingScreen : public ScreenListener {
public:
    void screenWritten() override { ++writes; }
    int writes = 0;
};

} // namespace kv4
