#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kv4 {

// Windows-1252 is the model's character set: one byte, one character. Bytes that the code page
// leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same number, so
// every byte has a character and every round trip is exact.

char32_t Cp1252ToCodePoint(unsigned char byte);
std::optional<unsigned char> CodePointToCp1252(char32_t codePoint);

std::string Cp1252ToUtf8(std::string_view bytes);

// nullopt when some character has no Windows-1252 byte (or the text is not valid UTF-8).
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);

// Every character that has a Windows-1252 byte becomes that byte; any other character, and any
// byte of a malformed sequence, becomes `replacement`.
std::string Utf8ToCp1252Replacing(std::string_view utf8, char replacement);

bool IsValidUtf8(std::string_view bytes);

// `bytes` with every byte that does not belong to a valid UTF-8 character replaced by U+FFFD,
// for messages that echo a name or a text as given.
std::string ReplaceInvalidUtf8(std::string_view bytes);

} // namespace kv4
