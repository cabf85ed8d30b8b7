/*
 * Turns typed key text into console codes in one pass that looks for backslashes. Plain text
 * between two escapes is converted as one run, and each escape then adds its own single code. The
 * first failure ends the parse with its message set, and the codes gathered so far are dropped.
 */
#include "session/KeysText.h"

#include "core/Charset.h"

namespace kv4 {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::string> ParseKeys(std::string_view text, std::string& message) {
    std::string keys;
    std::string_view::size_type runStart = 0;
    // A backslash byte never occurs inside a multi-byte UTF-8 character, so cutting the runs there
    // cannot split one.
    auto flushRun = [&](std::string_view::size_type end) {
        const std::string_view run = text.substr(runStart, end - runStart);
        const auto codes = Utf8ToCp1252(run);
        if (!codes) {
            message = "--keys: '" + std::string(run) + "' has a character without a key code";
            return false;
        }
        keys += *codes;
        return true;
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\')
            continue;
        if (!flushRun(i))
            return std::nullopt;
        // A backslash that ends the text gives '\0' here and is refused as an unknown escape with
        // no letter.
        const char e = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (e) {
        case 'r':
            keys.push_back('\r');
            break;
        case 'b':
            keys.push_back('\b');
            break;
        case 'e':
            keys.push_back('\x1B');
            break;
        case '\\':
            keys.push_back('\\');
            break;
        case 'x': {
            const int hi = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
            const int lo = i + 3 < text.size() ? hexDigit(text[i + 3]) : -1;
            if (hi < 0 || lo < 0) {
                message = "--keys: \\x needs two hexadecimal digits";
                return std::nullopt;
            }
            // For "\x1B", hi is 1 and lo is 11, which gives 27. The two digits are skipped here
            // and the 'x' after the switch.
            keys.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
            break;
        }
        default:
            message = "--keys: unknown escape '\\" + std::string(e ? 1 : 0, e) +
                      "' (known: \\r \\b \\e \\\\ \\xHH)";
            return std::nullopt;
        }
        ++i;
        runStart = i + 1;
    }
    if (!flushRun(text.size()))
        return std::nullopt;
    return keys;
}

} // namespace kv4
