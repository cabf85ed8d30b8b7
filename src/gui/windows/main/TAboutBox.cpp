/*
 * Lays out a fixed-size about box by hand: an underlined title, a sunken panel holding the splash
 * artwork, and an OK button that closes it. Positions are computed from the box and picture sizes,
 * so a change to those constants moves the parts along.
 */
#include "gui/windows/main/TAboutBox.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "gui/windows/main/SplashLabels.h"
#include "gui/windows/main/SplashPicture.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/WindowFlags.h"

namespace kv4 {

namespace {
constexpr int kWidth = 401;
constexpr int kHeight = 374;
} // namespace

TAboutBox::TAboutBox(AppContext&, QWidget* parent)
    : QWidget(parent, kToolWindow | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(kWidth, kHeight);

    auto* title = new QLabel(QStringLiteral("Simulador de Computadora Did\u00E1ctica "), this);
    title->setObjectName(QStringLiteral("Title"));
    QFont titleFont = TahomaFont(15, true);
    titleFont.setUnderline(true);
    title->setFont(titleFont);
    QPalette maroon = title->palette();
    maroon.setColor(QPalette::WindowText, QColor(128, 0, 0));
    title->setPalette(maroon);
    // The width used for centring is right only once the label has been sized to its final font.
    title->adjustSize();
    title->move((kWidth - title->width()) / 2, 8);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
    // The panel is 4 pixels larger than the picture on each side: (401 - 371) / 2 - 4 puts it at
    // 11, and its width of 379 leaves 11 on the right too.
    const int frameLeft = (kWidth - kSplashPictureWidth) / 2 - 4;
    panel->setGeometry(frameLeft, 34, kSplashPictureWidth + 8, kSplashPictureHeight + 8);
    AddSplashPicture(panel, QPoint(4, 4));

    // The platform's own OK, in its language ("Aceptar" in Spanish), centred under the picture.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setObjectName(QStringLiteral("Buttons"));
    // Gives x 163 and y 337, which leaves 12 pixels below the button.
    buttons->setGeometry((kWidth - 75) / 2, kHeight - 25 - 12, 75, 25);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setDefault(true);
    m_ok->setFixedSize(75, 25);
    connect(m_ok, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
}

void TAboutBox::OKButtonClick() {
    close();
}

void TAboutBox::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Focus is set at each showing, so the keyboard can press OK at once.
    m_ok->setFocus(Qt::OtherFocusReason);
}

} // namespace kv4
