#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>
#include <sys/stat.h>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

#include "files/Recovery.h"
#include "support/Files.h"
#include "support/TempFolder.h"

namespace kv4 {
namespace {

using test::TempFolder;
using namespace std::string_literals;

TEST(RecoveryBytesTest, EveryNameAndTextComesBackByteForByte) {
    const std::vector<RecoveredSource> cases = {
        {"", "", 0},
        {"/home/ana/prueba.kv4", "        .ORG 10\r\n        LD A,#5\r\n", 1766435460},
        // A name with a line break and bytes that are not UTF-8; a text holding the field
        // syntax itself, a NUL and no final line end.
        {"/tmp/a\nb\xE9.kv4", "text=3\nabc\n\0\xC3\xA1 fin"s, -5},
        {"x", std::string(40000, 'A'), 1},
    };
    for (const RecoveredSource& source : cases) {
        const std::optional<RecoveredSource> back = ParseRecovery(RecoveryBytes(source));
        ASSERT_TRUE(back) << source.fileName;
        EXPECT_EQ(*back, source) << source.fileName;
    }
}

TEST(RecoveryBytesTest, AnythingButAWholeFileIsRefused) {
    const std::string whole = RecoveryBytes({"/p/q.kv4", "LD A,#1\r\nHALT", 17});
    // Every cut short, as a file written half would be.
    for (std::size_t size = 0; size < whole.size(); ++size)
        EXPECT_FALSE(ParseRecovery(whole.substr(0, size))) << size;
    const std::vector<std::string> bad = {
        whole + "x",
        "KV4 recuperacion 2\n" + whole.substr(whole.find('\n') + 1),
        "KV4 recuperacion 1\nsaved=2\n1x\nfile=0\n\ntext=0\n\n",
        "KV4 recuperacion 1\nsaved=1\n1\nfile=9\n\ntext=0\n\n",
        "KV4 recuperacion 1\nsaved=1\n1\ntext=0\n\nfile=0\n\n",
    };
    for (const std::string& bytes : bad)
        EXPECT_FALSE(ParseRecovery(bytes)) << bytes;
}

TEST(RecoverySlotTest, AHeldSlotIsNotAnOrphanAndALetGoOneIs) {
    TempFolder dir;
    const RecoveredSource source{"/p/prog.kv4", "HALT\r\n", 100};
    std::string path;
    {
        auto slot = RecoverySlot::Create(dir.path().string());
        ASSERT_TRUE(slot);
        ASSERT_TRUE(slot->write(source));
        path = slot->filePath();
        // Another program's start (here another slot of this one) leaves it alone.
        EXPECT_TRUE(RecoverySlot::TakeOrphans(dir.path().string()).empty());
        EXPECT_EQ(slot->read(), source);
    }
    // The owner went without saving or discarding: the text stays for the next start.
    auto orphans = RecoverySlot::TakeOrphans(dir.path().string());
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0]->filePath(), path);
    EXPECT_EQ(orphans[0]->read(), source);
    // Taken once: a second start at the same time finds nothing to take.
    EXPECT_TRUE(RecoverySlot::TakeOrphans(dir.path().string()).empty());

    orphans[0]->discard();
    orphans.clear();
    EXPECT_EQ(dir.entries(), 0u);
}

TEST(RecoverySlotTest, AKilledProgramsFileIsTakenOnlyOnceItHasEnded) {
    TempFolder dir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        auto slot = RecoverySlot::Create(dir.path().string());
        const bool ok = slot && slot->write({"", "LD A,#7", 5});
        const char sign = ok ? '1' : '0';
        (void)!::write(ready[1], &sign, 1);
        for (;;)
            ::pause();
    }
    char sign = 0;
    ASSERT_EQ(::read(ready[0], &sign, 1), 1);
    ASSERT_EQ(sign, '1');
    EXPECT_TRUE(RecoverySlot::TakeOrphans(dir.path().string()).empty());

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    auto orphans = RecoverySlot::TakeOrphans(dir.path().string());
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0]->read(), (RecoveredSource{"", "LD A,#7", 5}));
    ::close(ready[0]);
    ::close(ready[1]);
}

// Runs `hold` in a child process that then waits, holding what it made, until it is killed.
pid_t HoldInChild(const std::function<bool()>& hold) {
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        const char sign = hold() ? '1' : '0';
        (void)!::write(ready[1], &sign, 1);
        for (;;)
            ::pause();
    }
    char sign = 0;
    const bool held = ::read(ready[0], &sign, 1) == 1 && sign == '1';
    ::close(ready[0]);
    ::close(ready[1]);
    if (!held) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        return -1;
    }
    return child;
}

void RemoveLockFiles(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".lock")
            std::filesystem::remove(entry.path());
}

TEST(RecoverySlotTest, ARunningProgramKeepsItsFileWhenItsLockFileIsRemoved) {
    TempFolder dir;
    const std::string folder = dir.path().string();
    const RecoveredSource source{"", "LD A,#7", 5};
    // The program that wrote the file, then one that took it over from a killed program.
    for (const bool adopted : {false, true}) {
        std::unique_ptr<RecoverySlot> slot;
        const pid_t child = HoldInChild([&] {
            if (adopted) {
                auto orphans = RecoverySlot::TakeOrphans(folder);
                if (orphans.size() != 1)
                    return false;
                slot = std::move(orphans[0]);
                slot->adopt();
            } else {
                slot = RecoverySlot::Create(folder);
            }
            return slot && slot->write(source);
        });
        ASSERT_GT(child, 0) << adopted;
        RemoveLockFiles(dir.path());
        ASSERT_EQ(dir.entries(), 1u);
        EXPECT_TRUE(RecoverySlot::TakeOrphans(folder).empty()) << adopted;
        EXPECT_EQ(dir.entries(), 1u) << adopted;

        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        auto orphans = RecoverySlot::TakeOrphans(folder);
        ASSERT_EQ(orphans.size(), 1u) << adopted;
        EXPECT_EQ(orphans[0]->read(), source);
    }
}

TEST(RecoverySlotTest, ThisProgramsOwnSlotsAreToldApartByWhatItHolds) {
    TempFolder dir;
    const std::string folder = dir.path().string();
    auto slot = RecoverySlot::Create(folder);
    ASSERT_TRUE(slot && slot->write({"", "HALT", 1}));
    RemoveLockFiles(dir.path());
    EXPECT_TRUE(RecoverySlot::TakeOrphans(folder).empty());
    // Let go of, the file is an orphan although its name is this program's.
    slot.reset();
    EXPECT_EQ(RecoverySlot::TakeOrphans(folder).size(), 1u);
}

TEST(RecoverySlotTest, OrphansComeOldestFirstAndLoneLockFilesGo) {
    TempFolder dir;
    const std::string folder = dir.path().string();
    for (const char* text : {"primero", "segundo", "tercero"}) {
        auto slot = RecoverySlot::Create(folder);
        ASSERT_TRUE(slot && slot->write({"", text, 0}));
        ::usleep(20000);
    }
    // A slot whose file was discarded, and a lock file some crash left without its file.
    RecoverySlot::Create(folder)->discard();
    writeBytes(dir.path() / "fuente-1-1-1.lock", "");

    auto orphans = RecoverySlot::TakeOrphans(folder);
    ASSERT_EQ(orphans.size(), 3u);
    EXPECT_EQ(orphans[0]->read()->text, "primero");
    EXPECT_EQ(orphans[1]->read()->text, "segundo");
    EXPECT_EQ(orphans[2]->read()->text, "tercero");
    EXPECT_EQ(dir.entries(), 6u);
    for (auto& slot : orphans)
        slot->discard();
    orphans.clear();
    EXPECT_EQ(dir.entries(), 0u);
}

// Only a regular file is a recovery file: a folder or a FIFO under such a name, with its lock
// file, is not offered, and is left where it is.
TEST(RecoverySlotTest, WhatIsNotARegularFileIsNotOffered) {
    TempFolder dir;
    std::filesystem::create_directory(dir.path() / "fuente-8-8-8.recovery");
    writeBytes(dir.path() / "fuente-8-8-8.lock", "");
    ASSERT_EQ(::mkfifo((dir.path() / "fuente-7-7-7.recovery").c_str(), 0600), 0);
    writeBytes(dir.path() / "fuente-7-7-7.lock", "");
    EXPECT_TRUE(RecoverySlot::TakeOrphans(dir.path().string()).empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "fuente-8-8-8.recovery"));
    EXPECT_TRUE(std::filesystem::is_fifo(dir.path() / "fuente-7-7-7.recovery"));
}

// A recovery file of `textSize` bytes of text, most of it a hole: the text starts with `start`.
void WriteLargeRecovery(const std::filesystem::path& path, const std::string& start,
                        std::uint64_t textSize) {
    const std::string head =
        "KV4 recuperacion 1\nsaved=2\n17\nfile=0\n\ntext=" + std::to_string(textSize) + "\n";
    writeBytes(path, head + start);
    std::filesystem::resize_file(path, head.size() + textSize + 1);
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, "\n", 1, static_cast<off_t>(head.size() + textSize)), 1);
    ::close(fd);
}

TEST(RecoverySlotTest, AnOversizedTextComesBackCutAtTheBound) {
    TempFolder dir;
    const auto path = dir.path() / "fuente-99999999-9-9.recovery";
    // Lines of "LD A,#1\r\n" with a two-byte character, so the bound falls inside one of them.
    std::string lines;
    while (lines.size() < kRecoveredTextLimit + 4096)
        lines += "LD A,#1 \xC3\xB1\r\n";
    const std::uint64_t size = (70ull << 20) + 3;
    WriteLargeRecovery(path, lines, size);
    auto orphans = RecoverySlot::TakeOrphans(dir.path().string());
    ASSERT_EQ(orphans.size(), 1u);
    const std::optional<RecoveredSource> read = orphans[0]->read();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->savedAt, 17);
    EXPECT_LE(read->text.size(), kRecoveredTextLimit);
    EXPECT_GT(read->text.size(), kRecoveredTextLimit - 16);
    EXPECT_EQ(read->text, lines.substr(0, read->text.size()));
    // Cut neither inside a character nor between CR and LF.
    EXPECT_NE(static_cast<unsigned char>(lines[read->text.size()]) & 0xC0, 0x80);
    EXPECT_NE(read->text.back(), '\r');
    EXPECT_EQ(read->textLeftOut, size - read->text.size());

    // A size that does not match the text's length is no recovery file.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 1);
    EXPECT_FALSE(orphans[0]->read());
}

TEST(RecoverySlotTest, WhatIsNotARegularFileIsLeftAloneAtOnce) {
    TempFolder dir;
    const std::string folder = dir.path().string();
    // A FIFO for a recovery file, and one for the lock file of a whole recovery file.
    for (const char* name : {"fuente-99999999-1-1.recovery", "fuente-99999999-2-2.lock"})
        ASSERT_EQ(::mkfifo((dir.path() / name).c_str(), 0600), 0) << name;
    writeBytes(dir.path() / "fuente-99999999-2-2.recovery", RecoveryBytes({"", "HALT", 3}));
    // A FIFO that is waited on stops the test here.
    ::alarm(20);
    auto orphans = RecoverySlot::TakeOrphans(folder);
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0]->read()->text, "HALT");
    ::alarm(0);
}

TEST(RecoverySlotTest, AFileThatIsNotWholeIsNotOffered) {
    TempFolder dir;
    writeBytes(dir.path() / "fuente-99999999-9-9.recovery", "KV4 recuperacion 1\nsaved=1\n");
    auto orphans = RecoverySlot::TakeOrphans(dir.path().string());
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_FALSE(orphans[0]->read());
    EXPECT_FALSE(RecoverySlot::Create((dir.path() / "missing").string()));
}

// A text of exactly the bound comes back whole; one a byte longer comes back cut to the bound,
// with that byte counted as left out.
TEST(RecoverySlotTest, ATextOverTheBoundComesBackCutByWhatIsOver) {
    TempFolder dir;
    auto slot = RecoverySlot::Create(dir.path().string());
    ASSERT_TRUE(slot);
    for (const std::size_t size : {kRecoveredTextLimit, kRecoveredTextLimit + 1}) {
        const RecoveredSource source{"/p/grande.kv4", std::string(size, 'A'), 3};
        writeBytes(slot->filePath(), RecoveryBytes(source));
        const std::optional<RecoveredSource> back = slot->read();
        ASSERT_TRUE(back) << size;
        EXPECT_EQ(back->text, source.text.substr(0, kRecoveredTextLimit)) << size;
        EXPECT_EQ(back->textLeftOut, size - kRecoveredTextLimit) << size;
    }
}

} // namespace
} // namespace kv4
