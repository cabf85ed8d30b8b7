#pragma once

class QObject;

namespace kv4 {

// Alt and a letter in a tool window with a menu bar of its own opens that bar's entry, never the
// main window's entry with the same letter. (Qt keeps the parent's shortcuts working in a tool
// window, and where both bars have the letter, the main window's wins.) The filter lives as
// long as `owner`.
void KeepOwnMenuKeys(QObject* owner);

} // namespace kv4
