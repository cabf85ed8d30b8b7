#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/FileIo.h"

namespace kv4 {

// What a recovery file keeps of a source that was never saved.
struct RecoveredSource {
    std::string fileName; // the file the text belongs to (file-system bytes); empty for a new one
    std::string text;     // the editor text
    std::int64_t savedAt = 0; // when it was written, seconds since 1970 (UTC)
    // Read from a file: how many bytes of its text, at the end, were beyond the reader's bound
    // and left out of `text`.
    std::uint64_t textLeftOut = 0;

    bool operator==(const RecoveredSource&) const = default;
};

// A recovery file's bytes: a first line that names the format, then each field with its length,
// so that any name and any text come back byte for byte.
std::string RecoveryBytes(const RecoveredSource& source);
// Nothing when the bytes are not a whole recovery file.
std::optional<RecoveredSource> ParseRecovery(std::string_view bytes);
// The same from the first bytes of a file of `fileSize` bytes: a text longer than `textLimit`
// comes back cut at that many bytes or a little less (never inside a character or a line end),
// the rest counted in `textLeftOut`; nothing when the start or the size do not make a whole
// recovery file, or when a text within the limit is not all in `start`.
std::optional<RecoveredSource> ParseRecoveryStart(std::string_view start, std::uint64_t fileSize,
                                                  std::size_t textLimit);

// The most a recovery file gives back of a text: far beyond anything typed into the editor, and
// small enough for the editor to show at once.
inline constexpr std::size_t kRecoveredTextLimit = 1u << 20;

// One document's recovery file in the state folder, and the lock that tells every other program
// that a running program owns it. The lock is a file beside it, locked with flock() for as long
// as this object lives: the system lets go of it when the program ends in any way, so a program
// that was killed leaves a recovery file that the next start may take. Both are named after the
// process that holds them; when the lock file has been removed, that process, while it runs,
// still owns the recovery file.
class RecoverySlot {
public:
    // A new slot of this program in `folder`, locked; nothing when the folder cannot hold one.
    static std::unique_ptr<RecoverySlot> Create(const std::string& folder);
    // The slots in `folder` that hold a recovery file no running program owns, each locked for
    // this program now, oldest first. Lock files left without a recovery file are removed.
    static std::vector<std::unique_ptr<RecoverySlot>> TakeOrphans(const std::string& folder);

    // Lets go of the lock. The recovery file stays: a text nobody saved or discarded is kept.
    ~RecoverySlot();
    RecoverySlot(const RecoverySlot&) = delete;
    RecoverySlot& operator=(const RecoverySlot&) = delete;

    // Replaces the recovery file atomically.
    FileStatus write(const RecoveredSource& source);
    // Nothing when there is no recovery file or it is not whole. Reads at most the text's
    // first kRecoveredTextLimit bytes, whatever the file's size.
    std::optional<RecoveredSource> read() const;
    // Removes the recovery file; the slot stays this program's.
    void discard();
    bool holdsFile() const;
    // A slot taken from another program is this program's to keep: both files get a new name
    // of this program's (they keep theirs when that fails).
    void adopt();

    const std::string& filePath() const { return m_file; }

private:
    RecoverySlot(std::string file, std::string lock, int fd);

    std::string m_file;
    std::string m_lock;
    int m_fd;
};

} // namespace kv4
