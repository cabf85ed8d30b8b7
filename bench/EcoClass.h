#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A generated class for the grading benchmarks: submissions of the eco exercise, most right,
// some writing to the wrong place, some never stopping and, when asked, some that do not
// assemble.
namespace kv4::bench {

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Writes `count` submissions alumnoNNNNN.kv4 into `folder`, made from `eco` (the example's
// source): every fourth writes to the register's address instead of through it, every eighth
// (from the third) never stops, and with `someDoNotAssemble` every eighth from the second
// branches to a label it lacks.
inline void WriteEcoClass(const std::filesystem::path& folder, const std::string& eco, int count,
                          bool someDoNotAssemble) {
    for (int i = 0; i < count; ++i) {
        std::string source = eco;
        if (i % 4 == 1)
            source.replace(source.find("(/PPANT)"), 8, "/PPANT");
        if (someDoNotAssemble && i % 8 == 2)
            source.replace(source.find("BR /ESPERA"), 10, "BR /ESPRA");
        if (i % 8 == 3)
            source.replace(source.find("SUB A,#13"), 9, "SUB A,#12");
        char name[32];
        std::snprintf(name, sizeof name, "alumno%05d.kv4", i);
        WriteFile(folder / name, source);
    }
}

} // namespace kv4::bench
