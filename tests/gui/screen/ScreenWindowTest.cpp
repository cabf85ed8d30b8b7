#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "core/Execute.h"
#include "gui/windows/run/ConsoleWindow.h"
#include "gui/windows/screen/TPANTALLA.h"
#include "support/TestProgram.h"

using namespace kv4;

class ScreenWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() { t = std::make_unique<TestProgram>(); }
    void cleanup() { t.reset(); }

    void hiddenUntilAStoreTo4095();
    void offHidesAndTheNextStoreShowsTheOldTextAgain();
    void aRunRepaintsOnceWhenEventsAreDispatched();
    void lineBreakCharactersKeepTheFiveLines();
    void printingLeavesTheKeyboardWithTheConsole();
    void windowLooksLikeAMonitor();

private:
    // Stores the character `c` to address 4095 with ST X,(/10) as a program does.
    void store(std::uint8_t c) {
        TMachineState& s = t->program.state();
        s.MP[10] = 4095;
        s.MP[100] = 00512;
        s.X = c;
        s.ExecAddr = 100;
        QCOMPARE(ExecuteInstruction(s), ExecOutcome::ScreenWritten);
        screen()->screenWritten();
    }
    TPANTALLA* screen() { return t->program.windows().PANTALLA; }
    std::unique_ptr<TestProgram> t;
};

void ScreenWindowTest::hiddenUntilAStoreTo4095() {
    QCOMPARE(t->program.context().screen, static_cast<ScreenListener*>(screen()));
    QVERIFY(!screen()->isVisible());
    store('H');
    QTRY_VERIFY(screen()->isVisible());
    QCOMPARE(screen()->memoLine(1), QStringLiteral("H"));
    for (int line : {0, 2, 3, 4})
        QVERIFY(screen()->memoLine(line).isEmpty());
}

void ScreenWindowTest::offHidesAndTheNextStoreShowsTheOldTextAgain() {
    store('A');
    QTRY_VERIFY(screen()->isVisible());
    QTest::mouseClick(screen()->Button2(), Qt::LeftButton);
    QVERIFY(!screen()->isVisible());
    store('B');
    QTRY_VERIFY(screen()->isVisible());
    QCOMPARE(screen()->memoLine(1), QStringLiteral("AB"));
}

void ScreenWindowTest::aRunRepaintsOnceWhenEventsAreDispatched() {
    // 41 characters in a row, as a running program prints them: the memo changes only when
    // events are dispatched, and then shows both rows.
    for (int i = 0; i < 41; ++i)
        store(static_cast<std::uint8_t>('a' + i % 26));
    QVERIFY(screen()->memoLine(1).isEmpty());
    QTRY_VERIFY(screen()->isVisible());
    QCOMPARE(screen()->memoLine(1), QStringLiteral("abcdefghijklmnopqrstuvwxyzabcdefghijklmn"));
    QCOMPARE(screen()->memoLine(2), QStringLiteral("o"));
}

void ScreenWindowTest::lineBreakCharactersKeepTheFiveLines() {
    store('x');
    store(10); // a line feed is one more character of the text, not a new line
    store(0xF1);
    QTRY_COMPARE(screen()->memoLine(1), QStringLiteral("x \u00F1"));
    QCOMPARE(screen()->Memo1()->document()->blockCount(), 5);
}

void ScreenWindowTest::printingLeavesTheKeyboardWithTheConsole() {
    // A program that echoes keys prints while the user is typing into the console: every
    // character printed refreshes the screen window, which must leave the keys with the console.
    // (The offscreen platform activates every window it shows, so the first store is not tried.)
    store('h');
    QTRY_VERIFY(screen()->isVisible());
    ConsoleWindow* console = t->program.windows().Console;
    console->open("Ejecutando...");
    console->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(console));
    for (const char c : {'o', 'l', 'a'})
        store(static_cast<std::uint8_t>(c));
    QTRY_COMPARE(screen()->memoLine(1), QStringLiteral("hola"));
    QCOMPARE(QApplication::activeWindow(), console);
}

void ScreenWindowTest::windowLooksLikeAMonitor() {
    QCOMPARE(screen()->windowTitle(), QStringLiteral("PANTALLA  DE KORVALE i+4"));
    QVERIFY(screen()->windowFlags() & Qt::WindowStaysOnTopHint);
    QPlainTextEdit* memo = screen()->Memo1();
    QVERIFY(!memo->isEnabled());
    QCOMPARE(memo->palette().color(QPalette::Disabled, QPalette::Base), QColor(Qt::black));
    QCOMPARE(memo->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::white));
    QVERIFY(memo->font().bold());
    QCOMPARE(memo->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(screen()->Button2()->text(), QStringLiteral("off"));
    // Forty capitals fit on one row of the tube.
    const QFontMetrics metrics(memo->font());
    const int room = memo->contentsRect().width() - 2 * int(memo->document()->documentMargin());
    QVERIFY2(metrics.horizontalAdvance(QString(40, u'M')) <= room, "40 columns fit");
    for (const char* edit : {"Edit1", "Edit2", "Edit3", "Edit4"})
        QVERIFY2(!screen()->findChild<QWidget*>(edit)->isEnabled(), edit);
}

QTEST_MAIN(ScreenWindowTest)
#include "ScreenWindowTest.moc"
