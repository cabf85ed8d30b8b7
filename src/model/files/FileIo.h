#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv4 {

// The outcome of a file operation: `message` is the text to show when it failed, in UTF-8 (it
// may name a path, whose bytes are the file system's).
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

// Refusals of files that are not what they seem (UTF-8, the path as given in place of %s):
// "%s no es un archivo común" for a FIFO, a device or a socket given as input,
// "%s es demasiado grande" for an input over the reader's bound,
// "%s: el enlace simbólico no lleva a ningún archivo" and "%s: el enlace simbólico forma un
// ciclo" for a link as the target of a save, "%s: nadie lee de esa tubería" for a FIFO without
// a reader as the target of a save.
std::string NotARegularFileMessage(std::string_view path);
std::string FileTooLargeMessage(std::string_view path);
std::string DanglingLinkMessage(std::string_view path);
std::string LinkLoopMessage(std::string_view path);
std::string NoReaderMessage(std::string_view path);

// Opens a file for reading only when it is a regular file (after following symbolic links) of
// at most `maxSize` bytes; a FIFO or a device is refused at once, without waiting for a writer.
// Returns the descriptor (the caller closes it), or -1 with `status` holding the message:
// IoErrorText of the error, NotARegularFileMessage or FileTooLargeMessage. `size` gets the
// file's size.
int OpenRegularFile(const std::string& path, std::uint64_t maxSize, std::uint64_t& size,
                    FileStatus& status);

// Reads at most `limit` bytes of a regular file into `bytes`; `truncated` tells whether more
// followed. On failure the message is as OpenRegularFile's (any size accepted) or IoErrorText of
// a read error, and `bytes` is left empty.
FileStatus ReadFileBytes(const std::string& path, std::size_t limit, std::string& bytes,
                         bool& truncated);

// Replaces the file at `path` with `bytes` so that it is never seen half written: the bytes go
// to an unnamed temporary file in the same folder (a named one where the file system has no
// unnamed files), which is flushed to disk and then renamed over the old file; a write, flush or
// close that fails leaves the old file whole. An existing file keeps its permissions (a file the
// user may not write is refused); a symbolic link keeps pointing at its target, which gets the
// new contents. A target that is not a regular file (a device, a FIFO, a terminal) is written in
// place, never replaced; a dangling link, a link loop and a FIFO nobody reads are refused.
// Temporary files that a killed save of this program left in the folder are removed. On any
// failure the message is IoErrorText or one of the refusals above.
FileStatus WriteFileAtomically(const std::string& path, std::string_view bytes);

// Saves several files as one: every file is prepared (its new bytes written and flushed beside
// it, a device or FIFO opened) before any is replaced, so a file that cannot be written leaves
// every file as it was. `failed` is the index of the file the message is about.
struct FileWrite {
    std::string path;
    std::string_view bytes;
};
struct FilesWritten {
    FileStatus status;
    std::size_t failed = 0;
};
FilesWritten WriteFilesAtomically(const std::vector<FileWrite>& files);

struct PreparedSave;

// WriteFilesAtomically for files whose bytes come one after another (a report per student),
// none kept in memory: add() prepares a file at once (its bytes written and flushed beside it),
// commit() replaces them all. The prepared files stay unnamed until the commit where the file
// system and the descriptors allow it, so a save killed before it leaves nothing behind, and
// one killed during it at most one temporary file, which the next save into that folder
// removes. A writer destroyed without commit() leaves every file as it was. After the first
// failure add() does nothing and returns it; commit() then reports it with its index.
class FilesWriter {
public:
    FilesWriter();
    ~FilesWriter();
    FilesWriter(const FilesWriter&) = delete;
    FilesWriter& operator=(const FilesWriter&) = delete;

    FileStatus add(const std::string& path, std::string_view bytes);
    FilesWritten commit();

private:
    std::vector<PreparedSave> m_prepared;
    FileStatus m_status;
};

// WriteFileAtomically for bytes written in pieces as they are made: the target is replaced
// only by commit(), and a writer destroyed before leaves it as it was and nothing beside it. A
// device or FIFO gets the pieces as they come. The first failure sticks: write() and commit()
// return it.
class FileWriter {
public:
    explicit FileWriter(const std::string& path);
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    const FileStatus& status() const { return m_status; }
    FileStatus write(std::string_view bytes);
    FileStatus commit();

private:
    std::unique_ptr<PreparedSave> m_save;
    FileStatus m_status;
};

// Removes the temporary files that saves of processes no longer running left in `folder`.
void RemoveStaleTemporaryFiles(const std::string& folder);

} // namespace kv4
