/*
 * Opens assembler listings over a program that init has already assembled, and checks what they
 * show, save and print. A listing joins source lines with addresses and memory words, so the tests
 * change the source, the grid or the editor between two listings to see which part follows. Menu
 * actions are triggered by name, while answers for file, font and print dialogs are set beforehand
 * and the dialogs shown are read back afterwards. The context's ListingOpen and latestListing are
 * the state shared between listings and the main window, and the closing tests depend on both.
 */
#include <QAction>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "gui/windows/source/TFuente.h"
#include "gui/windows/listing/ListingMargin.h"
#include "gui/windows/listing/TListado.h"
#include "support/Files.h"
#include "support/TestProgram.h"
#include "gui/kit/Fonts.h"

using namespace kv4;

namespace {

const std::vector<std::string> kExample = {
    "; ejemplo",        ".ORG 10;",   "N .DATA 5;", "UNO .EQU 1;",
    "INICIO: LD A,/N;", "SUB A,#1;",  "ST A,/N;",   "BZ /FIN;",
    "BR /INICIO;",      "FIN: HALT;", ".END;"};

} // namespace

class ListingWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function, so each starts with a new program whose memory holds the
    // assembled example. If the assembly fails here, Qt Test does not run the test function.
    void init() {
        t = std::make_unique<TestProgram>();
        AppContext& app = t->program.context();
        QVERIFY(app.assembler.AssembleSource(app.state, app.grid, kExample, "").succeeded());
    }
    void cleanup() { t.reset(); }

    void windowShowsTheListingReadOnlyInTheEditorsFont();
    void everyListingIsANewWindow();
    void closeFromTheListingAndFromTheMainWindow();
    void windowManagersCloseButtonClosesAsCerrar();
    void saveWritesTheListingFile();
    void saveFailureIsReported();
    void wrappedLinesAreShownInPieces();
    void longLinesScrollSidewaysButPrintAsWrapped();
    void listingFromTheMenusAfterAssembling();
    void printingUsesTheEditorsCurrentFontAndTheRowsShown();

private:
    // Each call opens one more window on the same source, so a test that needs a particular window
    // has to keep the pointer it got.
    TListado* listing() {
        return TListado::ShowListing(t->program.context(), kExample, SystemFont(14));
    }
    std::unique_ptr<TestProgram> t;
};

void ListingWindowTest::windowShowsTheListingReadOnlyInTheEditorsFont() {
    TListado* w = listing();
    QCOMPARE(w->windowTitle(), QStringLiteral("LISTADO DE ENSAMBLADOR"));
    QCOMPARE(w->size(), QSize(652, 300));
    const Qt::WindowFlags flags = w->windowFlags();
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    // The window does not ask for a close button; its own "Cerrar1" entry closes it.
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(w->isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The distance is the sum of both axes, so 2 allows one pixel of rounding in each direction.
    QVERIFY2((w->frameGeometry().center() - screen.center()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2 %3x%4 screen %5,%6")
                            .arg(w->frameGeometry().x())
                            .arg(w->frameGeometry().y())
                            .arg(w->frameGeometry().width())
                            .arg(w->frameGeometry().height())
                            .arg(screen.center().x())
                            .arg(screen.center().y())));

    QPlainTextEdit* memo = w->memolist();
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->font(), SystemFont(14));
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    const QStringList text = memo->toPlainText().split(u'\n');
    QCOMPARE(text.size(), 11);
    // Number, address and word, then the source text, separated by tabs. The .END line below has
    // no address or word but keeps its tabs, so the source column stays aligned.
    QCOMPARE(text[4], QStringLiteral("   5 -\t(0010)  1000\tINICIO: LD A,/N;"));
    QCOMPARE(text[10], QStringLiteral("  11 -\t\t\t.END;"));

    QVERIFY(t->program.context().ListingOpen);
    QCOMPARE(t->program.context().latestListing.data(), w);
}

void ListingWindowTest::everyListingIsANewWindow() {
    TListado* first = listing();
    // Memory changed in the grid since: only the new window shows it.
    t->program.grid().setCell(MemoryGrid::kOctal, 10 + 1, "7777");
    TListado* second = listing();
    QVERIFY(first != second);
    QVERIFY(first->isVisible());
    QVERIFY(second->isVisible());
    // Grid row 11 is address 10, since the row is the address plus one. The source is the same for
    // both windows, so 7777 in the second shows that words are taken from memory when a listing is
    // made, and that an open listing is not refreshed.
    QVERIFY(first->memolist()->toPlainText().contains(QStringLiteral("(0010)  1000")));
    QVERIFY(second->memolist()->toPlainText().contains(QStringLiteral("(0010)  7777")));
    QCOMPARE(t->program.context().latestListing.data(), second);
}

void ListingWindowTest::closeFromTheListingAndFromTheMainWindow() {
    AppContext& app = t->program.context();
    TListado* older = listing();
    TListado* latest = listing();
    trigger(latest, "Cerrar1");
    QVERIFY(!latest->isVisible());
    // Closing the latest listing clears the flag even though the older one is still open: the flag
    // follows the latest listing and does not count windows.
    QVERIFY(!app.ListingOpen);

    // The main window's "&Cerrar" leaves alone what the flag does not name.
    t->program.mainWindow().applyMenuEvent(MenuEvent::NewDocument);
    t->click("Cerrar1");
    QVERIFY(older->isVisible());

    // With the flag set again, the main window's close reaches the latest listing only. The older
    // one stays open, and the flag stays set because this path does not clear it, unlike the
    // listing's own "Cerrar1".
    TListado* third = listing();
    QVERIFY(app.ListingOpen);
    t->program.mainWindow().applyMenuEvent(MenuEvent::NewDocument);
    t->click("Cerrar1");
    QVERIFY(!third->isVisible());
    QVERIFY(older->isVisible());
    QVERIFY(app.ListingOpen);
}

void ListingWindowTest::windowManagersCloseButtonClosesAsCerrar() {
    // Window managers such as openbox draw a close button on every window whatever the window
    // asks for; pressing it (a close from outside the program) acts as the window's "&Cerrar".
    AppContext& app = t->program.context();
    TListado* w = listing();
    QVERIFY(app.ListingOpen);
    // Closing through the window handle takes the route of a close request from the window system,
    // and the result is true only if the window accepts it.
    QVERIFY(w->windowHandle()->close());
    QVERIFY(!w->isVisible());
    QVERIFY(!app.ListingOpen);
}

void ListingWindowTest::saveWritesTheListingFile() {
    QTemporaryDir dir;
    TListado* w = listing();

    // An empty answer is a cancelled dialog. The request is still recorded, so its title, filter
    // and options can be checked before anything is saved.
    t->dialogs.answerFile(std::nullopt);
    trigger(w, "Guardar1");
    const auto& shown = t->dialogs.shown();
    QCOMPARE(shown.size(), std::size_t(1));
    QCOMPARE(shown[0].kind, ScriptedDialogs::Kind::SaveFile);
    QCOMPARE(shown[0].request.title, QStringLiteral("GUARDAR  -  Listado de Ensamblador"));
    QCOMPARE(shown[0].request.filter, QStringLiteral("KORVALE+i4   (*.lst)|*.LST"));
    QCOMPARE(shown[0].request.fileName, QStringLiteral("*.lst"));
    QVERIFY(shown[0].request.options & Dialogs::OverwritePrompt);
    QVERIFY(QDir(dir.path()).isEmpty());

    // No extension is added to the name typed.
    const QString path = dir.filePath(QStringLiteral("listado"));
    t->dialogs.answerFile(path);
    trigger(w, "Guardar1");
    const std::string expected = readBytes(KV4_SOURCE_DIR "/tests/model/asm/data/ejemplo.lst");
    QVERIFY(!expected.empty());
    // Compared as bytes, so line ends, tabs and encoding must match the reference file too.
    QCOMPARE(readBytes(path.toStdString()), expected);
    QCOMPARE(t->dialogs.shown().size(), std::size_t(2));
    // Saving a listing does not make it the document: the main caption stays as it was.
    QCOMPARE(t->program.mainWindow().windowTitle(), QStringLiteral("KORVALE+i4"));
}

void ListingWindowTest::saveFailureIsReported() {
    QTemporaryDir dir;
    // The parent folders do not exist, so the file cannot be created.
    const QString blocked = dir.filePath(QStringLiteral("no/such/folder/x.lst"));
    TListado* w = listing();
    t->dialogs.answerFile(blocked);
    trigger(w, "Guardar1");
    // The window's text, then the reason.
    QCOMPARE(t->dialogs.texts().last(),
             QStringLiteral("Cannot create file ") + blocked + QStringLiteral("\nFile not found"));
    QCOMPARE(t->dialogs.shown().back().kind, ScriptedDialogs::Kind::Error);
}

void ListingWindowTest::wrappedLinesAreShownInPieces() {
    std::vector<std::string> source = kExample;
    source[0] = "; " + std::string(200, 'x');
    TListado* w = TListado::ShowListing(t->program.context(), source, SystemFont(14));
    // Lets pending resize and layout events run, because the rows depend on the final width of the
    // text.
    QCoreApplication::processEvents();
    const QStringList shown = w->shownLines();
    QVERIFY(shown.size() > 11);
    const QString first = QStringLiteral("   1 -\t\t\t; ") + QString(200, u'x');
    QString joined;
    // Rows are joined with nothing between them until they reach the length of the first line. A
    // lost or repeated character at a break, or text taken from the next line, makes the
    // comparison fail.
    for (const QString& piece : shown) {
        joined += piece;
        if (joined.size() >= first.size())
            break;
    }
    QCOMPARE(joined, first);
    QCOMPARE(shown.last(), QStringLiteral("  11 -\t\t\t.END;"));
}

// A long comment stays one row on screen, with the horizontal scroll bar to reach its end; the
// print still breaks it into the rows a window wrapping at its width would show, and the margin
// and the current line go on working on the scrolled text.
void ListingWindowTest::longLinesScrollSidewaysButPrintAsWrapped() {
    AppContext& app = t->program.context();
    // Two lines are made too long: a comment, and the instruction at address 10, which is needed
    // further down for the margin and the current line.
    std::vector<std::string> source = kExample;
    source[0] = "; " + std::string(200, 'x');
    source[4] = "INICIO: LD A,/N;    " + std::string(150, 'y');
    TListado* w = TListado::ShowListing(app, source, SystemFont(14));
    QCoreApplication::processEvents();
    ListingText* text = w->listingText();
    QCOMPARE(text->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(text->document()->blockCount(), 11);
    // One layout line per block means that nothing is wrapped on screen.
    for (QTextBlock b = text->document()->begin(); b.isValid(); b = b.next())
        QCOMPARE(b.layout()->lineCount(), 1);
    QScrollBar* sideways = text->horizontalScrollBar();
    QVERIFY(sideways->isVisible());
    QVERIFY(sideways->maximum() > 0);

    // What the window itself shows when it wraps at its width, row by row.
    const QStringList printed = w->shownLines();
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QCoreApplication::processEvents();
    QStringList wrapped;
    for (QTextBlock b = text->document()->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        for (int i = 0; i < layout->lineCount(); ++i)
            wrapped << b.text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength());
    }
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    QCoreApplication::processEvents();
    // Eleven lines with two of them broken once would make 13 rows, so more than 13 shows that the
    // text is long enough to test repeated breaks.
    QVERIFY(wrapped.size() > 13);
    QCOMPARE(printed, wrapped);

    // Scrolled to the end of the long lines: the margin still marks the line clicked beside,
    // and the instruction at CP is still the line highlighted.
    sideways->setValue(sideways->maximum());
    QCoreApplication::processEvents();
    // Block 4 is the INICIO line. A press at the middle of its height must set a breakpoint at
    // address 10, the address of the line and not its number.
    const QTextBlock inicio = text->document()->findBlockByNumber(4);
    text->marginPressed(text->cursorRect(QTextCursor(inicio)).center().y());
    QVERIFY(app.debugger.marks.breakAt(10));
    app.state.CP = 10;
    text->showCurrentInstruction();
    QCOMPARE(text->currentLine(), 4);

    // The file holds each line whole.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("largo.lst"));
    t->dialogs.answerFile(path);
    trigger(w, "Guardar1");
    const std::string saved = readBytes(path.toStdString());
    // The saved line has no break inside it and ends in CR LF, whatever the window or the print
    // does with it.
    QVERIFY(saved.starts_with("   1 -\t\t\t; " + std::string(200, 'x') + "\r\n"));
    QVERIFY(saved.find("INICIO: LD A,/N;    " + std::string(150, 'y') + "\r\n") !=
            std::string::npos);
}

void ListingWindowTest::listingFromTheMenusAfterAssembling() {
    TFuente* editor = t->program.windows().Fuente;
    t->click("Nuevo1");
    editor->setEditorText("HALT;\r\n.END;\r\n; after the end");
    editor->findChild<QAction*>(QStringLiteral("Ensamblar1"))->trigger();
    QVERIFY(!editor->isVisible());

    t->click("Listado1");
    auto* first = qobject_cast<TListado*>(t->program.context().latestListing.data());
    QVERIFY(first);
    // The editor's CR LF becomes a plain line break in the window, and lines after .END are listed
    // without an address or word.
    QCOMPARE(first->memolist()->toPlainText(),
             QStringLiteral(
                 "   1 -\t(0000)  7000\tHALT;\n   2 -\t\t\t.END;\n   3 -\t\t\t; after the end"));
    QCOMPARE(first->memolist()->font(), editor->editorFont());

    // Lines typed since the assembly are listed as they are now.
    editor->setEditorText("; new\r\nHALT;\r\n.END;\r\n; after the end");
    t->click("Listado1");
    auto* second = qobject_cast<TListado*>(t->program.context().latestListing.data());
    QVERIFY(second && second != first);
    QVERIFY(first->isVisible());
    QCOMPARE(second->memolist()->toPlainText().split(u'\n').first(),
             QStringLiteral("   1 -\t(0000)  7000\t; new"));
}

void ListingWindowTest::printingUsesTheEditorsCurrentFontAndTheRowsShown() {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdffonts = QStandardPaths::findExecutable(QStringLiteral("pdffonts"));
    // Without these tools the test fails; it is not skipped.
    QVERIFY2(!pdftotext.isEmpty() && !pdffonts.isEmpty(),
             "poppler-utils is needed to read the PDF");
    QTemporaryDir dir;
    TListado* w = listing();
    // The editor's font changes after the listing was made: the print follows the editor.
    t->dialogs.answerFont(TahomaFont(16));
    t->program.windows()
        .Fuente->findChild<QAction*>(QStringLiteral("fuentemnu_Caracter1"))
        ->trigger();

    const QString pdf = dir.filePath(QStringLiteral("listado.pdf"));
    t->dialogs.answerPrint(true, pdf);
    trigger(w, "Imprimir1");
    QCOMPARE(t->dialogs.shown().back().kind, ScriptedDialogs::Kind::Print);

    QProcess text;
    text.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    qsizetype at = 0;
    // Each piece is searched from where the one before was found, so the order on paper is checked
    // as well as the presence. A missing piece gives -1, which is below any start position.
    for (const char* piece : {"; ejemplo", "(0010)", "1000", "INICIO: LD A,/N;", "(0015)", "7000",
                              "FIN: HALT;", "11", ".END;"}) {
        const qsizetype found = out.indexOf(QString::fromLatin1(piece), at);
        QVERIFY2(found >= at, piece);
        at = found;
    }
    QProcess fonts;
    fonts.start(pdffonts, {pdf});
    QVERIFY(fonts.waitForFinished(30000));
    const QString used = QString::fromUtf8(fonts.readAllStandardOutput());
    // The name "DejaVuSansMono" also contains "DejaVuSans", so the second condition is needed to
    // tell the proportional font from the fixed one.
    QVERIFY2(used.contains(QStringLiteral("DejaVuSans")) && !used.contains(QStringLiteral("Mono")),
             qPrintable(used));
}

QTEST_MAIN(ListingWindowTest)
#include "ListingWindowTest.moc"
