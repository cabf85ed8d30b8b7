/*
 * Maps the family names the windows ask for onto substitutes, and builds fonts of those families.
 * Sizes are in pixels, so a font keeps its height whatever the screen's DPI.
 */
#include "gui/kit/Fonts.h"

#include <QStringList>

namespace kv4 {

void InstallFontSubstitutions() {
    QFont::insertSubstitutions(kSystemFamily, {"DejaVu Sans Mono"});
    QFont::insertSubstitutions(kTahomaFamily, {"DejaVu Sans"});
    // Small Fonts labels sit close together in the diagram: the condensed face keeps them apart.
    QFont::insertSubstitutions(kSmallFontsFamily, {"DejaVu Sans Condensed", "DejaVu Sans"});
}

QFont SystemFont(int pixelSize) {
    QFont f(kSystemFamily);
    f.setPixelSize(pixelSize);
    f.setBold(true);
    f.setFixedPitch(true);
    // Guides the font matching towards a typewriter face if the family cannot be matched.
    f.setStyleHint(QFont::TypeWriter);
    return f;
}

QFont TahomaFont(int pixelSize, bool bold) {
    QFont f(kTahomaFamily);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

QFont SmallFont(int pixelSize, bool bold) {
    QFont f(kSmallFontsFamily);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setStretch(QFont::Condensed);
    return f;
}

} // namespace kv4
