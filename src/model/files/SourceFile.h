#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "files/FileIo.h"

namespace kv4 {

// Source text travels in two forms:
// - the editor's text: UTF-8, lines separated by CR LF, so that no character a file holds is
//   lost, whatever its encoding (ReadSourceFile, WriteSourceFile, the editor);
// - the model's text: Windows-1252 bytes, one byte per character, as the assembler counts
//   columns (ModelText gives this view of an editor text).

// The editor holds at most this many bytes of a file.
inline constexpr std::size_t kSourceTextLimit = 32758;
inline constexpr const char* kTextGreaterThan32K = "Text greater than 32K";

// CR LF, a lone CR and a lone LF each become CR LF.
std::string NormaliseLineEnds(std::string_view text);

// A file's bytes as editor text: a NUL ends the text; valid UTF-8 (a leading byte-order mark
// dropped) is read as UTF-8, anything else as Windows-1252; line ends normalised.
std::string DecodeSourceBytes(std::string_view bytes);

// An editor text as file bytes: CR LF line ends, nothing added after the last line;
// Windows-1252 when every character has a byte there and those bytes do not read as other
// UTF-8 text, else UTF-8 (behind a byte-order mark when the text itself starts with U+FEFF).
std::string EncodeSourceText(std::string_view editorText);

// The editor's lines, without their line ends. A line break ends a line, so a break at the very
// end starts no further line, and an empty text has no lines.
std::vector<std::string> SourceLines(std::string_view text);

// The Windows-1252 view of an editor text; a character with no byte there becomes '?'.
std::string ModelText(std::string_view editorText);

struct SourceRead {
    FileStatus status; // "Cannot open file %s" or "Text greater than 32K" when it failed
    std::string text;  // the editor text when it succeeded
};

// Reads a source file as "A&brir" with "&Fuente" does; a file over 32758 bytes is refused.
SourceRead ReadSourceFile(const std::string& path);

// Saves an editor text atomically; on failure the message is "Cannot create file %s" and an
// existing file stays whole.
FileStatus WriteSourceFile(const std::string& path, std::string_view editorText);

} // namespace kv4
