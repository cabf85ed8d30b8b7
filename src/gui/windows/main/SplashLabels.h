#pragma once

#include <QPoint>

class QWidget;

namespace kv4 {

// The picture with the product name over it and the credit lines, as the splash and the about
// box show it; `origin` is the picture's top left corner inside `parent`.
void AddSplashPicture(QWidget* parent, QPoint origin);

} // namespace kv4
