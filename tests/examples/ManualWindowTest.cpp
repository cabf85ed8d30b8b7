// The shipped manual in the program's help window: "&Contenido" opens its contents, its links,
// back and forward lead through its pages, and a message copied from an error box is found on
// the messages page exactly as the box shows it.

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>

#include "asm/Diagnostics.h"
#include "core/Charset.h"
#include "gui/windows/help/HelpWindow.h"
#include "support/TestProgram.h"

using namespace kv4;

class ManualWindowTest : public QObject {
    Q_OBJECT
private slots:
    void contentsLinksBackAndForward();
    void everyPageOpensWithItsTitle();
    void messagesAreFoundLetterForLetter_data();
    void messagesAreFoundLetterForLetter();

private:
    HelpWindow* openManual(TestProgram& t) {
        t.click("Contenido1");
        return t.program.mainWindow().helpWindow();
    }
    const QDir help{QStringLiteral(KV4_HELP_DIR)};
};

void ManualWindowTest::contentsLinksBackAndForward() {
    TestProgram t;
    HelpWindow* window = openManual(t);
    QVERIFY(window && window->isVisible());
    QTextBrowser* browser = window->browser();
    // The program of the build folder reaches the source tree's manual through bin/help.
    QCOMPARE(QFileInfo(browser->source().toLocalFile()).canonicalFilePath(),
             QFileInfo(help.absoluteFilePath("KORVALE4.html")).canonicalFilePath());
    QCOMPARE(browser->documentTitle(), QStringLiteral("KORVALE+i4 - Contenido"));
    QVERIFY(t.dialogs.shown().empty());

    // The first link of the contents is the first chapter.
    browser->setFocus();
    QTest::keyClick(browser, Qt::Key_Tab);
    QTest::keyClick(browser, Qt::Key_Return);
    QCOMPARE(browser->documentTitle(), QStringLiteral("KORVALE+i4 - La m\u00E1quina"));

    // Each chapter leads on to the next one through its navigation line.
    browser->setSource(QUrl(QStringLiteral("palabra.html")));
    QCOMPARE(browser->documentTitle(),
             QStringLiteral("KORVALE+i4 - La palabra de instrucci\u00F3n"));

    auto* back = window->findChild<QAction*>("HelpBack");
    auto* forward = window->findChild<QAction*>("HelpForward");
    back->trigger();
    QCOMPARE(browser->documentTitle(), QStringLiteral("KORVALE+i4 - La m\u00E1quina"));
    back->trigger();
    QCOMPARE(browser->documentTitle(), QStringLiteral("KORVALE+i4 - Contenido"));
    forward->trigger();
    QCOMPARE(browser->documentTitle(), QStringLiteral("KORVALE+i4 - La m\u00E1quina"));

    // A link with an anchor to another page.
    browser->setSource(QUrl(QStringLiteral("ejemplos.html#eco")));
    QCOMPARE(browser->documentTitle(), QStringLiteral("KORVALE+i4 - Programas de ejemplo"));
    window->findChild<QAction*>("HelpContents")->trigger();
    QCOMPARE(browser->documentTitle(), QStringLiteral("KORVALE+i4 - Contenido"));
}

void ManualWindowTest::everyPageOpensWithItsTitle() {
    TestProgram t;
    QTextBrowser* browser = openManual(t)->browser();
    const QStringList pages = help.entryList({QStringLiteral("*.html")}, QDir::Files);
    QVERIFY(pages.size() > 10);
    for (const QString& page : pages) {
        browser->setSource(QUrl(page));
        QVERIFY2(browser->documentTitle().startsWith(QStringLiteral("KORVALE+i4 - ")),
                 qPrintable(page));
        // The pages are UTF-8: no replacement character from a wrong decoding.
        QVERIFY2(!browser->toPlainText().contains(QChar(0xFFFD)), qPrintable(page));
        QVERIFY2(browser->toPlainText().contains(QStringLiteral("Contenido")), qPrintable(page));
    }
}

void ManualWindowTest::messagesAreFoundLetterForLetter_data() {
    QTest::addColumn<int>("diagnostic");
    QTest::addColumn<int>("line");
    QTest::newRow("D1") << int(Diagnostic::NullLine) << 2;
    QTest::newRow("D2, two leading blanks") << int(Diagnostic::UnknownSymbol) << 2;
    QTest::newRow("D9, no period") << int(Diagnostic::BadWordValue) << 3;
    QTest::newRow("D12") << int(Diagnostic::RepeatedOrg) << 3;
    QTest::newRow("D14") << int(Diagnostic::FinsubrExpected) << 0;
    QTest::newRow("D18") << int(Diagnostic::UndeclaredOrigin) << 0;
}

void ManualWindowTest::messagesAreFoundLetterForLetter() {
    QFETCH(int, diagnostic);
    QFETCH(int, line);
    TestProgram t;
    HelpWindow* window = openManual(t);
    window->browser()->setSource(QUrl(QStringLiteral("mensajes.html")));
    const QString text = QString::fromStdString(
        Cp1252ToUtf8(DiagnosticText(static_cast<Diagnostic>(diagnostic), line)));
    QVERIFY(window->browser()->toPlainText().contains(text));
    window->findBox()->setText(text);
    QTest::keyClick(window->findBox(), Qt::Key_Return);
    QCOMPARE(window->browser()->textCursor().selectedText(), text);
}

QTEST_MAIN(ManualWindowTest)
#include "ManualWindowTest.moc"
