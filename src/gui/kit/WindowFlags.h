#pragma once

#include <QWidget>

namespace kv4 {

// The program's windows are tool windows of the main window: they stay above it and keep out
// of the taskbar. Most also stay above every other window.
inline constexpr Qt::WindowFlags kToolWindow = Qt::Tool;
inline constexpr Qt::WindowFlags kOnTopToolWindow = Qt::Tool | Qt::WindowStaysOnTopHint;
// A question or a choice: a title and a close button; the window manager is told that it
// cannot be minimised or maximised (openbox draws those buttons all the same).
inline constexpr Qt::WindowFlags kQuestionDialog =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// Makes a window visible and brings it to the front.
inline void ShowWindow(QWidget* w) {
    w->show();
    w->raise();
    w->activateWindow();
}

} // namespace kv4
