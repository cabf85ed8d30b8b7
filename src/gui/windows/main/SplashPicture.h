#pragma once

#include <QPixmap>

namespace kv4 {

inline constexpr int kSplashPictureWidth = 371;
inline constexpr int kSplashPictureHeight = 277;

// The picture of the splash and the about box: a smiling figure with a monitor for a head,
// holding a keyboard, on a plain beige ground.
QPixmap SplashPicture();

} // namespace kv4
