/*
 * Shows a fixed-size picture window that a single-shot timer closes. The timer starts in the
 * constructor, so its time runs whether or not the window has been shown yet.
 */
#include "gui/windows/main/Tprimero.h"

#include <QTimer>

#include "gui/kit/WindowFlags.h"
#include "gui/windows/main/SplashLabels.h"
#include "gui/windows/main/SplashPicture.h"

namespace kv4 {

Tprimero::Tprimero(QWidget* parent)
    : QWidget(parent, kOnTopToolWindow | Qt::MSWindowsFixedSizeDialogHint),
      m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("primero"));
    setWindowTitle(QStringLiteral("Simulador de Computadora"));
    setGeometry(154, 81, 398, 295);
    setFixedSize(398, 295);
    // Half the space left on each side centres the picture in the 398 by 295 window.
    AddSplashPicture(this,
                     QPoint((398 - kSplashPictureWidth) / 2, (295 - kSplashPictureHeight) / 2));

    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(kShowMilliseconds);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &Tprimero::Timer1Timer);
    m_timer->start();
}

void Tprimero::Timer1Timer() {
    close();
}

} // namespace kv4
