#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace kv4 {

// A box's text as the model reads it, in Windows-1252; a character the code page lacks becomes
// "?" (such a text is no number anyway, and the message still shows where it was).
std::string ModelText(const QString& text);

// A model text (Windows-1252) for a widget.
QString UiText(std::string_view cp1252);

} // namespace kv4
