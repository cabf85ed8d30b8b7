#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace kv4 {

// Brings `window` back where the user last left it, with its size, and remembers every move
// and resize (settings group "ventanas", entry `key`). A window without a place of its own
// (`placed` false) first opens below the main window's menu bar, cascaded from the windows open
// then; a window with one keeps it until the user moves it. True when a place was remembered.
bool RememberPlace(QWidget* window, const QString& key, bool placed);

// Moves `window` on, a step down and right at a time, while it would stand exactly over one of
// `others` that is visible.
void CascadeFrom(QWidget* window, const QList<QWidget*>& others);

} // namespace kv4
