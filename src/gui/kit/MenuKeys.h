#pragma once

class QObject;

namespace kv4 {

// Alt and a letter in a tool window with a menu bar of its own opens that bar's entry, never the
// main window's entry with the same letter; a button or a label's buddy of a tool window that
// has a letter of the main menu gets it too. (Qt keeps the parent's shortcuts working in a tool
// window, and where both have the letter, the main window's may win.) The filter lives as long
// as `owner`.
void KeepOwnMenuKeys(QObject* owner);

} // namespace kv4
