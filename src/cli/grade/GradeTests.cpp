#include "cli/grade/GradeTests.h"

#include <toml++/toml.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <set>

#include "files/FileIo.h"
#include "cli/Options.h"
#include "core/MachineState.h"

namespace kv4::cli {

namespace {

constexpr std::size_t kMaxTestsFileBytes = std::size_t{16} << 20;
// Every test costs memory in every submission's grading and report: a file of a million tiny
// tests took gigabytes. More than this is refused.
constexpr std::size_t kMaxTests = 10000;

std::string tooManyTests() {
    return "more than " + std::to_string(kMaxTests) + " [[test]] tables";
}
constexpr std::array<const char*, 7> kRegisterNames = {"A", "X", "CP", "Z", "EI", "TECL", "PANT"};

// A refusal on its way out of the reader.
struct Refusal {
    std::uint32_t line;
    std::string key, what;
};

[[noreturn]] void refuse(const toml::node& at, std::string key, std::string what) {
    throw Refusal{at.source().begin.line, std::move(key), std::move(what)};
}

std::string typeName(const toml::node& n) {
    switch (n.type()) {
    case toml::node_type::string:
        return "a text";
    case toml::node_type::integer:
        return "an integer";
    case toml::node_type::floating_point:
        return "a decimal number";
    case toml::node_type::boolean:
        return "true or false";
    case toml::node_type::table:
        return "a table";
    case toml::node_type::array:
        return "an array";
    default:
        return "a date or time";
    }
}

[[noreturn]] void wrongType(const toml::node& n, const std::string& key, const char* wanted) {
    refuse(n, key, std::string("must be ") + wanted + ", not " + typeName(n));
}

// Decimal digits, or "0o" and octal digits; nullopt for anything else.
std::optional<std::int64_t> numberText(std::string_view text) {
    int base = 10;
    if (text.size() > 2 && text.substr(0, 2) == "0o") {
        base = 8;
        text.remove_prefix(2);
    }
    if (text.empty() || text.size() > 12)
        return std::nullopt;
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c >= '0' + base)
            return std::nullopt;
        v = v * base + (c - '0');
    }
    return v;
}

std::int64_t integer(const toml::node& n, const std::string& key, std::int64_t min,
                     std::int64_t max) {
    const auto* v = n.as_integer();
    if (!v)
        wrongType(n, key, "an integer");
    if (v->get() < min || v->get() > max)
        refuse(n, key, "must be from " + std::to_string(min) + " to " + std::to_string(max));
    return v->get();
}

// An integer from -32768 (a negative one as its two's complement word, as the run's --dump
// writes it) to 65535, or an octal text such as "0o7777".
std::uint16_t word(const toml::node& n, const std::string& key) {
    if (const auto* text = n.as_string()) {
        const auto v = numberText(text->get());
        if (!v || text->get().substr(0, 2) != "0o")
            refuse(n, key, "'" + text->get() + "' is not an octal text such as \"0o7777\"");
        if (*v > 65535)
            refuse(n, key, "must be from -32768 to 65535");
        return static_cast<std::uint16_t>(*v);
    }
    if (!n.is_integer())
        wrongType(n, key, "an integer or an octal text");
    return static_cast<std::uint16_t>(integer(n, key, -32768, 65535) & 0xFFFF);
}

const std::string& text(const toml::node& n, const std::string& key) {
    const auto* v = n.as_string();
    if (!v)
        wrongType(n, key, "a text");
    return v->get();
}

const toml::table& table(const toml::node& n, const std::string& key) {
    const auto* t = n.as_table();
    if (!t)
        wrongType(n, key, "a table");
    return *t;
}

// Sets the field of `key` from `value`; `prefix` is "defaults." inside [defaults].
void apply(GradeTest& t, const std::string& key, const toml::node& value,
           const std::string& prefix) {
    const std::string where = prefix + key;
    if (key == "name" && prefix.empty()) {
        t.name = text(value, where);
        if (t.name.empty())
            refuse(value, where, "must not be empty");
    } else if (key == "points") {
        // Whole points or decimal ones, kept to the hundredth.
        if (const auto* d = value.as_floating_point()) {
            if (!(d->get() >= 0 && d->get() <= 1'000'000))
                refuse(value, where, "must be from 0 to 1000000");
            t.points = std::llround(d->get() * 100);
        } else if (value.is_integer()) {
            t.points = integer(value, where, 0, 1'000'000) * 100;
        } else {
            wrongType(value, where, "a number");
        }
    } else if (key == "message") {
        t.message = text(value, where);
    } else if (key == "hidden") {
        const auto* v = value.as_boolean();
        if (!v)
            wrongType(value, where, "true or false");
        t.hidden = v->get();
    } else if (key == "start" || key == "image_start") {
        std::optional<std::uint16_t>& start = key == "start" ? t.start : t.imageStart;
        start = word(value, where);
        if (*start >= kMemoryWords)
            refuse(value, where, "must be from 0 to " + std::to_string(kMemoryWords - 1));
    } else if (key == "keys") {
        std::string message;
        const auto keys = ParseKeys(text(value, where), message);
        if (!keys)
            refuse(value, where, message.substr(message.find(": ") + 2));
        t.keys = *keys;
    } else if (key == "max_steps") {
        t.maxSteps = static_cast<std::uint64_t>(integer(value, where, 1, INT64_MAX));
    } else if (key == "expect") {
        const std::string& e = text(value, where);
        if (e == "halt")
            t.expect = Expect::Halt;
        else if (e == "stopped")
            t.expect = Expect::Stopped;
        else if (e == "outside")
            t.expect = Expect::Outside;
        else
            refuse(value, where, "'" + e + "' is none of \"halt\", \"stopped\", \"outside\"");
    } else if (key == "screen") {
        t.screen = text(value, where);
    } else if (key == "registers" || key == "given_registers") {
        const bool given = key == "given_registers";
        auto& registers = given ? t.givenRegisters : t.registers;
        registers.clear();
        for (const auto& [name, v] : table(value, where)) {
            const std::string at = where + "." + std::string(name.str());
            std::size_t r = 0;
            while (r < kRegisterNames.size() && name.str() != kRegisterNames[r])
                ++r;
            if (r == kRegisterNames.size())
                refuse(v, at, "unknown register (known: A X CP Z EI TECL PANT)");
            const auto reg = static_cast<Register>(r);
            if (given && reg == Register::CP)
                refuse(v, at, "the run starts at `start`: CP cannot be given");
            const std::uint16_t w = word(v, at);
            if (given && (reg == Register::Z || reg == Register::EI) && w > 1)
                refuse(v, at, "must be 0 or 1");
            registers[reg] = w;
        }
    } else if (key == "memory" || key == "given_memory") {
        const bool given = key == "given_memory";
        auto& memory = given ? t.givenMemory : t.memory;
        const int last = given ? kMemoryWords - 1 : 4095;
        memory.clear();
        for (const auto& [address, v] : table(value, where)) {
            const std::string at = where + "." + std::string(address.str());
            const auto a = numberText(address.str());
            if (!a || *a > last)
                refuse(v, at,
                       "an address must be from 0 to " + std::to_string(last) +
                           (given ? " (TECL and PANT are given_registers)" : ""));
            memory[static_cast<std::uint16_t>(*a)] = word(v, at);
        }
    } else {
        refuse(value, where, "unknown key");
    }
}

std::vector<GradeTest> read(const toml::table& doc) {
    GradeTest defaults;
    if (const toml::node* d = doc.get("defaults"))
        for (const auto& [key, value] : table(*d, "defaults"))
            apply(defaults, std::string(key.str()), value, "defaults.");

    std::vector<GradeTest> tests;
    std::set<std::string> names;
    for (const auto& [key, value] : doc) {
        if (key.str() == "defaults")
            continue;
        if (key.str() != "test")
            refuse(value, std::string(key.str()), "unknown key (known: defaults, test)");
        const auto* array = value.as_array();
        if (!array || !array->is_array_of_tables())
            refuse(value, "test", "must be [[test]] tables");
        for (const toml::node& node : *array) {
            const toml::table& t = *node.as_table();
            if (tests.size() == kMaxTests)
                refuse(t, "test", tooManyTests());
            GradeTest test = defaults;
            test.name.clear();
            for (const auto& [k, v] : t)
                apply(test, std::string(k.str()), v, "");
            if (test.name.empty())
                refuse(t, "name", "a [[test]] needs a name");
            if (!names.insert(test.name).second)
                refuse(*t.get("name"), "name", "'" + test.name + "' names two tests");
            tests.push_back(std::move(test));
        }
    }
    if (tests.empty())
        refuse(doc, "test", "the file holds no [[test]]");
    return tests;
}

// The TOML reader descends once per level of nesting, with no bound of its own for dotted
// names: a file of `[t.t.t. ...]` thousands deep overflows the stack. A tests file needs three
// levels ([test.memory] with its keys); anything deeper than this is refused before reading.
constexpr std::size_t kMaxNesting = 16;

// What the TOML reader must not be given: a file nested deeper than kMaxNesting, counting the
// parts of a dotted name (a table's header and the key after it), open arrays and inline tables,
// or one with more than kMaxTests headers of an array of tables. Texts and comments are skipped
// as TOML writes them; anything else the reader judges itself.
struct PreScan {
    std::uint32_t line = 0; // 0: nothing refused
    std::string what;
};

PreScan preScan(std::string_view text) {
    std::size_t arrayHeaders = 0;
    std::uint32_t line = 1;
    std::size_t header = 0;      // the parts of the last [table] header
    std::size_t parts = 0;       // the parts of the key being read
    bool inKey = true;           // at a key (line start, after '{' or a ',' in an inline table)
    bool inHeader = false;       // between a line's '[' and its ']'
    std::vector<char> open;      // the arrays ('[') and inline tables ('{') open here
    auto depth = [&] { return header + parts + open.size(); };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            if (open.empty()) {
                inKey = true;
                inHeader = false;
                parts = 0;
            }
        } else if (c == '#') {
            while (i + 1 < text.size() && text[i + 1] != '\n')
                ++i;
        } else if (c == '"' || c == '\'') {
            // A text or a quoted key: skipped whole, its line feeds counted.
            const bool multi = text.substr(i, 3) == std::string(3, c);
            const std::string_view end = multi ? text.substr(i, 3) : text.substr(i, 1);
            i += end.size();
            for (; i < text.size(); ++i) {
                if (text[i] == '\n') {
                    ++line;
                    if (!multi)
                        break;
                }
                if (c == '"' && text[i] == '\\') {
                    if (i + 1 < text.size() && text[i + 1] == '\n')
                        ++line;
                    ++i;
                } else if (text.substr(i, end.size()) == end) {
                    // A closing quote may be followed by up to two more that belong to the text.
                    while (multi && i + 3 < text.size() && text[i + 3] == c)
                        ++i;
                    i += end.size() - 1;
                    break;
                }
            }
            if (inKey && parts == 0)
                parts = 1;
        } else if (c == ' ' || c == '\t' || c == '\r') {
        } else if (inKey || inHeader) {
            if (c == '[' && open.empty() && parts == 0 && !inHeader) {
                inHeader = true;
                header = 0;
                if (i + 1 < text.size() && text[i + 1] == '[' && ++arrayHeaders > kMaxTests)
                    return {line, "test: " + tooManyTests()};
            } else if (c == ']' && inHeader) {
                header = std::max<std::size_t>(parts, 1);
                parts = 0;
                inHeader = false;
                inKey = true;
            } else if (c == '.') {
                ++parts;
            } else if (c == '=') {
                inKey = false;
            } else if (c == '}' && !open.empty()) {
                open.pop_back();
                inKey = false;
                parts = 0;
            } else if (parts == 0) {
                parts = 1;
            }
        } else if (c == '[' || c == '{') {
            open.push_back(c);
            if (c == '{') {
                inKey = true;
                parts = 0;
            }
        } else if ((c == ']' || c == '}') && !open.empty()) {
            open.pop_back();
        } else if (c == ',' && !open.empty() && open.back() == '{') {
            inKey = true;
            parts = 0;
        }
        if (depth() > kMaxNesting)
            return {line, "nested more than " + std::to_string(kMaxNesting) + " levels deep"};
    }
    return {};
}

} // namespace

const char* RegisterName(Register r) {
    return kRegisterNames[static_cast<std::size_t>(r)];
}

GradeTestsRead ParseGradeTests(std::string_view text, const std::string& path) {
    GradeTestsRead result;
    if (const PreScan refused = preScan(text); refused.line > 0) {
        result.error = path + ":" + std::to_string(refused.line) + ": " + refused.what;
        return result;
    }
    try {
        const toml::table doc = toml::parse(text, path);
        result.tests = read(doc);
    } catch (const toml::parse_error& e) {
        result.error = path + ":" + std::to_string(e.source().begin.line) + ": " +
                       std::string(e.description());
    } catch (const Refusal& r) {
        result.error = path + ":" + std::to_string(std::max<std::uint32_t>(r.line, 1)) + ": " +
                       r.key + ": " + r.what;
    }
    return result;
}

GradeTestsRead ReadGradeTests(const std::string& path) {
    std::string bytes;
    bool truncated = false;
    if (const FileStatus st = ReadFileBytes(path, kMaxTestsFileBytes, bytes, truncated); !st)
        return {{}, path + ": " + st.message, true};
    if (truncated)
        return {{}, path + ": larger than 16 MiB"};
    return ParseGradeTests(bytes, path);
}

} // namespace kv4::cli
