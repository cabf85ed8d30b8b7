#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kv4 {

// The outcome of a file operation: `message` is the text to show when it failed.
struct FileStatus {
    bool ok = true;
    std::string message;

    static FileStatus Success() { return {}; }
    static FileStatus Failure(std::string text) { return {false, std::move(text)}; }
    explicit operator bool() const { return ok; }
};

// The platform's input/output error text for an errno value: "File not found",
// "File access denied", "Disk full", "Too many open files", else "I/O error %d".
std::string IoErrorText(int errorNumber);

// "Cannot open file %s" and "Cannot create file %s" with the path in place of %s.
std::string CannotOpenFileMessage(std::string_view path);
std::string CannotCreateFileMessage(std::string_view path);

// Reads at most `limit` bytes of a file into `bytes`; `truncated` tells whether more followed.
// On failure the message is IoErrorText of the error and `bytes` is left empty.
FileStatus ReadFileBytes(const std::string& path, std::size_t limit, std::string& bytes,
                         bool& truncated);

// Replaces the file at `path` with `bytes` so that it is never seen half written: the bytes go
// to a temporary file in the same folder, which is flushed to disk and then renamed over the
// old file. An existing file keeps its permissions (a file the user may not write is refused);
// a symbolic link keeps pointing at its target, which gets the new contents. On any failure the
// temporary file is removed, the old file stays whole, and the message is IoErrorText.
FileStatus WriteFileAtomically(const std::string& path, std::string_view bytes);

} // namespace kv4
