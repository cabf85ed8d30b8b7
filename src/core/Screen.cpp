#include "core/Screen.h"

namespace kv4 {

void ScreenOutput(TMachineState& s) {
    std::string& text = s.ScreenText;
    const bool appended = text.size() < static_cast<std::size_t>(kScreenCapacity);
    if (appended)
        text.push_back(static_cast<char>(s.PANT & 0xFFu));

    if (s.PANT == 8) {
        // The backspace itself goes, and the character before it.
        if (appended)
            text.pop_back();
        if (!text.empty())
            text.pop_back();
    } else if (s.PANT == 13) {
        // A full screen ignores the carriage return; otherwise pad to the end of the row.
        if (appended) {
            text.pop_back();
            const std::size_t end =
                text.size() < kScreenRowLength - 1 ? kScreenRowLength : kScreenCapacity;
            text.append(end - text.size(), ' ');
        }
    }

    if (text.size() <= static_cast<std::size_t>(kScreenRowLength))
        s.ScreenLine1 = text;
    else
        s.ScreenLine2.assign(text, kScreenRowLength, std::string::npos);
}

std::string ScreenShownText(std::string_view text) {
    std::string shown(text);
    for (char& c : shown)
        if (c == '\n' || c == '\r' || c == '\v' || c == '\f')
            c = ' ';
    return shown;
}

void ScreenReset(TMachineState& s) {
    s.ScreenText.clear();
    s.ScreenLine1.clear();
    s.ScreenLine2.clear();
}

} // namespace kv4
