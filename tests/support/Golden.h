#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/Files.h"

namespace kv4::test {

// The test program's data folder, in the source tree.
inline const std::filesystem::path kDataFolder = KV4_TEST_DATA;

// A file of the data folder; a missing one fails the test that asked for it.
inline std::string DataFile(const std::string& name) {
    const std::filesystem::path file = kDataFolder / name;
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << "missing data file " << file;
    return readBytes(file);
}

// Compares `actual` with the golden file data/<name>. With KV4_UPDATE_GOLDEN=1 in the
// environment it writes `actual` there instead, after an intended change of the output.
inline void ExpectGolden(const std::string& actual, const std::string& name) {
    const std::filesystem::path file = kDataFolder / name;
    const char* update = std::getenv("KV4_UPDATE_GOLDEN");
    if (update != nullptr && std::string_view(update) == "1") {
        EXPECT_TRUE(writeBytes(file, actual)) << "cannot write the golden file " << file;
        return;
    }
    if (!std::filesystem::is_regular_file(file)) {
        ADD_FAILURE() << "missing golden file " << file << " (KV4_UPDATE_GOLDEN=1 writes it)";
        return;
    }
    EXPECT_EQ(actual, readBytes(file))
        << "differs from the golden file " << file << " (KV4_UPDATE_GOLDEN=1 rewrites it)";
}

} // namespace kv4::test
