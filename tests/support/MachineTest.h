#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "core/MachineState.h"
#include "support/InstructionWords.h"

namespace kv4 {

// A test over a machine as it starts: every register 0, memory zero but the HALT guard.
class MachineTest : public testing::Test {
protected:
    MachineTest() { InitialiseMachine(s); }

    // Stores `words` from `at` on.
    void place(std::uint16_t at, std::initializer_list<std::uint16_t> words) {
        placeWords(s, at, words);
    }

    TMachineState s;
};

} // namespace kv4
