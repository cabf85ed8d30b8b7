#pragma once

#include <QFont>

namespace kv4 {

// The windows name their fonts by these families; InstallFontSubstitutions maps them onto
// fonts that every Debian machine has.
inline constexpr const char* kSystemFamily = "System";
inline constexpr const char* kTahomaFamily = "Tahoma";
inline constexpr const char* kSmallFontsFamily = "Small Fonts";

void InstallFontSubstitutions();

// "System": bold and fixed-pitch.
QFont SystemFont(int pixelSize = 13);
QFont TahomaFont(int pixelSize, bool bold = false);
QFont SmallFont(int pixelSize, bool bold = false);

} // namespace kv4
