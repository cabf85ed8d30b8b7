// The source-file reader on arbitrary bytes: any encoding, any line ends, NULs, sizes around the
// 32K limit. A file is refused with "Text greater than 32K" or read into an editor text.
//
// Input: a control byte, then the file's bytes. When bit 7 of the control byte is set the bytes
// are repeated up to 32750 + (control & 15) bytes, so sizes on both sides of the limit are
// tried often.
//
// Checked: the editor text is valid UTF-8 without NULs, with every line ending in CR LF; bytes
// that are not UTF-8 come through one character per byte; saving the text and reading it back
// gives the same text; the editor's lines hold no line-end character and join back into the text;
// a file over 32758 bytes is refused and nothing else is.

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/Charset.h"
#include "files/SourceFile.h"

namespace {

using namespace kv4;

void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    KV4_FUZZ_CHECK(out.good());
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void checkLineEnds(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r')
            KV4_FUZZ_CHECK(i + 1 < text.size() && text[i + 1] == '\n');
        if (text[i] == '\n')
            KV4_FUZZ_CHECK(i > 0 && text[i - 1] == '\r');
    }
}

void checkEditorText(std::string_view bytes, const std::string& text) {
    KV4_FUZZ_CHECK(IsValidUtf8(text));
    KV4_FUZZ_CHECK(text.find('\0') == std::string::npos);
    checkLineEnds(text);

    // Bytes that are not UTF-8 are Windows-1252: every byte before the NUL is one character.
    const std::string_view beforeNul = bytes.substr(0, bytes.find('\0'));
    if (!IsValidUtf8(beforeNul) && !IsValidUtf8(bytes))
        KV4_FUZZ_CHECK(ModelText(text) == NormaliseLineEnds(beforeNul));

    // Saved and read again, the text is the same.
    const std::string saved = EncodeSourceText(text);
    checkLineEnds(saved);
    KV4_FUZZ_CHECK(DecodeSourceBytes(saved) == text);

    const std::vector<std::string> lines = SourceLines(text);
    std::string joined;
    for (const std::string& line : lines) {
        KV4_FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
        if (&line != &lines.front())
            joined += "\r\n";
        joined += line;
    }
    KV4_FUZZ_CHECK(joined == text || joined + "\r\n" == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t control = data[0];
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((control & 0x80u) && !bytes.empty()) {
        const std::size_t target = kSourceTextLimit - 8 + (control & 15u);
        std::string grown;
        grown.reserve(target);
        while (grown.size() < target)
            grown.append(bytes, 0, std::min(bytes.size(), target - grown.size()));
        bytes = std::move(grown);
    }

    checkEditorText(bytes, DecodeSourceBytes(bytes));

    static const fuzz::ScratchFile readFileName("read.kv4");
    const std::string& filePath = readFileName.path();
    writeFile(filePath, bytes);
    const SourceRead read = ReadSourceFile(filePath);
    if (bytes.size() > kSourceTextLimit) {
        KV4_FUZZ_CHECK(!read.status.ok);
        KV4_FUZZ_CHECK(read.status.message == kTextGreaterThan32K);
        return 0;
    }
    KV4_FUZZ_CHECK(read.status.ok);
    KV4_FUZZ_CHECK(read.text == DecodeSourceBytes(bytes));

    // Saving writes exactly the encoded text, and a saved file reads back as the same text.
    static const fuzz::ScratchFile saveFileName("save.kv4");
    const std::string& savePath = saveFileName.path();
    KV4_FUZZ_CHECK(WriteSourceFile(savePath, read.text).ok);
    const std::string saved = readFile(savePath);
    KV4_FUZZ_CHECK(saved == EncodeSourceText(read.text));
    if (saved.size() <= kSourceTextLimit) {
        const SourceRead again = ReadSourceFile(savePath);
        KV4_FUZZ_CHECK(again.status.ok && again.text == read.text);
    }
    return 0;
}
