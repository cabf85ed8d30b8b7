/*
 * Builds the splash artwork from plain child labels: one holds the picture and the others carry
 * text over it. The labels are siblings placed by hand, so each position is offset by origin, and
 * the picture has to be created first because later siblings are stacked above it.
 */
#include "gui/windows/main/SplashLabels.h"

#include <QLabel>

#include "gui/windows/main/SplashPicture.h"
#include "gui/kit/Fonts.h"

namespace kv4 {

namespace {

QLabel* overlay(QWidget* parent, const char* name, const QString& text, const QFont& font,
                const QColor& colour) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    // No layout manages the label, so it must take the size of its text here, after the font is
    // set.
    label->adjustSize();
    return label;
}

} // namespace

void AddSplashPicture(QWidget* parent, QPoint origin) {
    auto* picture = new QLabel(parent);
    picture->setObjectName(QStringLiteral("ProgramIcon"));
    picture->setPixmap(SplashPicture());
    picture->setGeometry(origin.x(), origin.y(), kSplashPictureWidth, kSplashPictureHeight);

    QFont titleFont = TahomaFont(34, true);
    QLabel* title =
        overlay(parent, "ProductName", QStringLiteral("KORVALE i+4"), titleFont, QColor(128, 0, 0));
    title->move(origin + QPoint(12, 6));

    // Small enough that the longest line ends before the figure's shadow.
    const QFont creditFont = TahomaFont(10);
    const QColor ink(60, 45, 30);
    const char* names[] = {"Version", "Copyright", "Comments"};
    const QString lines[] = {
        QStringLiteral("Versi\u00F3n 4"),
        QStringLiteral("Simulador para la ense\u00F1anza"),
        QStringLiteral("de la arquitectura de computadoras"),
    };
    // With a picture height of 277 the credit rows start at 213, 231 and 249 below the origin.
    int y = kSplashPictureHeight - 64;
    // names and lines are paired by index, so a new credit needs an entry in both and a higher
    // bound.
    for (int i = 0; i < 3; ++i) {
        QLabel* credit = overlay(parent, names[i], lines[i], creditFont, ink);
        credit->move(origin + QPoint(14, y));
        y += 18;
    }
}

} // namespace kv4
