#pragma once

#include <QString>

class QWidget;

namespace kv4 {

// The width a caption needs in a window manager's title bar: its text in a bold face, with room
// for the window's icon and its three buttons beside it.
int CaptionWidth(const QString& caption);

// Widens `window` where it is too narrow for its whole caption (a title bar elides the rest).
void FitCaption(QWidget* window);

} // namespace kv4
