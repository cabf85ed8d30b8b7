#pragma once

#include <QColor>

#include <initializer_list>

class QLabel;
class QLineEdit;
class QWidget;

namespace kv4 {

// The boxes of a register panel ("REGISTROS" of step-by-step execution and of the run's
// result): a grey title box beside each value box.
inline const QColor kRegisterTitleGrey{128, 128, 128};

// A disabled title box in `colour`, with white serif bold text.
QLineEdit* RegisterTitleBox(const char* name, const char* text, QWidget* parent);
void PaintRegisterTitle(QLineEdit* box, const QColor& colour);

// A value box wide enough for `widest` in the box's font. One the user does not edit is
// disabled but still reads black on white.
QLineEdit* RegisterValueBox(const char* name, const char* widest, bool editable, QWidget* parent);

// Room in the status line for the longest of `texts` (model texts), so the window keeps its size
// whichever it shows.
void FitStatusTexts(QLabel* status, std::initializer_list<const char*> texts);

} // namespace kv4
