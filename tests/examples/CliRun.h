#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kv4::test {

struct CliResult {
    int exit = -1;
    std::string out;
    std::string err;
};

// Runs the terminal tool in-process with these arguments (without the program name).
CliResult RunCli(const std::vector<std::string>& args);

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// A fresh empty folder under the system's temporary folder, removed by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace kv4::test
