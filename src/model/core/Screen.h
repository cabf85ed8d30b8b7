#pragma once

#include <string>
#include <string_view>

#include "core/MachineState.h"

namespace kv4 {

// Told about every store to the screen register, so the screen window can show itself.
class ScreenListener {
public:
    virtual ~ScreenListener() = default;
    virtual void screenWritten() = 0;
    // True for a listener that only notes the store and looks at the machine when events are
    // next dispatched: a run may then tell it without bringing the machine's texts up to date,
    // and once for all the stores it makes before events are next dispatched.
    virtual bool onlyNotes() const { return false; }
};

// Appends the character in PANT to ScreenText (backspace erases, carriage return pads to the
// end of the row) and brings the two memo lines up to date.
void ScreenOutput(TMachineState& s);

// ScreenOutput for a loop that prints faster than anyone looks: the text is written at once,
// the memo lines only where needed (`linesOwed` notes they are behind); SettleScreenLines
// brings them to where ScreenOutput after each character would have left them.
void ScreenOutputLinesOwed(TMachineState& s, bool& linesOwed);
void SettleScreenLines(TMachineState& s, bool& linesOwed);

// A screen text as the screen window shows it on one line: a character that would break the
// line (line feed, carriage return, vertical tab, form feed) is shown as a blank.
std::string ScreenShownText(std::string_view text);

// Empties the screen text and both memo lines.
void ScreenReset(TMachineState& s);

} // namespace kv4
