/*
 * Runs the help window from a request in the menu through to browsing, searching and failing. The
 * tests that use the GUI build their own TestProgram, put a path in the context's helpFile and
 * click "Contenido1"; the HelpWindow then comes from the main window, and failures come from the
 * recorded dialogs. The path has to be set before the click that should use it. The last test
 * needs no TestProgram: it calls FindHelpFile on real folders to check where a manual is looked
 * for and in which order.
 */
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "gui/windows/help/HelpFile.h"
#include "gui/windows/help/HelpWindow.h"
#include "support/TestProgram.h"

using namespace kv4;

class HelpTest : public QObject {
    Q_OBJECT
private slots:
    void contentsOpensTheManual();
    void linksBackForwardAndFind();
    void missingManualIsReportedAndTheProgramGoesOn_data();
    void missingManualIsReportedAndTheProgramGoesOn();
    void manualIsFoundBesideTheProgramFirst();

private:
    // KV4_TEST_DATA has to be a string literal, because it is joined to the rest of the path when
    // the file is compiled.
    const QString fixture = QStringLiteral(KV4_TEST_DATA "/help/KORVALE4.html");
};

void HelpTest::contentsOpensTheManual() {
    TestProgram t;
    t.program.context().helpFile = fixture;
    t.click("Contenido1");
    HelpWindow* help = t.program.mainWindow().helpWindow();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->browser()->source(), QUrl::fromLocalFile(fixture));
    QCOMPARE(help->browser()->documentTitle(), QStringLiteral("Contenido de prueba"));
    QVERIFY(t.dialogs.shown().empty());

    // A second request reuses the window and goes back to the contents.
    help->browser()->setSource(QUrl(QStringLiteral("registros.html")));
    t.click("Contenido1");
    // The help window is a child of the main window, so counting children of that type shows
    // whether the second click made another one.
    QCOMPARE(t.program.mainWindow().findChildren<HelpWindow*>().size(), 1);
    QCOMPARE(help->browser()->documentTitle(), QStringLiteral("Contenido de prueba"));
}

void HelpTest::linksBackForwardAndFind() {
    TestProgram t;
    t.program.context().helpFile = fixture;
    t.click("Contenido1");
    HelpWindow* help = t.program.mainWindow().helpWindow();
    QTextBrowser* browser = help->browser();

    // Follow the link with the keyboard, as a user without a mouse does.
    browser->setFocus();
    // Tab selects the first link on the page and Return follows it, so the fixture's first link
    // must lead to the page titled "Registros".
    QTest::keyClick(browser, Qt::Key_Tab);
    QTest::keyClick(browser, Qt::Key_Return);
    QCOMPARE(browser->documentTitle(), QStringLiteral("Registros"));

    auto* back = help->findChild<QAction*>("HelpBack");
    auto* forward = help->findChild<QAction*>("HelpForward");
    QVERIFY(back->isEnabled());
    back->trigger();
    QCOMPARE(browser->documentTitle(), QStringLiteral("Contenido de prueba"));
    QVERIFY(forward->isEnabled());
    forward->trigger();
    QCOMPARE(browser->documentTitle(), QStringLiteral("Registros"));
    help->findChild<QAction*>("HelpContents")->trigger();
    QCOMPARE(browser->documentTitle(), QStringLiteral("Contenido de prueba"));

    // The search runs on the contents page, which the step before has just brought back.
    QTest::keyClicks(help->findBox(), "acumulador");
    QTest::keyClick(help->findBox(), Qt::Key_Return);
    QCOMPARE(browser->textCursor().selectedText(), QStringLiteral("acumulador"));
    // Past the last match the search goes round to the first one.
    help->findNext();
    QCOMPARE(browser->textCursor().selectedText(), QStringLiteral("acumulador"));
    // Read while the last search had a match, so this is the colour to compare with after a
    // failure.
    const QColor normal = help->findBox()->palette().color(QPalette::Base);
    help->findBox()->setText(QStringLiteral("no aparece"));
    help->findNext();
    QVERIFY(browser->textCursor().selectedText().isEmpty());
    QVERIFY2(help->findBox()->palette().color(QPalette::Base) != normal, "not found is shown");
    // Backspace leaves "no aparec", which has not been searched for yet: editing the text is
    // enough to restore the colour.
    QTest::keyClick(help->findBox(), Qt::Key_Backspace);
    QCOMPARE(help->findBox()->palette().color(QPalette::Base), normal);
}

void HelpTest::missingManualIsReportedAndTheProgramGoesOn_data() {
    QTest::addColumn<QString>("helpFile");
    QTest::newRow("none found") << QString();
    QTest::newRow("removed since start-up") << QStringLiteral("/nonexistent/KORVALE4.html");
    // The path exists here, so a test for existence alone would not be enough to report the error.
    QTest::newRow("a folder") << QStringLiteral(KV4_TEST_DATA);
}

void HelpTest::missingManualIsReportedAndTheProgramGoesOn() {
    QFETCH(QString, helpFile);
    TestProgram t;
    t.program.context().helpFile = helpFile;
    t.click("Contenido1");
    QCOMPARE(t.dialogs.texts(), QStringList{"Cannot find the help file KORVALE4.html."});
    QCOMPARE(t.dialogs.shown()[0].kind, ScriptedDialogs::Kind::Error);
    // A failed request leaves no help window behind, not even a hidden one.
    QVERIFY(!t.program.mainWindow().helpWindow());

    t.dialogs.clear();
    // The same program gets a good path and the next click works, so the path is read at each
    // request and a failure is not remembered.
    t.program.context().helpFile = fixture;
    t.click("Contenido1");
    QVERIFY(t.program.mainWindow().helpWindow()->isVisible());
}

void HelpTest::manualIsFoundBesideTheProgramFirst() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The program of the build folder finds the source tree's manual through the link beside it.
    const QString shipped = FindHelpFile(QCoreApplication::applicationDirPath());
    QCOMPARE(QFileInfo(shipped).canonicalFilePath(),
             QFileInfo(KV4_SOURCE_DIR "/resources/help/KORVALE4.html").canonicalFilePath());
    // Nothing beside a program anywhere else: no manual, whatever tree it was built from.
    QCOMPARE(FindHelpFile(dir.path()), QString());

    // The places are filled in reverse order of preference: the copy in "help" is found while it
    // is alone, then the one directly in the folder wins over it.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("help")));
    QVERIFY(QFile::copy(fixture, dir.filePath(QStringLiteral("help/KORVALE4.html"))));
    QCOMPARE(FindHelpFile(dir.path()), dir.filePath(QStringLiteral("help/KORVALE4.html")));
    QVERIFY(QFile::copy(fixture, dir.filePath(QStringLiteral("KORVALE4.html"))));
    QCOMPARE(FindHelpFile(dir.path()), dir.filePath(QStringLiteral("KORVALE4.html")));
}

QTEST_MAIN(HelpTest)
#include "HelpTest.moc"
