#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kv4 {

// The keys of a keyboard that mean a control code whatever they would write.
enum class ConsoleKey : std::uint8_t { Enter, Backspace, Escape, Tab, Other };

// The code a key typed into the console gives the running program, or none: Enter 13,
// Backspace 8, Escape 27, Tab 9; Control with a letter key ('A' to 'Z' in `controlLetter`, 0 for
// none) its control code; else the one character the key writes (UTF-32), when Windows-1252 has
// it and it is not a control character.
std::optional<std::uint8_t> ConsoleKeyCode(ConsoleKey key, char32_t controlLetter,
                                           std::u32string_view text);

} // namespace kv4
