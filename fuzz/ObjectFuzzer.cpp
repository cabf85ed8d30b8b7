// The object-file reader on arbitrary bytes: an image is refused as a whole or loaded, nothing
// in between. The bytes are parsed directly and also read from a file as "A&brir" does.
//
// Checked: a size that is not a positive multiple of 8184 is refused with "Read beyond end of
// file" and leaves memory, the grid and StartAddress exactly as they were; any other size loads
// the last record, word for word, into MP and the grid's three value columns; saving the grid
// right after the load gives back the record's bytes.

#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "core/MachineState.h"
#include "core/MemoryGrid.h"
#include "core/TextForms.h"
#include "files/ObjectFile.h"

namespace {

using namespace kv4;

constexpr std::uint16_t kStartAddress = 1234;

std::uint16_t wordAt(std::string_view bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[offset]) |
                                      static_cast<std::uint8_t>(bytes[offset + 1]) << 8);
}

void checkLoaded(const TMachineState& s, const MemoryGrid& grid, std::string_view last) {
    for (int a = 0; a < kMemoryWords; ++a) {
        const std::uint16_t word = wordAt(last, 2 * static_cast<std::size_t>(a));
        KV4_FUZZ_CHECK(s.MP[a] == word);
        KV4_FUZZ_CHECK(grid.cellAt(MemoryGrid::kDec, a) == SignedDecimalText(word));
        KV4_FUZZ_CHECK(grid.cellAt(MemoryGrid::kOctal, a) == OctalText(word));
        KV4_FUZZ_CHECK(grid.cellAt(MemoryGrid::kBinario, a) == BinaryText(word));
    }
    KV4_FUZZ_CHECK(s.StartAddress == kStartAddress);
    const GridRecord saved = RecordFromGrid(grid);
    KV4_FUZZ_CHECK(saved.record.has_value());
    KV4_FUZZ_CHECK(ObjectImageBytes(*saved.record) == last);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const bool whole = size > 0 && size % kObjectRecordBytes == 0;

    const ObjectImage image = ParseObjectImage(bytes);
    KV4_FUZZ_CHECK(image.ok() == whole);
    if (!whole) {
        KV4_FUZZ_CHECK(image.records.empty());
        KV4_FUZZ_CHECK(image.message == kReadBeyondEndOfFile);
    } else {
        KV4_FUZZ_CHECK(image.records.size() == size / kObjectRecordBytes);
        for (std::size_t r = 0; r < image.records.size(); ++r)
            KV4_FUZZ_CHECK(ObjectImageBytes(image.records[r]) ==
                           bytes.substr(r * kObjectRecordBytes, kObjectRecordBytes));
    }

    static const fuzz::ScratchFile file("object.ob4");
    const std::string& path = file.path();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        KV4_FUZZ_CHECK(out.good());
    }
    // One machine and grid for the whole session: each load starts from what the last one left
    // (a program first), so a load that changes anything it should not shows.
    static TMachineState& s = *[] {
        auto* m = new TMachineState;
        InitialiseMachine(*m);
        m->StartAddress = kStartAddress;
        for (int a = 0; a < kMemoryWords; ++a)
            m->MP[a] = static_cast<std::uint16_t>(a * 7);
        return m;
    }();
    static MemoryGrid& grid = *[] {
        auto* g = new MemoryGrid;
        for (int a = 0; a < kMemoryWords; ++a)
            g->setWordTexts(a, s.MP[a]);
        return g;
    }();
    const ObjectRecord memoryBefore = s.MP;
    const std::uint64_t gridBefore = grid.revision();

    const FileStatus status = ReadObjectFile(path, s, grid);
    KV4_FUZZ_CHECK(status.ok == whole);
    if (!whole) {
        KV4_FUZZ_CHECK(status.message == kReadBeyondEndOfFile);
        KV4_FUZZ_CHECK(s.MP == memoryBefore);
        KV4_FUZZ_CHECK(grid.revision() == gridBefore);
        KV4_FUZZ_CHECK(s.StartAddress == kStartAddress);
    } else {
        checkLoaded(s, grid, bytes.substr(size - kObjectRecordBytes));
    }
    return 0;
}
