#include "files/Recovery.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <dirent.h>
#include <fcntl.h>
#include <random>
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
    if (bytes.substr(0, kHeader.size()) != kHeader)
        return std::nullopt;
    bytes.remove_prefix(kHeader.size());
    RecoveredSource source;
    std::string saved;
    if (!ReadField(bytes, "saved", saved) || !ReadField(bytes, "file", source.fileName) ||
        !ReadField(bytes, "text", source.text) || !bytes.empty())
        return std::nullopt;
    const auto [end, error] =
        std::from_chars(saved.data(), saved.data() + saved.size(), source.savedAt);
    if (error != std::errc() || end != saved.data() + saved.size())
        return std::nullopt;
    return source;
}

RecoverySlot::RecoverySlot(std::string file, std::string lock, int fd)
    : m_file(std::move(file)), m_lock(std::move(lock)), m_fd(fd) {}

RecoverySlot::~RecoverySlot() {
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
        const int fd = LockAt(lock, false);
        if (fd < 0)
            continue;
        auto slot = std::unique_ptr<RecoverySlot>(new RecoverySlot(file, lock, fd));
        struct stat info {};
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

FileStatus RecoverySlot::write(const RecoveredSource& source) {
    return WriteFileAtomically(m_file, RecoveryBytes(source));
}

std::optional<RecoveredSource> RecoverySlot::read() const {
    std::string bytes;
    bool truncated = false;
    // A recovery file holds at most one editor text and its file name.
    constexpr std::size_t kLimit = 64u << 20;
    if (!ReadFileBytes(m_file, kLimit, bytes, truncated) || truncated)
        return std::nullopt;
    return ParseRecovery(bytes);
}

void RecoverySlot::discard() {
    ::unlink(m_file.c_str());
}

bool RecoverySlot::holdsFile() const {
    return Exists(m_file);
}

} // namespace kv4
