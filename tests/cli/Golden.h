#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace kv4::cli {

inline const std::string kData = KV4_TEST_DATA;

// A file of the data folder; a missing one fails the test that asked for it.
inline std::string golden(const std::string& name) {
    std::ifstream in(kData + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << "missing golden file " << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace kv4::cli
