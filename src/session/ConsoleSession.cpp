/*
 * Maps a key press to one byte by trying the named keys, then Control with a letter, then the
 * written text; the first that applies wins.
 */
#include "session/ConsoleSession.h"

#include "core/Charset.h"

namespace kv4 {

std::optional<std::uint8_t> ConsoleKeyCode(ConsoleKey key, char32_t controlLetter,
                                           std::u32string_view text) {
    switch (key) {
    case ConsoleKey::Enter:
        return 13;
    case ConsoleKey::Backspace:
        return 8;
    case ConsoleKey::Escape:
        return 27;
    case ConsoleKey::Tab:
        return 9;
    case ConsoleKey::Other:
        break;
    }
    // 'C' gives 67 - 65 + 1 = 3, whatever `text` holds.
    if (controlLetter >= U'A' && controlLetter <= U'Z')
        return static_cast<std::uint8_t>(controlLetter - U'A' + 1);
    // Empty text and several characters at once both give no code.
    if (text.size() != 1)
        return std::nullopt;
    const char32_t c = text[0];
    // Other control characters come from keys such as Delete, which give the program nothing.
    if (c < 32 || c == 127)
        return std::nullopt;
    const auto byte = CodePointToCp1252(c);
    if (!byte)
        return std::nullopt;
    return *byte;
}

} // namespace kv4
