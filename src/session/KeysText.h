#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kv4 {

// The keys of --keys and of a tests file as console codes: UTF-8 characters become their
// Windows-1252 codes; "\r" is 13, "\b" 8, "\e" 27, "\\" a backslash and "\xHH" the code HH.
// nullopt, with `message` set, for an unknown escape or a character that has no Windows-1252
// code.
std::optional<std::string> ParseKeys(std::string_view text, std::string& message);

} // namespace kv4
