#include "core/Screen.h"

namespace kv4 {

namespace {

// The text half of ScreenOutput.
void EditScreenText(TMachineState& s) {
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
}

// The memo-line half: the line the text's length falls in.
void UpdateScreenLines(TMachineState& s) {
    const std::string& text = s.ScreenText;
    if (text.size() <= static_cast<std::size_t>(kScreenRowLength))
        s.ScreenLine1 = text;
    else
        s.ScreenLine2.assign(text, kScreenRowLength, std::string::npos);
}

} // namespace

void ScreenOutput(TMachineState& s) {
    EditScreenText(s);
    UpdateScreenLines(s);
}

void ScreenOutputLinesOwed(TMachineState& s, bool& linesOwed) {
    // One character changes the length by one, or pads it from 39 or 40 to 80: only from
    // 39 to 41 may the owed update fall on the other line, so it is written first.
    const std::size_t length = s.ScreenText.size();
    if (linesOwed && length + 1 >= kScreenRowLength && length <= kScreenRowLength + 1)
        UpdateScreenLines(s);
    EditScreenText(s);
    linesOwed = true;
}

void SettleScreenLines(TMachineState& s, bool& linesOwed) {
    if (linesOwed)
        UpdateScreenLines(s);
    linesOwed = false;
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
