#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/FileIo.h"
#include "core/MachineState.h"
#include "core/MemoryGrid.h"

namespace kv4 {

// An object image is main memory and nothing else: word k of MP as two bytes, low byte first,
// at offset 2k. No header, no start address.
inline constexpr std::size_t kObjectRecordBytes = std::size_t{2} * kMemoryWords; // 8184
inline constexpr const char* kReadBeyondEndOfFile = "Read beyond end of file";
// Larger object files are refused before anything is read: reading a huge (perhaps sparse) file
// record by record would freeze the window for a long time.
inline constexpr std::uint64_t kMaxObjectFileBytes = 64ull * 1024 * 1024;

using ObjectRecord = std::array<std::uint16_t, kMemoryWords>;

// The whole records of an image in file order. An image whose size is 0 or not a multiple of
// a record is refused as a whole: no records, and `message` says "Read beyond end of file".
struct ObjectImage {
    std::vector<ObjectRecord> records;
    std::string message;
    bool ok() const { return message.empty(); }
};
ObjectImage ParseObjectImage(std::string_view bytes);

// The image of one record: always exactly 8184 bytes.
std::string ObjectImageBytes(const ObjectRecord& record);

// Puts a record into MP and into the grid's three value columns, address by address. The word
// is kept whole; "octal" and "binario" show its low 12 bits.
void StoreObjectRecord(const ObjectRecord& record, TMachineState& s, MemoryGrid& grid);

// The record that the grid's "dec" column describes, each cell's integer value kept to its low
// 16 bits ("-1" gives 65535, "70000" gives 4464). The first cell that is not an integer gives
// no record and its "'%s' is not a valid integer value" message.
struct GridRecord {
    std::optional<ObjectRecord> record;
    std::string message;
};
GridRecord RecordFromGrid(const MemoryGrid& grid);

// Loads an object file into MP and the grid, as "A&brir" with "&Objeto" does. Nothing changes
// unless the whole file was read: a size that is not a positive multiple of a record, or any
// read error, leaves memory and grid as they were. With several records the last one stays.
// StartAddress is not touched.
FileStatus ReadObjectFile(const std::string& path, TMachineState& s, MemoryGrid& grid);

// Saves the grid's "dec" column as an object file, atomically. A cell that is not an integer
// fails before the file is touched; an existing file stays whole on any failure.
FileStatus WriteObjectFile(const std::string& path, const MemoryGrid& grid);

} // namespace kv4
