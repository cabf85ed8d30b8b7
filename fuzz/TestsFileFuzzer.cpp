// The tests file of kv4cli grade on arbitrary bytes: read from a file as grade reads it, then
// checked as grade checks it, before any submission runs.
//
// Checked: the reader never crashes nor runs out of stack, whatever the nesting; a file is
// refused with a message "PATH:LINE: ..." and no tests, or read into at least one test; the
// text parsed directly gives the same tests or the same message; every test read keeps the
// promises grade relies on: a name that is not empty and no other test's, points from 0 to
// 1000000, at least one step, a start inside 0-4091, addresses inside 0-4095.

#include <fstream>
#include <set>
#include <string>

#include "FuzzSupport.h"
#include "cli/grade/GradeTests.h"

namespace {

using namespace kv4;
using namespace kv4::cli;

bool sameTests(const GradeTest& a, const GradeTest& b) {
    return a.name == b.name && a.points == b.points && a.hidden == b.hidden && a.start == b.start &&
           a.keys == b.keys && a.maxSteps == b.maxSteps && a.expect == b.expect &&
           a.screen == b.screen && a.registers == b.registers && a.memory == b.memory;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static const fuzz::ScratchFile file("tests.toml");
    const std::string& path = file.path();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        KV4_FUZZ_CHECK(out.good());
    }
    const GradeTestsRead read = ReadGradeTests(path);
    KV4_FUZZ_CHECK(!read.unreadable);
    if (!read) {
        KV4_FUZZ_CHECK(read.tests.empty());
        KV4_FUZZ_CHECK(read.error.rfind(path + ":", 0) == 0);
        const std::string_view rest = std::string_view(read.error).substr(path.size() + 1);
        KV4_FUZZ_CHECK(!rest.empty() && rest[0] >= '1' && rest[0] <= '9');
    } else {
        KV4_FUZZ_CHECK(!read.tests.empty());
        std::set<std::string> names;
        for (const GradeTest& t : read.tests) {
            KV4_FUZZ_CHECK(!t.name.empty());
            KV4_FUZZ_CHECK(names.insert(t.name).second);
            KV4_FUZZ_CHECK(t.points >= 0 && t.points <= 1'000'000);
            KV4_FUZZ_CHECK(t.maxSteps >= 1);
            KV4_FUZZ_CHECK(!t.start || *t.start < 4092);
            for (const auto& [address, word] : t.memory)
                KV4_FUZZ_CHECK(address < 4096);
        }
    }

    const GradeTestsRead parsed = ParseGradeTests(bytes, path);
    KV4_FUZZ_CHECK(parsed.error == read.error);
    KV4_FUZZ_CHECK(parsed.tests.size() == read.tests.size());
    for (std::size_t i = 0; i < parsed.tests.size(); ++i)
        KV4_FUZZ_CHECK(sameTests(parsed.tests[i], read.tests[i]));
    return 0;
}
