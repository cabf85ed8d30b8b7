/*
 * Checks error texts, whole-file writes and bounded reads against real files in a temporary
 * folder. A write must either replace the whole file or leave the old one as it was, so the tests
 * read the old bytes again after a failure and count the folder's entries to catch a leftover
 * temporary file. Refusals that rest on permissions go through RunUnprivileged, because the
 * superuser is not held back by mode bits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

#include "files/FileIo.h"
#include "support/TempFolder.h"

namespace kv4 {
namespace {

using test::TempFolder;

// The mask drops the file type and keeps the permission, set-id and sticky bits. st starts zeroed,
// so a stat that fails gives 0.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

TEST(IoErrorTextTest, PlatformTexts) {
    EXPECT_EQ(IoErrorText(ENOENT), "File not found");
    EXPECT_EQ(IoErrorText(EACCES), "File access denied");
    EXPECT_EQ(IoErrorText(ENOSPC), "Disk full");
    EXPECT_EQ(IoErrorText(EMFILE), "Too many open files");
    // An error without a text of its own is shown by its number; EIO is 5.
    EXPECT_EQ(IoErrorText(EIO), "I/O error 5");
    EXPECT_EQ(CannotCreateFileMessage("/a/b.kv4"), "Cannot create file /a/b.kv4");
    EXPECT_EQ(CannotOpenFileMessage("/a/b.kv4"), "Cannot open file /a/b.kv4");
}

TEST(WriteFileAtomicallyTest, ReplacesContentsAndKeepsPermissions) {
    TempFolder dir;
    const std::string path = dir.file("prog.ob4");
    // Longer than the new contents, so a tail left from the old file would show up.
    writeBytes(path, "old contents that are longer");
    ::chmod(path.c_str(), 0640);

    // The length 9 is needed: without it the string would end at the NUL, after "new".
    ASSERT_TRUE(WriteFileAtomically(path, std::string("new\0bytes", 9)));
    EXPECT_EQ(readBytes(path), std::string("new\0bytes", 9));
    EXPECT_EQ(modeOf(path), 0640u);
    EXPECT_EQ(dir.entries(), 1u);

    const std::string fresh = dir.file("fresh.ob4");
    ASSERT_TRUE(WriteFileAtomically(fresh, ""));
    EXPECT_EQ(readBytes(fresh), "");
    // Only the owner's bits are checked, since the umask may take away the others.
    EXPECT_EQ(modeOf(fresh) & 0600u, 0600u) << "a new file is the user's to read and write";
}

TEST(WriteFileAtomicallyTest, WritesThroughASymbolicLink) {
    TempFolder dir;
    const std::string target = dir.file("real.kv4");
    const std::string link = dir.file("link.kv4");
    writeBytes(target, "old");
    std::filesystem::create_symlink(target, link);

    // Renaming a new file onto the link's own path would turn the link into a plain file and leave
    // the target old.
    ASSERT_TRUE(WriteFileAtomically(link, "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readBytes(target), "new");
}

TEST(WriteFileAtomicallyTest, RefusalsLeaveTheOldFileWhole) {
    TempFolder dir;
    const std::string path = dir.file("prog.ob4");
    writeBytes(path, "old");

    // A folder the user may not write into, holding a file anyone may write.
    ::chmod(path.c_str(), 0666);
    ::chmod(dir.path().c_str(), 0555);
    // The file could be written in place, so this refusal comes from the folder, where no new file
    // can be made.
    EXPECT_TRUE(test::RunUnprivileged([&] {
        const FileStatus st = WriteFileAtomically(path, "new");
        return !st && st.message == "File access denied";
    }));
    ::chmod(dir.path().c_str(), 0777);

    // A file marked read-only in a folder that could take a new one.
    ::chmod(path.c_str(), 0444);
    // Replacing a file by rename needs write permission on the folder only, so the file's own
    // read-only mode has to be respected separately.
    EXPECT_TRUE(test::RunUnprivileged([&] {
        const FileStatus st = WriteFileAtomically(path, "new");
        return !st && st.message == "File access denied";
    }));
    EXPECT_EQ(readBytes(path), "old");
    EXPECT_EQ(dir.entries(), 1u);

    EXPECT_EQ(WriteFileAtomically(dir.file("no/such/folder.ob4"), "x").message, "File not found");
    EXPECT_EQ(WriteFileAtomically(dir.path(), "x").message, "File access denied");
}

TEST(WriteFileAtomicallyTest, FailedWriteRemovesTheTemporaryFile) {
    TempFolder dir;
    const std::string path = dir.file("prog.ob4");
    writeBytes(path, "old");

    // The file size limit makes the write fail half-way through.
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns EFBIG instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, so it can be raised again without privileges.
    small.rlim_cur = 100;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const FileStatus st = WriteFileAtomically(path, std::string(1000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The limit and the handler belong to the whole process, so both are put back before the
    // checks, which may themselves print.
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(st);
    EXPECT_EQ(st.message, IoErrorText(EFBIG));
    EXPECT_EQ(readBytes(path), "old");
    EXPECT_EQ(dir.entries(), 1u);
}

TEST(ReadFileBytesTest, ReadsUpToTheLimit) {
    TempFolder dir;
    const std::string path = dir.file("a.txt");
    writeBytes(path, "abcdef");
    std::string bytes;
    // Starts as true so that the first read has to clear it.
    bool truncated = true;
    ASSERT_TRUE(ReadFileBytes(path, 6, bytes, truncated));
    EXPECT_EQ(bytes, "abcdef");
    EXPECT_FALSE(truncated);
    ASSERT_TRUE(ReadFileBytes(path, 5, bytes, truncated));
    EXPECT_EQ(bytes, "abcde");
    EXPECT_TRUE(truncated);

    // Limits that are a whole number of the reader's 64 KiB reads: the byte past the limit
    // arrives in a read of its own.
    for (const std::size_t limit : {std::size_t{65536}, std::size_t{3 * 65536}}) {
        // For the limit 65536 the sizes are 65535, 65536 and 65537; only the last is truncated,
        // and it gives back 65536 bytes.
        for (const std::size_t size : {limit - 1, limit, limit + 1}) {
            writeBytes(path, std::string(size, 'k'));
            ASSERT_TRUE(ReadFileBytes(path, limit, bytes, truncated));
            EXPECT_EQ(truncated, size > limit) << size << " bytes, limit " << limit;
            EXPECT_EQ(bytes.size(), std::min(size, limit)) << size << " bytes, limit " << limit;
        }
    }

    // bytes still holds the last loop's contents, so the empty result shows that a failed read
    // clears it.
    const FileStatus missing = ReadFileBytes(dir.file("none"), 5, bytes, truncated);
    EXPECT_EQ(missing.message, "File not found");
    EXPECT_EQ(bytes, "");
}

} // namespace
} // namespace kv4
