// A full disk or a quota often shows up only when the temporary file is flushed or closed. This
// program is linked with fsync and close wrapped, so a test can make exactly that call fail.
#include <gtest/gtest.h>

#include <cerrno>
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

} // namespace
} // namespace kv4
