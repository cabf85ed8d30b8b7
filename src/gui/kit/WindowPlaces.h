#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace kv4 {

// Brings `window` back where the user last left it, with its size, and remembers every move
// and resize (settings group "ventanas", entry `key`). A remembered place whose title bar
// could not be grabbed, or (without a place of its own) that covers the main window's menu
// bar, is not used. A window without a place of its own (`placed` false) opens by the rule:
// below the menu bar, where it covers none of the windows open, else the least important one
// and never REGISTROS; until the student moves it, it is placed so at every showing. A window
// with a place of its own keeps it until the user moves it. True when a place was remembered.
bool RememberPlace(QWidget* window, const QString& key, bool placed);

// Places `window`, shown, by the rule now: it moves out of the way of the windows open.
void PlaceByRule(QWidget* window);

// Whether the two windows are shown and their frames overlap.
bool Overlap(const QWidget* a, const QWidget* b);

// Moves `window` on, a step down and right at a time, while it would stand exactly over one of
// `others` that is visible.
void CascadeFrom(QWidget* window, const QList<QWidget*>& others);

} // namespace kv4
