/*
 * Converts between the byte image of memory, the MP array and the grid's text cells. Loading runs
 * from file bytes through decodeRecord to StoreObjectRecord, which writes MP and the grid
 * together. Saving starts from the grid's "dec" texts, not from MP, so a word changed in MP alone
 * does not reach the file. ParseObjectImage keeps every record of an image in memory, while
 * ReadObjectFile reuses one buffer and keeps the last.
 */
#include "files/ObjectFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "core/Charset.h"
#include "core/IntegerText.h"

namespace kv4 {

namespace {

ObjectRecord decodeRecord(const char* bytes) {
    ObjectRecord record;
    for (std::size_t k = 0; k < record.size(); ++k) {
        // The cast matters where char is signed: a low byte of 0x80 would otherwise widen to a
        // negative int and set all the high bits. Bytes 34 F2 give 0xF234.
        const auto lo = static_cast<unsigned char>(bytes[2 * k]);
        const auto hi = static_cast<unsigned char>(bytes[2 * k + 1]);
        record[k] = static_cast<std::uint16_t>(lo | (hi << 8));
    }
    return record;
}

bool validImageSize(std::uint64_t size) {
    return size != 0 && size % kObjectRecordBytes == 0;
}

// Reads exactly `count` bytes; false at the end of the file or on an error (errno 0 for the
// end).
bool readExactly(int fd, char* buffer, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        // read() may deliver fewer bytes than asked, so each pass continues at `done`; a call
        // interrupted by a signal is repeated.
        const ssize_t n = ::read(fd, buffer + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            // read() leaves errno alone at the end of a file, so it is cleared here for
            // ReadObjectFile to tell a short file from a read error.
            errno = 0;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

ObjectImage ParseObjectImage(std::string_view bytes) {
    ObjectImage image;
    if (!validImageSize(bytes.size())) {
        image.message = kReadBeyondEndOfFile;
        return image;
    }
    for (std::size_t at = 0; at < bytes.size(); at += kObjectRecordBytes)
        image.records.push_back(decodeRecord(bytes.data() + at));
    return image;
}

std::string ObjectImageBytes(const ObjectRecord& record) {
    std::string bytes(kObjectRecordBytes, '\0');
    for (std::size_t k = 0; k < record.size(); ++k) {
        // The word 0x1234 becomes the bytes 34 12, the order decodeRecord expects.
        bytes[2 * k] = static_cast<char>(record[k] & 0xFFu);
        bytes[2 * k + 1] = static_cast<char>(record[k] >> 8);
    }
    return bytes;
}

void StoreObjectRecord(const ObjectRecord& record, TMachineState& s, MemoryGrid& grid) {
    for (int a = 0; a < kMemoryWords; ++a) {
        const std::uint16_t word = record[static_cast<std::size_t>(a)];
        s.MP[static_cast<std::size_t>(a)] = word;
        grid.setWordTexts(a, word);
    }
}

GridRecord RecordFromGrid(const MemoryGrid& grid) {
    ObjectRecord record;
    for (int a = 0; a < kMemoryWords; ++a) {
        const std::string& text = grid.cellAt(MemoryGrid::kDec, a);
        const auto value = StrToInt(text);
        if (!value)
            return {std::nullopt, NotAnIntegerMessage(text)};
        record[static_cast<std::size_t>(a)] = static_cast<std::uint16_t>(*value);
    }
    return {record, {}};
}

FileStatus ReadObjectFile(const std::string& path, TMachineState& s, MemoryGrid& grid) {
    FileStatus status;
    std::uint64_t size = 0;
    const int fd = OpenRegularFile(path, kMaxObjectFileBytes, size, status);
    if (fd < 0)
        return status;
    // Each record replaces all of memory, so only the last one read is kept; it is stored once
    // the whole file has been read.
    std::string buffer(kObjectRecordBytes, '\0');
    // Size 0 must be refused here: the loop would run zero times and the zero-filled buffer would
    // be stored as memory.
    if (!validImageSize(size)) {
        status = FileStatus::Failure(kReadBeyondEndOfFile);
    } else {
        // A file of 16368 bytes holds two records, and the second overwrites the first in
        // `buffer`. If the file shrinks after it was opened, readExactly fails and nothing is
        // stored.
        const std::uint64_t records = size / kObjectRecordBytes;
        for (std::uint64_t r = 0; r < records && status; ++r)
            if (!readExactly(fd, buffer.data(), buffer.size()))
                status = FileStatus::Failure(errno == 0 ? std::string(kReadBeyondEndOfFile)
                                                        : IoErrorText(errno));
    }
    ::close(fd);
    if (!status)
        return status;
    StoreObjectRecord(decodeRecord(buffer.data()), s, grid);
    return status;
}

FileStatus WriteObjectFile(const std::string& path, const MemoryGrid& grid) {
    const GridRecord fromGrid = RecordFromGrid(grid);
    // FileStatus carries UTF-8, so the message, which quotes the cell's Windows-1252 text, is
    // converted first.
    if (!fromGrid.record)
        return FileStatus::Failure(Cp1252ToUtf8(fromGrid.message));
    return WriteFileAtomically(path, ObjectImageBytes(*fromGrid.record));
}

} // namespace kv4
