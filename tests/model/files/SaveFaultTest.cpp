// A full disk or a quota often shows up only when the temporary file is flushed or closed. This
// program is linked with fsync and close wrapped, so a test can make exactly that call fail.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/FileIo.h"
#include "support/TempFolder.h"

extern "C" int __real_fsync(int fd);
extern "C" int __real_close(int fd);

namespace {

// The error the next call of each kind returns, 0 for none.
int g_fsyncError = 0;
int g_closeError = 0;

} // namespace

extern "C" int __wrap_fsync(int fd) {
    if (g_fsyncError == 0)
        return __real_fsync(fd);
    errno = g_fsyncError;
    g_fsyncError = 0;
    return -1;
}

// Closes the descriptor, as a failing close on Linux does, and then reports the error.
extern "C" int __wrap_close(int fd) {
    const int rc = __real_close(fd);
    if (g_closeError == 0)
        return rc;
    errno = g_closeError;
    g_closeError = 0;
    return -1;
}

namespace kv4 {
namespace {

using test::TempFolder;

TEST(SaveFaultTest, AFailingFlushOrCloseKeepsTheOldFile) {
    struct Case {
        const char* call;
        int* error;
        int code;
    } cases[] = {
        {"fsync", &g_fsyncError, ENOSPC},
        {"fsync", &g_fsyncError, EIO},
        {"close", &g_closeError, EDQUOT},
        {"close", &g_closeError, EIO},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        const std::string path = dir.file("prog.kv4");
        writeBytes(path, "old");
        *c.error = c.code;
        const FileStatus st = WriteFileAtomically(path, "new contents");
        *c.error = 0;
        EXPECT_FALSE(st) << c.call << " failed, yet the save reported success";
        EXPECT_EQ(st.message, IoErrorText(c.code)) << c.call;
        EXPECT_EQ(readBytes(path), "old") << c.call;
        EXPECT_EQ(dir.entries(), 1u) << c.call << ": the temporary file was left behind";
    }
}

// A device or a FIFO is written in place: its flush and the close that ends the write are the
// last places a failure can show, and neither may pass for a success; only the flush a pipe or
// a terminal cannot do is no failure.
TEST(SaveFaultTest, AFailingFlushOrCloseInPlaceIsReported) {
    struct Case {
        const char* call;
        int* error;
        int code;
        bool reported;
    } cases[] = {
        {"close", &g_closeError, EIO, true},
        {"close", &g_closeError, ENOSPC, true},
        {"fsync", &g_fsyncError, EIO, true},
        {"fsync", &g_fsyncError, EINVAL, false},
    };
    TempFolder dir;
    const std::string fifo = dir.file("out.lst");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    for (const Case& c : cases) {
        for (const std::string& target : {std::string("/dev/null"), fifo}) {
            for (bool several : {false, true}) {
                const std::string what = std::string(c.call) + " " + std::to_string(c.code) +
                                         " on " + target;
                *c.error = c.code;
                const FileStatus st = several ? WriteFilesAtomically({{target, "listing"}}).status
                                              : WriteFileAtomically(target, "listing");
                EXPECT_EQ(*c.error, 0) << what << ": the call was never made";
                *c.error = 0;
                EXPECT_EQ(bool(st), !c.reported) << what;
                if (c.reported) {
                    EXPECT_EQ(st.message, IoErrorText(c.code)) << what;
                }
            }
        }
    }
    __real_close(reader);
    EXPECT_EQ(dir.entries(), 1u);
}

} // namespace
} // namespace kv4
