// Saves and reads of things that are not regular files: devices, FIFOs, links that lead nowhere,
// huge images, and the temporary files a killed save leaves behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/FileIo.h"
#include "files/ObjectFile.h"
#include "files/SourceFile.h"
#include "support/TempFolder.h"

namespace kv4 {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Uses lstat, so a link to a device does not count as one, and a path that cannot be examined
// gives false.
bool isCharDevice(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

// A pid that belonged to a process that has ended.
pid_t endedProcess() {
    // The child leaves through _exit, which skips the exit handlers and buffered output copied
    // from the test process. Waiting for it matters: until it is reaped, its pid still counts as
    // an existing process.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(SaveTargetTest, ADeviceIsWrittenInPlaceNeverReplaced) {
    TempFolder dir;
    // A null device of our own where we may make one (as root), else the system's.
    std::string device = dir.file("null");
    // Making a device node needs privileges, so an ordinary user falls through to the system's
    // device. With a node of its own, a save that wrongly replaced the target would harm only the
    // temporary folder.
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        device = "/dev/null";
    ASSERT_TRUE(WriteFileAtomically(device, std::string(8184, 'x')));
    EXPECT_TRUE(isCharDevice(device)) << "the device was replaced by a file";

    // A full device reports the failure instead of a success.
    const FileStatus full = WriteFileAtomically("/dev/full", "abc");
    // Every write to /dev/full fails with ENOSPC, which gives this message without filling a disk.
    EXPECT_FALSE(full);
    EXPECT_EQ(full.message, "Disk full");
    EXPECT_TRUE(isCharDevice("/dev/full"));
}

TEST(SaveTargetTest, AFifoWithAReaderGetsTheBytes) {
    TempFolder dir;
    const std::string fifo = dir.file("out.lst");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = dir.file("stdout");
    fs::create_symlink(fifo, link);

    // The reading end must be open before the save, and O_NONBLOCK lets it open with no writer
    // there yet. It stays open across both saves, so the pipe keeps the 9 bytes of the first and
    // the 7 of the second for a single read.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(WriteFileAtomically(fifo, "listing\r\n"));
    ASSERT_TRUE(WriteFileAtomically(link, "again\r\n")) << "a link to a FIFO, as /dev/stdout is";
    char buffer[64] = {};
    const ssize_t n = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    // A failed read returns -1, which as a size would be huge, so it is turned into an empty
    // string that fails the comparison.
    EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0), "listing\r\nagain\r\n");
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
    EXPECT_TRUE(fs::is_symlink(link));
    // Just the FIFO and the link: writing in place leaves no temporary file.
    EXPECT_EQ(dir.entries(), 2u);
}

TEST(SaveTargetTest, RefusalsNeverReplaceTheTargetAndNeverWait) {
    TempFolder dir;
    const std::string fifo = dir.file("nobody.ob4");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string dangling = dir.file("dangling.kv4");
    fs::create_symlink(dir.file("gone.kv4"), dangling);
    // A link to itself can never be resolved, unlike the dangling one, which resolves to a name
    // that does not exist.
    const std::string loop = dir.file("loop.kv4");
    fs::create_symlink(loop, loop);

    struct Case {
        std::string path;
        std::string message;
    } cases[] = {
        {fifo, NoReaderMessage(fifo)},
        {dangling, DanglingLinkMessage(dangling)},
        {loop, LinkLoopMessage(loop)},
    };
    // A blocking open of the FIFO for writing would hang here, as it has no reader.
    for (const Case& c : cases) {
        const FileStatus st = WriteFileAtomically(c.path, "bytes");
        EXPECT_FALSE(st) << c.path;
        EXPECT_EQ(st.message, c.message);
    }
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
    EXPECT_TRUE(fs::is_symlink(dangling));
    // Writing through the dangling link would have created this file, so its absence shows that
    // the link was not followed.
    EXPECT_FALSE(fs::exists(dir.file("gone.kv4")));
    EXPECT_TRUE(fs::is_symlink(loop));
    EXPECT_EQ(dir.entries(), 3u);
    EXPECT_EQ(NoReaderMessage("a.ob4"), "a.ob4: nadie lee de esa tuber\xC3\xAD"
                                        "a");
}

TEST(TemporaryFilesTest, ASaveRemovesWhatKilledSavesLeft) {
    TempFolder dir;
    // The number after the prefix is the pid of the process that made the file, and it decides
    // whether the file may be removed.
    const std::string gone = ".kv4-" + std::to_string(endedProcess()) + "-3-1f2e-0.tmp";
    // The parent of the test process is still running, so a file with its pid has to stay.
    const std::string alive = ".kv4-" + std::to_string(::getppid()) + "-0-1f2e-0.tmp";
    const std::string other = ".kv4-notes.tmp";
    for (const std::string& name : {gone, alive, other})
        writeBytes(dir.file(name), "half a save");

    ASSERT_TRUE(WriteFileAtomically(dir.file("prog.kv4"), "new"));
    EXPECT_FALSE(fs::exists(dir.file(gone))) << "left by a process that is gone";
    EXPECT_TRUE(fs::exists(dir.file(alive))) << "a running process may still be saving";
    EXPECT_TRUE(fs::exists(dir.file(other))) << "not a name this program makes";
    // What remains is the saved file, the running process's file and the notes file.
    EXPECT_EQ(dir.entries(), 3u) << "the save itself leaves no temporary file";
}

TEST(RegularInputTest, FifosAndDevicesAreRefusedAtOnce) {
    TempFolder dir;
    const std::string fifo = dir.file("x.kv4");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string image = dir.file("x.ob4");
    // The image is a link to the FIFO, so the check has to judge what the link leads to and not
    // the link itself.
    fs::create_symlink(fifo, image);

    std::string bytes;
    bool truncated = false;
    // Opening a FIFO without a writer would block, and /dev/zero has no end, so both must be
    // refused by their kind before any reading.
    EXPECT_EQ(ReadFileBytes(fifo, 100, bytes, truncated).message, NotARegularFileMessage(fifo));
    EXPECT_EQ(ReadFileBytes("/dev/zero", 100, bytes, truncated).message,
              NotARegularFileMessage("/dev/zero"));
    // Reading source text reports only that the file cannot be opened, without the reason the
    // lower-level read gives.
    EXPECT_EQ(ReadSourceFile(fifo).status.message, CannotOpenFileMessage(fifo));

    TMachineState s;
    MemoryGrid grid;
    // A marker in memory: a refused image must leave the machine as it was.
    s.MP[5] = 77;
    EXPECT_EQ(ReadObjectFile(image, s, grid).message, NotARegularFileMessage(image));
    EXPECT_EQ(s.MP[5], 77);
    EXPECT_EQ(NotARegularFileMessage("x.kv4"), "x.kv4 no es un archivo com\xC3\xBAn");
}

TEST(RegularInputTest, AHugeImageIsRefusedBeforeReading) {
    TempFolder dir;
    const std::string path = dir.file("huge.ob4");
    // About 8 GB of a valid image size, sparse, so the test writes nothing.
    const off_t size = static_cast<off_t>(kObjectRecordBytes) * 1'000'000;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    // Extends the empty file with a hole. The size is a whole number of records, so only its total
    // can be the cause of the refusal.
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);

    TMachineState s;
    MemoryGrid grid;
    EXPECT_EQ(ReadObjectFile(path, s, grid).message, FileTooLargeMessage(path));

    // The largest image allowed still loads.
    ASSERT_EQ(
        ::truncate(path.c_str(), kMaxObjectFileBytes / kObjectRecordBytes * kObjectRecordBytes), 0);
    // The file was cut to the limit rounded down to whole records: with a limit of 100 and records
    // of 30 that would be 90. Its contents are still all zero bytes, which load as an image.
    EXPECT_TRUE(ReadObjectFile(path, s, grid));
}

} // namespace
} // namespace kv4
