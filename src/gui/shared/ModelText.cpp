/*
 * Converts between Qt strings and the model's Windows-1252 bytes.
 */
#include "gui/shared/ModelText.h"

#include <QList>

#include "core/Charset.h"

namespace kv4 {

std::string ModelText(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    // Whole code points are read, so an emoji, two UTF-16 units, becomes one "?" and not two.
    for (const uint c : text.toUcs4()) {
        const auto byte = CodePointToCp1252(static_cast<char32_t>(c));
        bytes += byte ? static_cast<char>(*byte) : '?';
    }
    return bytes;
}

QString UiText(std::string_view cp1252) {
    return QString::fromUtf8(Cp1252ToUtf8(cp1252));
}

} // namespace kv4
