/*
 * Gives the tests whole-file reads and writes and a temporary folder that removes itself; a failed
 * read or write throws.
 */
#include "CliRun.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace kv4::test {

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps line endings as stored, since callers compare bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

TempDir::TempDir() {
    std::random_device seed;
    m_path = std::filesystem::temp_directory_path() /
             ("kv4-examples-" + std::to_string(seed()) + "-" + std::to_string(seed()));
    std::filesystem::create_directories(m_path);
}

TempDir::~TempDir() {
    // With an error_code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace kv4::test
