#include "files/SourceFile.h"

#include "core/Charset.h"

namespace kv4 {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

} // namespace

std::string NormaliseLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string DecodeSourceBytes(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\0'));
    if (IsValidUtf8(bytes)) {
        if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
            bytes.remove_prefix(kByteOrderMark.size());
        return NormaliseLineEnds(bytes);
    }
    return NormaliseLineEnds(Cp1252ToUtf8(bytes));
}

std::string EncodeSourceText(std::string_view editorText) {
    std::string text = NormaliseLineEnds(editorText);
    // Windows-1252 bytes that happen to be valid UTF-8 (other than plain ASCII) would read back
    // as other characters: such a text is written as UTF-8.
    if (auto cp1252 = Utf8ToCp1252(text); cp1252 && (*cp1252 == text || !IsValidUtf8(*cp1252)))
        return std::move(*cp1252);
    // The reader drops a leading byte-order mark, so a text that starts with U+FEFF keeps it
    // behind one.
    if (std::string_view(text).substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.insert(0, kByteOrderMark);
    return text;
}

std::vector<std::string> SourceLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::string ModelText(std::string_view editorText) {
    return Utf8ToCp1252Replacing(editorText, '?');
}

SourceRead ReadSourceFile(const std::string& path) {
    SourceRead result;
    std::string bytes;
    bool tooLong = false;
    if (!ReadFileBytes(path, kSourceTextLimit, bytes, tooLong)) {
        result.status = FileStatus::Failure(CannotOpenFileMessage(path));
        return result;
    }
    if (tooLong) {
        result.status = FileStatus::Failure(kTextGreaterThan32K);
        return result;
    }
    result.text = DecodeSourceBytes(bytes);
    return result;
}

FileStatus WriteSourceFile(const std::string& path, std::string_view editorText) {
    // The window's text, then the reason on a line of its own.
    if (const FileStatus written = WriteFileAtomically(path, EncodeSourceText(editorText));
        !written)
        return FileStatus::Failure(CannotCreateFileMessage(path) + '\n' + written.message);
    return FileStatus::Success();
}

} // namespace kv4
