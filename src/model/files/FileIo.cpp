#include "files/FileIo.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv4 {

namespace {

// Closes a descriptor on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(Descriptor&& other) noexcept : m_fd(other.take()) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            if (m_fd >= 0)
                ::close(m_fd);
            m_fd = other.take();
        }
        return *this;
    }
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    // Hands the descriptor over to the caller.
    int take() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    // Closes now, so that a failing close can still be reported.
    int release() {
        const int rc = ::close(m_fd);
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
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

constexpr std::string_view kTemporaryPrefix = ".kv4-";
constexpr std::string_view kTemporarySuffix = ".tmp";

// A name no other writer picks: process id, a counter and the clock. The process id comes first
// so that a later save can tell the files of a process that is gone.
std::string temporaryName(const std::string& folder, int attempt) {
    static std::atomic<unsigned> counter{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "/.kv4-%ld-%u-%llx-%d.tmp", static_cast<long>(::getpid()),
                  counter++, static_cast<unsigned long long>(now), attempt);
    return folder + suffix;
}

// The process id in a temporary file name of ours, or 0 for any other name.
long temporaryOwner(std::string_view name) {
    if (name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix ||
        name.size() < kTemporaryPrefix.size() + kTemporarySuffix.size() ||
        name.substr(name.size() - kTemporarySuffix.size()) != kTemporarySuffix)
        return 0;
    name.remove_prefix(kTemporaryPrefix.size());
    long pid = 0;
    std::size_t i = 0;
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9' && pid < 100000000; ++i)
        pid = pid * 10 + (name[i] - '0');
    return i > 0 && i < name.size() && name[i] == '-' ? pid : 0;
}

bool writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Where a save puts its bytes.
struct SaveTarget {
    enum Kind { Replace, InPlace, Refused } kind = Replace;
    std::string path;       // the file replaced (a link's final target) or written in place
    FileStatus refusal;     // when Refused
    bool exists = false;    // Replace: an old file is there
    struct stat old {};     // Replace: the old file's owner and mode
};

SaveTarget saveTarget(const std::string& path) {
    SaveTarget t;
    t.path = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT)
            return t; // a new file
        t.kind = SaveTarget::Refused;
        t.refusal = FileStatus::Failure(IoErrorText(errno));
        return t;
    }
    if (S_ISLNK(st.st_mode)) {
        if (::stat(path.c_str(), &st) != 0) {
            const int error = errno;
            t.kind = SaveTarget::Refused;
            t.refusal = FileStatus::Failure(error == ENOENT  ? DanglingLinkMessage(path)
                                            : error == ELOOP ? LinkLoopMessage(path)
                                                             : IoErrorText(error));
            return t;
        }
        if (S_ISREG(st.st_mode)) {
            char* resolved = ::realpath(path.c_str(), nullptr);
            if (!resolved) {
                t.kind = SaveTarget::Refused;
                t.refusal = FileStatus::Failure(IoErrorText(errno));
                return t;
            }
            t.path = resolved;
            std::free(resolved);
        }
    }
    if (S_ISDIR(st.st_mode)) {
        t.kind = SaveTarget::Refused;
        t.refusal = FileStatus::Failure(IoErrorText(EISDIR));
        return t;
    }
    if (!S_ISREG(st.st_mode)) {
        t.kind = SaveTarget::InPlace;
        return t;
    }
    t.exists = true;
    t.old = st;
    return t;
}

// A device, a FIFO or a terminal takes the bytes where it is; it cannot be replaced, and a file
// renamed over it would hide it.
int openInPlace(const std::string& path, FileStatus& status) {
    // Without O_NONBLOCK, opening a FIFO nobody reads would wait for a reader forever.
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        status = FileStatus::Failure(errno == ENXIO ? NoReaderMessage(path) : IoErrorText(errno));
        return -1;
    }
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        status = FileStatus::Failure(IoErrorText(errno));
        return -1;
    }
    return fd.take();
}

FileStatus writeInPlace(Descriptor& fd, std::string_view bytes) {
    if (!writeAll(fd.get(), bytes))
        return FileStatus::Failure(IoErrorText(errno));
    // Pipes and terminals cannot be flushed to a disk; a device that can must succeed.
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        return FileStatus::Failure(IoErrorText(errno));
    if (fd.release() != 0)
        return FileStatus::Failure(IoErrorText(errno));
    return FileStatus::Success();
}

// Opens the temporary file for a save into `folder`: unnamed where the file system allows it,
// so a save killed half-way leaves nothing behind. `temp` gets the name of a named one.
int openTemporary(const std::string& folder, std::string& temp, int& error) {
    temp.clear();
    int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0)
        return fd;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        error = errno;
        return -1;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = temporaryName(folder, attempt);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST) {
            error = errno;
            temp.clear();
            return -1;
        }
    }
    error = EEXIST;
    temp.clear();
    return -1;
}

// Gives an unnamed temporary file a name, so it can be renamed over the target.
bool nameTemporary(int fd, const std::string& folder, std::string& temp) {
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = temporaryName(folder, attempt);
        if (::linkat(AT_FDCWD, self, AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST) {
            temp.clear();
            return false;
        }
    }
    temp.clear();
    errno = EEXIST;
    return false;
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

std::string NotARegularFileMessage(std::string_view path) {
    return std::string(path) + " no es un archivo com\xC3\xBAn";
}

std::string FileTooLargeMessage(std::string_view path) {
    return std::string(path) + " es demasiado grande";
}

std::string DanglingLinkMessage(std::string_view path) {
    return std::string(path) + ": el enlace simb\xC3\xB3lico no lleva a ning\xC3\xBAn archivo";
}

std::string LinkLoopMessage(std::string_view path) {
    return std::string(path) + ": el enlace simb\xC3\xB3lico forma un ciclo";
}

std::string NoReaderMessage(std::string_view path) {
    return std::string(path) + ": nadie lee de esa tuber\xC3\xAD" "a";
}

int OpenRegularFile(const std::string& path, std::uint64_t maxSize, std::uint64_t& size,
                    FileStatus& status) {
    size = 0;
    // O_NONBLOCK: a FIFO is refused below instead of waiting for a writer.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        status = FileStatus::Failure(IoErrorText(errno));
        return -1;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        status = FileStatus::Failure(IoErrorText(errno));
        return -1;
    }
    if (S_ISDIR(st.st_mode)) {
        status = FileStatus::Failure(IoErrorText(EISDIR));
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        status = FileStatus::Failure(NotARegularFileMessage(path));
        return -1;
    }
    if (static_cast<std::uint64_t>(st.st_size) > maxSize) {
        status = FileStatus::Failure(FileTooLargeMessage(path));
        return -1;
    }
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        status = FileStatus::Failure(IoErrorText(errno));
        return -1;
    }
    size = static_cast<std::uint64_t>(st.st_size);
    status = FileStatus::Success();
    return fd.take();
}

FileStatus ReadFileBytes(const std::string& path, std::size_t limit, std::string& bytes,
                         bool& truncated) {
    bytes.clear();
    truncated = false;
    FileStatus status;
    std::uint64_t size = 0;
    Descriptor fd(OpenRegularFile(path, UINT64_MAX, size, status));
    if (fd.get() < 0)
        return status;

    std::string data;
    char buffer[65536];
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

void RemoveStaleTemporaryFiles(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const long self = static_cast<long>(::getpid());
    while (const dirent* entry = ::readdir(dir)) {
        const long owner = temporaryOwner(entry->d_name);
        // A process that still runs may be in the middle of its save.
        if (owner <= 0 || owner == self ||
            !(::kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH))
            continue;
        ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// One file of a save between its preparation, which can fail without touching the target, and
// its commit.
struct PreparedSave {
    SaveTarget target;
    std::string temp;         // Replace: a named temporary file that holds the new bytes
    Descriptor file{-1};      // Replace: the temporary file, open (unnamed if `temp` is empty)
    Descriptor inPlace{-1};   // InPlace: the device or FIFO, open
    std::string pending;      // InPlace: the bytes written at the commit, unless written at once
    bool direct = false;      // InPlace: bytes go to the device as they come
    bool counted = false;     // `file` is one of the unnamed files held open
    FileStatus failure;       // the first failure of an append
};

namespace {

// The unnamed temporary files held open until a commit: as many as the descriptors allow, with
// some left for everything else; beyond that a prepared file is named and closed (a killed save
// may then leave it, and the next save into its folder removes it).
std::atomic<long> g_heldOpen{0};

long descriptorsForHeldFiles() {
    static const long budget = [] {
        struct rlimit limit {};
        if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
            return 0L;
        if (limit.rlim_cur < limit.rlim_max) {
            limit.rlim_cur = limit.rlim_max;
            ::setrlimit(RLIMIT_NOFILE, &limit);
            ::getrlimit(RLIMIT_NOFILE, &limit);
        }
        const rlim_t usable = std::min<rlim_t>(limit.rlim_cur, 1 << 20);
        return usable > 512 ? static_cast<long>(usable) - 256 : 0L;
    }();
    return budget;
}

FileStatus begin(const std::string& path, PreparedSave& p, bool direct) {
    p.direct = direct;
    p.target = saveTarget(path);
    const SaveTarget& target = p.target;
    if (target.kind == SaveTarget::Refused)
        return target.refusal;
    if (target.kind == SaveTarget::InPlace) {
        FileStatus status;
        p.inPlace = Descriptor(openInPlace(target.path, status));
        return status;
    }
    // A file marked read-only stays as it is, as writing into it in place would.
    if (target.exists && ::access(target.path.c_str(), W_OK) != 0)
        return FileStatus::Failure(IoErrorText(errno));

    const std::string folder = parentFolder(target.path);
    RemoveStaleTemporaryFiles(folder);
    int error = 0;
    p.file = Descriptor(openTemporary(folder, p.temp, error));
    if (p.file.get() < 0)
        return FileStatus::Failure(IoErrorText(error));
    if (target.exists) {
        // Best effort: another owner can only be kept by a privileged writer.
        [[maybe_unused]] const int owned =
            ::fchown(p.file.get(), target.old.st_uid, target.old.st_gid);
        if (::fchmod(p.file.get(), target.old.st_mode & 07777) != 0)
            return FileStatus::Failure(IoErrorText(errno));
    }
    return FileStatus::Success();
}

FileStatus append(PreparedSave& p, std::string_view bytes) {
    if (!p.failure)
        return p.failure;
    if (p.target.kind == SaveTarget::InPlace && !p.direct)
        p.pending.append(bytes);
    else if (!writeAll(p.target.kind == SaveTarget::InPlace ? p.inPlace.get() : p.file.get(),
                       bytes))
        p.failure = FileStatus::Failure(IoErrorText(errno));
    return p.failure;
}

// Flushes the new bytes to disk. With `keepOpen` (and a descriptor to spare) an unnamed file
// stays open and unnamed until the commit; otherwise it is named and closed now.
FileStatus finish(PreparedSave& p, bool keepOpen) {
    if (!p.failure || p.target.kind != SaveTarget::Replace)
        return p.failure;
    auto fail = [&](int code) {
        if (p.file.get() >= 0)
            p.file.release();
        return FileStatus::Failure(IoErrorText(code));
    };
    if (::fsync(p.file.get()) != 0)
        return fail(errno);
    if (p.temp.empty() && keepOpen && g_heldOpen < descriptorsForHeldFiles()) {
        ++g_heldOpen;
        p.counted = true;
        return FileStatus::Success();
    }
    if (p.temp.empty() && !nameTemporary(p.file.get(), parentFolder(p.target.path), p.temp))
        return fail(errno);
    if (p.file.release() != 0)
        return fail(errno);
    return FileStatus::Success();
}

void syncFolder(const std::string& path) {
    // Makes the rename or link itself durable; the new file is complete either way.
    const int dir = ::open(parentFolder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void forget(PreparedSave& p) {
    if (p.counted)
        --g_heldOpen;
    p.counted = false;
}

FileStatus commit(PreparedSave& p) {
    if (p.target.kind == SaveTarget::InPlace)
        return writeInPlace(p.inPlace, p.pending);
    if (p.file.get() >= 0) {
        // Still unnamed: a new file gets its name in one step, so nothing else is ever seen;
        // an old one is replaced through a temporary name that lives only until the rename.
        char self[64];
        std::snprintf(self, sizeof self, "/proc/self/fd/%d", p.file.get());
        if (!p.target.exists &&
            ::linkat(AT_FDCWD, self, AT_FDCWD, p.target.path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            forget(p);
            if (p.file.release() != 0) {
                const int error = errno;
                ::unlink(p.target.path.c_str());
                return FileStatus::Failure(IoErrorText(error));
            }
            syncFolder(p.target.path);
            return FileStatus::Success();
        }
        if (!p.target.exists && errno != EEXIST)
            return FileStatus::Failure(IoErrorText(errno));
        if (!nameTemporary(p.file.get(), parentFolder(p.target.path), p.temp))
            return FileStatus::Failure(IoErrorText(errno));
        forget(p);
        if (p.file.release() != 0)
            return FileStatus::Failure(IoErrorText(errno));
    }
    if (::rename(p.temp.c_str(), p.target.path.c_str()) != 0)
        return FileStatus::Failure(IoErrorText(errno));
    p.temp.clear();
    syncFolder(p.target.path);
    return FileStatus::Success();
}

// Removes what a preparation left; the target is as it was.
void abandon(PreparedSave& p) {
    forget(p);
    if (p.file.get() >= 0)
        ::close(p.file.take()); // an unnamed file vanishes with its descriptor
    if (!p.temp.empty())
        ::unlink(p.temp.c_str());
    p.temp.clear();
}

} // namespace

FileStatus WriteFileAtomically(const std::string& path, std::string_view bytes) {
    PreparedSave p;
    FileStatus status = begin(path, p, false);
    if (status)
        status = append(p, bytes);
    if (status)
        status = finish(p, false);
    if (status)
        status = commit(p);
    abandon(p);
    return status;
}

FilesWriter::FilesWriter() = default;

FilesWriter::~FilesWriter() {
    for (PreparedSave& p : m_prepared)
        abandon(p);
}

FileStatus FilesWriter::add(const std::string& path, std::string_view bytes) {
    if (!m_status)
        return m_status;
    PreparedSave& p = m_prepared.emplace_back();
    m_status = begin(path, p, false);
    if (m_status)
        m_status = append(p, bytes);
    if (m_status)
        m_status = finish(p, true);
    if (!m_status)
        abandon(p);
    return m_status;
}

FilesWritten FilesWriter::commit() {
    FilesWritten result;
    result.status = m_status;
    result.failed = m_prepared.empty() ? 0 : m_prepared.size() - 1;
    for (std::size_t i = 0; i < m_prepared.size() && result.status; ++i) {
        result.status = kv4::commit(m_prepared[i]);
        result.failed = i;
    }
    for (PreparedSave& p : m_prepared)
        abandon(p);
    m_prepared.clear();
    m_status = FileStatus::Success();
    return result;
}

FilesWritten WriteFilesAtomically(const std::vector<FileWrite>& files) {
    FilesWriter writer;
    for (const FileWrite& f : files)
        if (!writer.add(f.path, f.bytes))
            break;
    return writer.commit();
}

FileWriter::FileWriter(const std::string& path) : m_save(std::make_unique<PreparedSave>()) {
    m_status = begin(path, *m_save, true);
}

FileWriter::~FileWriter() {
    abandon(*m_save);
}

FileStatus FileWriter::write(std::string_view bytes) {
    if (m_status)
        m_status = append(*m_save, bytes);
    return m_status;
}

FileStatus FileWriter::commit() {
    if (m_status)
        m_status = finish(*m_save, true);
    if (m_status)
        m_status = kv4::commit(*m_save);
    abandon(*m_save);
    return m_status;
}

} // namespace kv4
