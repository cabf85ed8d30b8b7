#include "files/Recovery.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv4 {

namespace {

constexpr std::string_view kHeader = "KV4 recuperacion 1\n";
constexpr std::string_view kFileSuffix = ".recovery";
constexpr std::string_view kLockSuffix = ".lock";

void AppendField(std::string& out, std::string_view name, std::string_view value) {
    out += name;
    out += '=';
    out += std::to_string(value.size());
    out += '\n';
    out += value;
    out += '\n';
}

// Reads "name=N\n" followed by N bytes and a line end.
bool ReadField(std::string_view& in, std::string_view name, std::string& value) {
    if (in.substr(0, name.size()) != name || in.size() <= name.size() || in[name.size()] != '=')
        return false;
    in.remove_prefix(name.size() + 1);
    std::size_t length = 0;
    const auto [end, error] = std::from_chars(in.data(), in.data() + in.size(), length);
    if (error != std::errc() || end == in.data() || end == in.data() + in.size() || *end != '\n')
        return false;
    in.remove_prefix(static_cast<std::size_t>(end - in.data()) + 1);
    if (in.size() < length + 1 || in[length] != '\n')
        return false;
    value.assign(in.substr(0, length));
    in.remove_prefix(length + 1);
    return true;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() > end.size() && text.substr(text.size() - end.size()) == end;
}

bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Opens and locks `path` without waiting; -1 when another program (or another slot of this one)
// holds it, or when the file was replaced between the open and the lock.
int LockAt(const std::string& path, bool mustBeNew) {
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | (mustBeNew ? O_EXCL : 0), 0600);
    if (fd < 0)
        return -1;
    struct stat held {};
    struct stat named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &held) != 0 ||
        ::stat(path.c_str(), &named) != 0 || held.st_ino != named.st_ino ||
        held.st_dev != named.st_dev) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The recovery files of this program's slots.
std::mutex gHeldMutex;
std::set<std::string> gHeld;

void NoteHeld(const std::string& path, bool held) {
    const std::lock_guard<std::mutex> guard(gHeldMutex);
    if (held)
        gHeld.insert(path);
    else
        gHeld.erase(path);
}

bool HeldHere(const std::string& path) {
    const std::lock_guard<std::mutex> guard(gHeldMutex);
    return gHeld.count(path) != 0;
}

// The process id in a slot's name ("fuente-PID-..."), 0 when it names none.
long SlotOwner(std::string_view base) {
    constexpr std::string_view prefix = "fuente-";
    if (base.substr(0, prefix.size()) != prefix)
        return 0;
    base.remove_prefix(prefix.size());
    long pid = 0;
    const auto [end, error] = std::from_chars(base.data(), base.data() + base.size(), pid);
    return error == std::errc() && end != base.data() && pid > 0 ? pid : 0;
}

// When process `pid` started, in seconds since 1970; nothing when it is not running.
std::optional<std::int64_t> ProcessStart(long pid) {
    std::string stat;
    bool truncated = false;
    if (!ReadFileBytes("/proc/" + std::to_string(pid) + "/stat", 4096, stat, truncated))
        return std::nullopt;
    // The command name in parentheses may hold blanks: the fields are counted after it, the
    // start time being the 20th (in clock ticks since the system booted).
    std::size_t at = stat.rfind(')');
    if (at == std::string::npos)
        return std::nullopt;
    for (int field = 0; field < 20 && at != std::string::npos; ++field)
        at = stat.find(' ', at + 1);
    std::string boot;
    if (at == std::string::npos || !ReadFileBytes("/proc/stat", 1 << 20, boot, truncated))
        return std::nullopt;
    unsigned long long ticks = 0;
    std::from_chars(stat.data() + at + 1, stat.data() + stat.size(), ticks);
    const std::size_t btime = boot.find("\nbtime ");
    long long booted = 0;
    if (btime == std::string::npos)
        return std::nullopt;
    std::from_chars(boot.data() + btime + 7, boot.data() + boot.size(), booted);
    const long perSecond = ::sysconf(_SC_CLK_TCK);
    return booted + static_cast<std::int64_t>(ticks / static_cast<unsigned long long>(
                                                           perSecond > 0 ? perSecond : 100));
}

// Whether the program named in a slot's name may still own its recovery file although the lock
// file is gone: it runs, and it started before the file got its name (a later process with the
// same id cannot have written it). A second of slack for the clock's rounding keeps the file
// rather than take it.
bool OwnerMayLive(std::string_view base, const std::string& path, const struct stat& file) {
    const long pid = SlotOwner(base);
    if (pid == 0)
        return false;
    // This program knows its own slots (in another process namespace the same id may have
    // been another program's).
    if (pid == static_cast<long>(::getpid()))
        return HeldHere(path);
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        return false;
    const std::optional<std::int64_t> started = ProcessStart(pid);
    return !started || *started <= static_cast<std::int64_t>(file.st_ctim.tv_sec) + 1;
}

std::string NewSlotName() {
    static std::atomic<unsigned> counter{0};
    static std::mt19937 random{std::random_device{}()};
    return "fuente-" + std::to_string(::getpid()) + '-' + std::to_string(++counter) + '-' +
           std::to_string(random() % 1000000u);
}

} // namespace

std::string RecoveryBytes(const RecoveredSource& source) {
    std::string out(kHeader);
    AppendField(out, "saved", std::to_string(source.savedAt));
    AppendField(out, "file", source.fileName);
    AppendField(out, "text", source.text);
    return out;
}

std::optional<RecoveredSource> ParseRecovery(std::string_view bytes) {
    return ParseRecoveryStart(bytes, bytes.size(), SIZE_MAX);
}

namespace {

// The length of the longest start of `text` of at most `limit` bytes that ends neither inside a
// UTF-8 character nor between a CR and its LF.
std::size_t CutLength(std::string_view text, std::size_t limit) {
    std::size_t n = std::min(limit, text.size());
    if (n == text.size())
        return n;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    if (n > 0 && text[n - 1] == '\r' && text[n] == '\n')
        --n;
    return n;
}

} // namespace

std::optional<RecoveredSource> ParseRecoveryStart(std::string_view start, std::uint64_t fileSize,
                                                  std::size_t textLimit) {
    std::string_view in = start;
    if (in.substr(0, kHeader.size()) != kHeader)
        return std::nullopt;
    in.remove_prefix(kHeader.size());
    RecoveredSource source;
    std::string saved;
    if (!ReadField(in, "saved", saved) || !ReadField(in, "file", source.fileName))
        return std::nullopt;
    const auto [savedEnd, savedError] =
        std::from_chars(saved.data(), saved.data() + saved.size(), source.savedAt);
    if (savedError != std::errc() || savedEnd != saved.data() + saved.size())
        return std::nullopt;
    // "text=N\n", then N bytes and a line end, the file's last.
    constexpr std::string_view textName = "text=";
    if (in.substr(0, textName.size()) != textName)
        return std::nullopt;
    in.remove_prefix(textName.size());
    std::uint64_t length = 0;
    const auto [end, error] = std::from_chars(in.data(), in.data() + in.size(), length);
    if (error != std::errc() || end == in.data() || end == in.data() + in.size() || *end != '\n')
        return std::nullopt;
    in.remove_prefix(static_cast<std::size_t>(end - in.data()) + 1);
    const std::uint64_t before = static_cast<std::uint64_t>(in.data() - start.data());
    if (fileSize <= before || fileSize - before - 1 != length)
        return std::nullopt;
    if (length <= textLimit) {
        if (in.size() != length + 1 || in[length] != '\n')
            return std::nullopt;
        source.text.assign(in.substr(0, length));
        return source;
    }
    if (in.size() < textLimit)
        return std::nullopt;
    source.text.assign(in.substr(0, CutLength(in.substr(0, textLimit + 1), textLimit)));
    source.textLeftOut = length - source.text.size();
    return source;
}

RecoverySlot::RecoverySlot(std::string file, std::string lock, int fd)
    : m_file(std::move(file)), m_lock(std::move(lock)), m_fd(fd) {
    NoteHeld(m_file, true);
}

RecoverySlot::~RecoverySlot() {
    NoteHeld(m_file, false);
    // Unlinked while still locked: a program that opened it meanwhile finds another file at the
    // name, or none, and leaves it.
    if (!holdsFile())
        ::unlink(m_lock.c_str());
    ::close(m_fd);
}

std::unique_ptr<RecoverySlot> RecoverySlot::Create(const std::string& folder) {
    if (folder.empty())
        return nullptr;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string base = folder + '/' + NewSlotName();
        const std::string file = base + std::string(kFileSuffix);
        const std::string lock = base + std::string(kLockSuffix);
        if (Exists(file))
            continue;
        const int fd = LockAt(lock, true);
        if (fd >= 0)
            return std::unique_ptr<RecoverySlot>(new RecoverySlot(file, lock, fd));
        if (errno != EEXIST)
            return nullptr;
    }
    return nullptr;
}

std::vector<std::unique_ptr<RecoverySlot>> RecoverySlot::TakeOrphans(const std::string& folder) {
    std::vector<std::string> bases;
    if (DIR* dir = folder.empty() ? nullptr : ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            if (EndsWith(name, kFileSuffix))
                bases.emplace_back(name.substr(0, name.size() - kFileSuffix.size()));
            else if (EndsWith(name, kLockSuffix))
                bases.emplace_back(name.substr(0, name.size() - kLockSuffix.size()));
        }
        ::closedir(dir);
    }
    std::sort(bases.begin(), bases.end());
    bases.erase(std::unique(bases.begin(), bases.end()), bases.end());

    std::vector<std::pair<std::int64_t, std::unique_ptr<RecoverySlot>>> taken;
    for (const std::string& base : bases) {
        const std::string file = folder + '/' + base + std::string(kFileSuffix);
        const std::string lock = folder + '/' + base + std::string(kLockSuffix);
        struct stat info {};
        // A recovery file whose lock file was removed (by a cleaner, by hand) still belongs to
        // the program that made it as long as that program runs: it holds the lock on the
        // removed file.
        if (!Exists(lock) && ::stat(file.c_str(), &info) == 0 && OwnerMayLive(base, file, info))
            continue;
        const int fd = LockAt(lock, false);
        if (fd < 0)
            continue;
        auto slot = std::unique_ptr<RecoverySlot>(new RecoverySlot(file, lock, fd));
        if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue; // the slot's destructor removes the lock file left alone
        taken.emplace_back(static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 +
                               info.st_mtim.tv_nsec,
                           std::move(slot));
    }
    std::stable_sort(taken.begin(), taken.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::unique_ptr<RecoverySlot>> slots;
    for (auto& entry : taken)
        slots.push_back(std::move(entry.second));
    return slots;
}

void RecoverySlot::adopt() {
    const std::string folder = m_file.substr(0, m_file.rfind('/'));
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string base = folder + '/' + NewSlotName();
        const std::string file = base + std::string(kFileSuffix);
        const std::string lock = base + std::string(kLockSuffix);
        if (Exists(file))
            continue;
        // The new lock name first, a second name of the locked file, so that the recovery file
        // has a held lock beside it at every moment.
        if (::link(m_lock.c_str(), lock.c_str()) != 0) {
            if (errno == EEXIST)
                continue;
            return;
        }
        if (::rename(m_file.c_str(), file.c_str()) != 0) {
            ::unlink(lock.c_str());
            return;
        }
        ::unlink(m_lock.c_str());
        NoteHeld(m_file, false);
        NoteHeld(file, true);
        m_file = file;
        m_lock = lock;
        return;
    }
}

FileStatus RecoverySlot::write(const RecoveredSource& source) {
    return WriteFileAtomically(m_file, RecoveryBytes(source));
}

std::optional<RecoveredSource> RecoverySlot::read() const {
    // The fields before the text are short: a number and a file name.
    constexpr std::size_t kBeforeText = 64u << 10;
    FileStatus status;
    std::uint64_t size = 0;
    const int fd = OpenRegularFile(m_file, UINT64_MAX, size, status);
    if (fd < 0)
        return std::nullopt;
    std::string start(static_cast<std::size_t>(
                          std::min<std::uint64_t>(size, kBeforeText + kRecoveredTextLimit + 1)),
                      '\0');
    std::size_t done = 0;
    while (done < start.size()) {
        const ssize_t n = ::pread(fd, start.data() + done, start.size() - done,
                                  static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    start.resize(done);
    return ParseRecoveryStart(start, size, kRecoveredTextLimit);
}

void RecoverySlot::discard() {
    ::unlink(m_file.c_str());
}

bool RecoverySlot::holdsFile() const {
    return Exists(m_file);
}

} // namespace kv4
