/*
 * Runs the whole program inside a TestProgram and looks at the two windows that introduce it, the
 * splash and the about box. A fresh TestProgram in each test means fresh splash timers and a
 * closed about box, so the tests may run in any order. Where a window closes by timer or gets
 * focus through events, the QTRY macros turn the event loop while they wait. Plain checks serve
 * where the result is there as soon as the click returns.
 */
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "gui/windows/main/TAboutBox.h"
#include "gui/windows/main/Tprimero.h"
#include "support/TestProgram.h"

using namespace kv4;

class SplashAboutTest : public QObject {
    Q_OBJECT
private slots:
    void bothSplashesShowThenCloseAfterTwoSeconds();
    void splashWindow();
    void aboutBoxOpensOnceAndClosesWithOk();
    void creditLinesStandOnThePlainGround();
};

// The credit lines are written on the beige ground beside the figure, not over it: under
// each line the picture holds only its ground colour.
void SplashAboutTest::creditLinesStandOnThePlainGround() {
    TestProgram t;
    TAboutBox* about = t.program.windows().AboutBox;
    auto* picture = about->findChild<QLabel*>(QStringLiteral("ProgramIcon"));
    QVERIFY(picture);
    const QImage image = picture->pixmap().toImage();
    // Takes the ground colour from one pixel, an eighth of the width in and halfway down; a
    // picture 400 wide would be sampled at x = 50.
    const QColor ground = image.pixelColor(image.width() / 8, image.height() / 2);
    for (const char* name : {"Version", "Copyright", "Comments"}) {
        auto* line = about->findChild<QLabel*>(QString::fromLatin1(name));
        QVERIFY(line);
        // The text's own extent, where the label is drawn over the picture.
        const QRect text(picture->mapFrom(line->parentWidget(), line->pos()),
                         QSize(line->fontMetrics().horizontalAdvance(line->text()),
                               line->fontMetrics().height()));
        // The loop runs four columns past the text's right edge as a margin. A pixel outside the
        // image reads as an invalid colour, so a line that overruns the picture fails as well.
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right() + 4; ++x)
                QVERIFY2(image.pixelColor(x, y) == ground,
                         qPrintable(QStringLiteral("%1 at %2,%3").arg(name).arg(x).arg(y)));
    }
}

void SplashAboutTest::bothSplashesShowThenCloseAfterTwoSeconds() {
    QElapsedTimer clock;
    // Started before the program is built, so the measured time includes the whole run of both
    // timers.
    clock.start();
    TestProgram t;
    const QList<Tprimero*> splashes{t.program.mainWindow().splash(), t.program.windows().primero};
    QVERIFY(splashes[0] && splashes[1] && splashes[0] != splashes[1]);
    for (Tprimero* s : splashes) {
        QVERIFY(s->isVisible());
        QCOMPARE(s->Timer1()->interval(), 2000);
        QVERIFY(s->Timer1()->isActive());
    }
    QTRY_VERIFY_WITH_TIMEOUT(!splashes[0]->isVisible() && !splashes[1]->isVisible(), 5000);
    // Qt's coarse timers, the default kind, may fire 5 % early: 2000 - 100 = 1900.
    QVERIFY2(clock.elapsed() >= 1900, "a splash stays for two seconds");
}

void SplashAboutTest::splashWindow() {
    TestProgram t;
    Tprimero* s = t.program.windows().primero;
    QCOMPARE(s->windowTitle(), QStringLiteral("Simulador de Computadora"));
    QVERIFY(s->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(s->geometry(), QRect(154, 81, 398, 295));
    QCOMPARE(s->findChild<QLabel*>("ProductName")->text(), QStringLiteral("KORVALE i+4"));
    QCOMPARE(s->findChild<QLabel*>("ProgramIcon")->pixmap().size(), QSize(371, 277));

    // The timer's own event closes the splash.
    s->Timer1()->setInterval(0);
    // With interval 0 the timeout comes on the next pass of the event loop, which QTRY_VERIFY
    // turns.
    s->Timer1()->start();
    QTRY_VERIFY(!s->isVisible());
}

void SplashAboutTest::aboutBoxOpensOnceAndClosesWithOk() {
    TestProgram t;
    t.program.showMainWindow();
    TAboutBox* box = t.program.windows().AboutBox;
    QVERIFY(!box->isVisible());
    t.click("Acercade1");
    QVERIFY(box->isVisible());
    QVERIFY(!box->isModal());
    QCOMPARE(box->windowTitle(), QStringLiteral("About"));
    auto* title = box->findChild<QLabel*>("Title");
    // The comparison is exact, trailing space included.
    QCOMPARE(title->text(), QStringLiteral("Simulador de Computadora Did\u00E1ctica "));
    QVERIFY(title->font().bold() && title->font().underline());
    QCOMPARE(title->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    QCOMPARE(box->findChild<QLabel*>("ProductName")->text(), QStringLiteral("KORVALE i+4"));
    // Focus arrives with the window's activation, an event that comes after the click, so this
    // check waits.
    QTRY_VERIFY(box->OKButton()->hasFocus());

    t.click("Acercade1");
    QCOMPARE(t.program.mainWindow().findChildren<TAboutBox*>().size(), 1);
    QVERIFY(box->isVisible());

    QTest::mouseClick(box->OKButton(), Qt::LeftButton);
    QVERIFY(!box->isVisible());
}

QTEST_MAIN(SplashAboutTest)
#include "SplashAboutTest.moc"
