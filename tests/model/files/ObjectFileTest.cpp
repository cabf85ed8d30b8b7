/*
 * Checks loading and saving of memory images. A load parses the bytes into records of 4092 words,
 * low byte first, and stores them in both the machine's memory and the grid. A save goes the other
 * way from the grid alone, reading its decimal column. Input that cannot be used must change
 * neither the memory and grid on a load nor the file on a save.
 */
#include <gtest/gtest.h>

#include "files/ObjectFile.h"
#include "support/TempFolder.h"

namespace kv4 {
namespace {

using test::TempFolder;

// A record whose words cover both bytes and the sign: word k = k * 257 + 3, with a few
// values that matter placed on top.
ObjectRecord sampleRecord() {
    ObjectRecord r;
    // Word 5 is 1288, or 0x0508, so swapped bytes would show. From k = 255 on the cast wraps:
    // 65538 becomes 2.
    for (std::size_t k = 0; k < r.size(); ++k)
        r[k] = static_cast<std::uint16_t>(k * 257 + 3);
    r[0] = 0;
    r[1] = 65535;
    r[2] = 4096;
    r[3] = 0x8000;
    r[4091] = 3700;
    return r;
}

class ObjectFileTest : public testing::Test {
protected:
    // The value 77 is in every word and row, so one word stored by a refused load is enough to be
    // noticed.
    ObjectFileTest() {
        InitialiseMachine(s);
        // Something to lose: every word and cell differs from what any image holds.
        for (int a = 0; a < kMemoryWords; ++a) {
            s.MP[static_cast<std::size_t>(a)] = 77;
            grid.setWordTexts(a, 77);
        }
        s.StartAddress = 321;
    }

    // Memory and grid are checked together, since a load writes both. An ASSERT here leaves only
    // this helper, which stops at the first bad address. Octal 0115 is 64 + 8 + 5 = 77.
    void expectUntouched() {
        for (int a = 0; a < kMemoryWords; ++a) {
            ASSERT_EQ(s.MP[static_cast<std::size_t>(a)], 77) << a;
            ASSERT_EQ(grid.cellAt(MemoryGrid::kDec, a), "77") << a;
            ASSERT_EQ(grid.cellAt(MemoryGrid::kOctal, a), "0115") << a;
        }
        EXPECT_EQ(s.StartAddress, 321);
    }

    TMachineState s;
    MemoryGrid grid;
};

TEST_F(ObjectFileTest, BytesAreLittleEndianWordsOfMainMemory) {
    ObjectRecord r{};
    r[0] = 0x0102;
    r[4091] = 3700;
    const std::string bytes = ObjectImageBytes(r);
    // 4092 words of two bytes each.
    ASSERT_EQ(bytes.size(), 8184u);
    EXPECT_EQ(bytes.substr(0, 2), "\x02\x01");
    // 3700 is 0x0E74, so the last word ends the image as 74 0E.
    EXPECT_EQ(bytes.substr(8182, 2), "\x74\x0E");
}

TEST_F(ObjectFileTest, LoadThenSaveGivesTheSameBytes) {
    TempFolder dir;
    const std::string original = ObjectImageBytes(sampleRecord());
    writeBytes(dir.file("in.ob4"), original);

    ASSERT_TRUE(ReadObjectFile(dir.file("in.ob4"), s, grid));
    // The save reads the grid and not s, so each word makes the trip through its decimal text:
    // 65535 becomes "-1" and must come back as 65535.
    ASSERT_TRUE(WriteObjectFile(dir.file("out.ob4"), grid));
    EXPECT_EQ(readBytes(dir.file("out.ob4")), original);
    EXPECT_EQ(s.StartAddress, 321) << "an image carries no start address";
}

TEST_F(ObjectFileTest, WholeSixteenBitWordsAreKept) {
    StoreObjectRecord(sampleRecord(), s, grid);
    EXPECT_EQ(s.MP[1], 65535);
    // The decimal column shows all sixteen bits as a signed number, while octal and binary show
    // only the low twelve. So 65535 reads -1 and 7777, and 4096, which is bit 12 alone, reads 4096
    // and 0000.
    EXPECT_EQ(grid.cellAt(MemoryGrid::kDec, 1), "-1");
    EXPECT_EQ(grid.cellAt(MemoryGrid::kOctal, 1), "7777");
    EXPECT_EQ(grid.cellAt(MemoryGrid::kBinario, 1), "111111111111");
    EXPECT_EQ(s.MP[2], 4096);
    EXPECT_EQ(grid.cellAt(MemoryGrid::kDec, 2), "4096");
    EXPECT_EQ(grid.cellAt(MemoryGrid::kOctal, 2), "0000");
    EXPECT_EQ(grid.cellAt(MemoryGrid::kDec, 3), "-32768");
}

TEST_F(ObjectFileTest, SizesThatAreNotWholeRecordsChangeNothing) {
    TempFolder dir;
    // One record is 8184 bytes and two are 16368. The sizes lie one byte to either side of these,
    // and an empty file is refused too.
    for (std::size_t size : {0u, 1u, 8183u, 8185u, 16367u, 16369u}) {
        // Two such bytes make the word 1285, not 77, so a partly stored record would be seen.
        const std::string bytes(size, '\x05');
        const ObjectImage image = ParseObjectImage(bytes);
        EXPECT_EQ(image.message, "Read beyond end of file") << size;
        EXPECT_TRUE(image.records.empty()) << size;

        writeBytes(dir.file("bad.ob4"), bytes);
        const FileStatus st = ReadObjectFile(dir.file("bad.ob4"), s, grid);
        EXPECT_EQ(st.message, "Read beyond end of file") << size;
        expectUntouched();
    }
}

TEST_F(ObjectFileTest, LastOfSeveralRecordsStays) {
    ObjectRecord first{};
    first.fill(1);
    ObjectRecord second = sampleRecord();
    const std::string bytes = ObjectImageBytes(first) + ObjectImageBytes(second);

    const ObjectImage image = ParseObjectImage(bytes);
    ASSERT_TRUE(image.ok());
    ASSERT_EQ(image.records.size(), 2u);
    EXPECT_EQ(image.records[0], first);
    EXPECT_EQ(image.records[1], second);

    TempFolder dir;
    writeBytes(dir.file("two.ob4"), bytes);
    ASSERT_TRUE(ReadObjectFile(dir.file("two.ob4"), s, grid));
    // The whole memory must equal the second record; no 1 from the first may remain.
    EXPECT_EQ(s.MP, second);
    EXPECT_EQ(grid.cellAt(MemoryGrid::kDec, 4091), "3700");
}

TEST_F(ObjectFileTest, FilesThatCannotBeReadChangeNothing) {
    TempFolder dir;
    EXPECT_EQ(ReadObjectFile(dir.file("missing.ob4"), s, grid).message, "File not found");
    // A folder given as the file is refused with the access text.
    EXPECT_EQ(ReadObjectFile(dir.path(), s, grid).message, "File access denied");
    expectUntouched();
}

TEST_F(ObjectFileTest, SaveReadsTheDecimalColumnKeptToSixteenBits) {
    MemoryGrid fresh;
    // setCell counts its rows from 1, so row 1 is address 0 and word 0 of the record.
    fresh.setCell(MemoryGrid::kDec, 1, "-1");
    fresh.setCell(MemoryGrid::kDec, 2, "70000");
    fresh.setCell(MemoryGrid::kDec, 3, "  $7F");
    fresh.setCell(MemoryGrid::kDec, 4, "-32768");
    const GridRecord r = RecordFromGrid(fresh);
    ASSERT_TRUE(r.record);
    EXPECT_EQ((*r.record)[0], 65535);
    // 70000 - 65536 = 4464: a value too big for sixteen bits is wrapped, not refused.
    EXPECT_EQ((*r.record)[1], 4464);
    EXPECT_EQ((*r.record)[2], 127);
    EXPECT_EQ((*r.record)[3], 32768);
    EXPECT_EQ((*r.record)[4], 0) << "the start-up cell \"0000\"";
}

TEST_F(ObjectFileTest, StartUpGridSavesZerosNotTheHaltGuard) {
    TempFolder dir;
    // WriteObjectFile is given a grid and no machine, so a word that only the machine holds cannot
    // reach the file.
    ASSERT_TRUE(WriteObjectFile(dir.file("start.ob4"), MemoryGrid()));
    EXPECT_EQ(readBytes(dir.file("start.ob4")), std::string(8184, '\0'));
}

TEST_F(ObjectFileTest, CellThatIsNotAnIntegerKeepsTheOldFile) {
    TempFolder dir;
    const std::string path = dir.file("keep.ob4");
    writeBytes(path, "old");
    // An empty cell, a trailing letter and a number too big for 32 bits each fail to convert,
    // unlike 70000, which is merely wrapped.
    struct {
        const char* cell;
        const char* message;
    } cases[] = {
        {"", "'' is not a valid integer value"},
        {"12a", "'12a' is not a valid integer value"},
        {"99999999999", "'99999999999' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        MemoryGrid g;
        // Row 4092 is the last address, so every other cell has converted well before this one
        // fails. The file may therefore not be touched until the whole column is read.
        g.setCell(MemoryGrid::kDec, 4092, c.cell);
        EXPECT_EQ(WriteObjectFile(path, g).message, c.message);
        EXPECT_EQ(WriteObjectFile(dir.file("new.ob4"), g).message, c.message);
    }
    EXPECT_EQ(readBytes(path), "old");
    EXPECT_EQ(dir.entries(), 1u) << "no file was created";
}

} // namespace
} // namespace kv4
