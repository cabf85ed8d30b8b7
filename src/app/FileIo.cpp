/*
 * Reads and writes whole files through POSIX calls and turns errno values into the short texts a
 * user sees. Reading collects bytes up to a limit in a local buffer and hands them over only on
 * success. Writing builds the new contents under a temporary name beside the final target, then
 * moves them into place with a rename, so the order permissions, data, flush, close, rename
 * matters. Helpers signal failure through errno, which their callers read straight after the
 * failing call.
 */
#include "app/FileIo.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv4 {

namespace {

// Closes a descriptor on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    // Closes now, so that a failing close can still be reported.
    int release() {
        const int rc = ::close(m_fd);
        // The descriptor counts as gone whether or not close succeeded, so the destructor cannot
        // close a number that may since belong to another file.
        m_fd = -1;
        return rc;
    }

private:
    int m_fd;
};

std::string parentFolder(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    // For "/a.txt" the slash is at 0 and the substring would be empty, so root is returned
    // explicitly.
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// A name no other writer picks: process id, a counter and the clock.
std::string temporaryName(const std::string& folder, int attempt) {
    // Shared by all calls in the process and atomic, so two threads get different numbers even at
    // the same clock reading.
    static std::atomic<unsigned> counter{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "/.kv4-%ld-%u-%llx-%d.tmp", static_cast<long>(::getpid()),
                  counter++, static_cast<unsigned long long>(now), attempt);
    return folder + suffix;
}

// write may accept only part of the data, so the loop goes on from `done` until everything is out.
// On false, errno holds the reason.
bool writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write that takes nothing sets no errno; EIO gives the caller an error to report and
        // keeps the loop from spinning.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The file that the new contents replace: the final target when `path` is a symbolic link.
std::string replacedFile(const std::string& path) {
    struct stat st {};
    // lstat looks at the link itself, where stat would follow it. A path that does not exist yet
    // also returns unchanged, which lets new files be created.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return path; // a dangling link is replaced like a file
    std::string target = resolved;
    // realpath allocated this buffer because it was given a null one, so it is freed here once
    // copied.
    std::free(resolved);
    return target;
}

} // namespace

std::string IoErrorText(int errorNumber) {
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR:
        return "File not found";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return "File access denied";
    case ENOSPC:
    case EDQUOT:
        return "Disk full";
    case EMFILE:
    case ENFILE:
        return "Too many open files";
    default:
        return "I/O error " + std::to_string(errorNumber);
    }
}

std::string CannotOpenFileMessage(std::string_view path) {
    return "Cannot open file " + std::string(path);
}

std::string CannotCreateFileMessage(std::string_view path) {
    return "Cannot create file " + std::string(path);
}

FileStatus ReadFileBytes(const std::string& path, std::size_t limit, std::string& bytes,
                         bool& truncated) {
    bytes.clear();
    truncated = false;
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return FileStatus::Failure(IoErrorText(errno));

    std::string data;
    char buffer[65536];
    // Reading goes on at exactly `limit` bytes, because only one more read tells a file that ends
    // there from a longer one. With a limit of 10, a 10-byte file ends on a read of 0 and is not
    // truncated, while an 11-byte file leaves the loop with 11 and is cut to 10.
    while (data.size() <= limit) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return FileStatus::Failure(IoErrorText(errno));
        }
        if (n == 0)
            break;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    if (data.size() > limit) {
        data.resize(limit);
        truncated = true;
    }
    bytes = std::move(data);
    return FileStatus::Success();
}

FileStatus WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const std::string target = replacedFile(path);
    const std::string folder = parentFolder(target);

    struct stat old {};
    // Any stat failure counts as no existing file; the open of the temporary file then reports a
    // folder that is missing or closed to the user.
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return FileStatus::Failure(IoErrorText(EISDIR));
    // A file marked read-only stays as it is, as writing into it in place would.
    if (exists && ::access(target.c_str(), W_OK) != 0)
        return FileStatus::Failure(IoErrorText(errno));

    std::string temp;
    int fd = -1;
    // O_EXCL makes open fail rather than reuse a file of that name. Only that clash is retried,
    // with a new name; other errors end the call at once.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = temporaryName(folder, attempt);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return FileStatus::Failure(IoErrorText(errno));
    }
    if (fd < 0)
        return FileStatus::Failure(IoErrorText(EEXIST));
    Descriptor file(fd);

    // The error arrives as an argument, so errno is read before close and unlink can overwrite it.
    // The descriptor test covers the call made after release, when the file is already closed.
    auto fail = [&](int error) {
        if (file.get() >= 0)
            file.release();
        ::unlink(temp.c_str());
        return FileStatus::Failure(IoErrorText(error));
    };

    // Ownership is set before the mode, since changing the owner can clear the set-user-ID and
    // set-group-ID bits that fchmod then restores.
    if (exists) {
        // Best effort: another owner can only be kept by a privileged writer.
        [[maybe_unused]] const int owned = ::fchown(fd, old.st_uid, old.st_gid);
        if (::fchmod(fd, old.st_mode & 07777) != 0)
            return fail(errno);
    }
    if (!writeAll(fd, bytes))
        return fail(errno);
    if (::fsync(fd) != 0)
        return fail(errno);
    // Closed explicitly before the rename, because a late write error may surface only here and
    // the old file must still be in place then.
    if (file.release() != 0)
        return fail(errno);
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return fail(errno);

    // Makes the rename itself durable; the new file is complete either way.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // From here the rename has happened, so a folder that cannot be opened or flushed does not
    // turn the result into a failure.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return FileStatus::Success();
}

} // namespace kv4
