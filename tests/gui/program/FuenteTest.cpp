// The editor window itself: its controls, menu bar, "Edi&tar" rules, alignment, font, line
// indicator, printing and "&Ensamblar".
#include <QClipboard>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <cmath>

#include "EditorFixture.h"
#include "gui/windows/main/TVPpal.h"

using namespace kv4;
using Kind = ScriptedDialogs::Kind;

namespace {

// The counting example: five words of code, one of data.
const char* const kProgram = "; ejemplo\r\n"
                             ".ORG 10;\r\n"
                             "N .DATA 5;\r\n"
                             "INICIO: LD A,/N;\r\n"
                             "SUB A,#1;\r\n"
                             "ST A,/N;\r\n"
                             "BZ /FIN;\r\n"
                             "BR /INICIO;\r\n"
                             "FIN: HALT;\r\n"
                             ".END;\r\n";

} // namespace

// Each test works on one editor window through its widgets and named actions. Dialogs are
// scripted: a test queues the answer first, then triggers the command, then reads what was shown.
// Queued after the trigger, the answer would come too late.
class FuenteTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and before each data row, so no text, font,
    // check mark or dialog record carries over from one case to the next.
    void init() { f = EditorFixture::withNewText(); }
    void cleanup() { f.reset(); }

    void windowAndControls();
    void menuBarNamesCaptionsAndShortcuts();
    void tabKeyInsertsATab();
    void editMenuFollowsSelectionAndClipboard();
    void clipboardCommands();
    void pastingAnEmptyClipboardInsertsNothing();
    void alignmentChecksOneItem_data();
    void alignmentChecksOneItem();
    void fontDialogChangesTheEditorFont();
    void lineIndicatorShowsTheCaretLine();
    void linesAsTheModelDefinesThem_data();
    void linesAsTheModelDefinesThem();
    void printingWritesEveryLineInOrder();
    void printingCancelledOrFailing();
    void assembleSucceeds();
    void assembleWithAnError();

private:
    // Looked up by object name, so renaming the menu in the window breaks this at run time, not at
    // compile time. The result is null when nothing matches, and the callers use it directly.
    QMenu* editMenu() { return f->editor().findChild<QMenu*>(QStringLiteral("fuentemnu_Editar1")); }
    // Finds an action by object name, null when there is none. Only
    // menuBarNamesCaptionsAndShortcuts checks for null, so an action used by another test should
    // also stand in its table or be known to exist.
    QAction* action(const char* name) {
        return f->editor().findChild<QAction*>(QString::fromLatin1(name));
    }
    // Opens and closes the "Edi&tar" submenu, which recomputes its items.
    void openEditMenu() {
        // popup() returns at once, where exec() would wait for a choice, and it emits aboutToShow
        // before the menu appears. Hiding straight away is therefore enough to have the items
        // recomputed.
        editMenu()->popup(QPoint(0, 0));
        editMenu()->hide();
    }
    QString indicator() { return f->editor().findChild<QLabel*>(QStringLiteral("Label2"))->text(); }
    std::unique_ptr<EditorFixture> f;
};

void FuenteTest::windowAndControls() {
    TFuente& w = f->editor();
    QCOMPARE(w.windowTitle(), QStringLiteral("Programa Fuente"));
    QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(w.size(), QSize(638, 429));
    // At 96 from the top, its left edge on the screen so the first column shows.
    QCOMPARE(w.pos(), QPoint(0, 96));
    QPlainTextEdit& memo = f->memo();
    QCOMPARE(memo.lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo.frameShape(), QFrame::NoFrame);
    QVERIFY(memo.font().bold());
    QCOMPARE(memo.font().pixelSize(), 14);
    // QFontInfo describes the font really used after matching, while QFont only holds what was
    // asked for. This fails when the machine substitutes a proportional font.
    QVERIFY(QFontInfo(memo.font()).fixedPitch());
    auto* panel = w.findChild<QWidget*>(QStringLiteral("Panel1"));
    QCOMPARE(panel->height(), 39);
    // QRect::bottom() is top + height - 1, hence the -1: a strip 39 high that ends a 400 high
    // widget has its top at 361 and its bottom at 399.
    QCOMPARE(panel->geometry().bottom(), w.centralWidget()->height() - 1);
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("L\u00EDnea"));
    QCOMPARE(indicator(), QStringLiteral("1"));
    // alignment() is a set of flags that may also hold a vertical one, so the bit is tested
    // instead of comparing the whole value.
    QVERIFY(w.findChild<QLabel*>(QStringLiteral("Label2"))->alignment() & Qt::AlignRight);
    QVERIFY(!f->t.program.context().ListingOpen);
}

void FuenteTest::menuBarNamesCaptionsAndShortcuts() {
    struct Item {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
    };
    // The names are the keys by which the other tests find these actions. An empty {} is an empty
    // key sequence, so an item without a shortcut is checked to have none.
    const Item items[] = {
        {"fuentemnu_Copiar1", "Copiar", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"fuentemnu_Cortar1", "Cortar", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"fuentemnu_Pegar1", "Pegar", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"fuentemnu_Borrar1", "Borrar", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {"fuentemnu_Selecionartodo1", "Se&lecionar todo", {}},
        {"fuentemnu_izquierda1", "&Izquierda", {}},
        {"fuentemnu_Centro1", "&Centrada", {}},
        {"fuentemnu_Derecha1", "D&erecha", {}},
        {"fuentemnu_Caracter1", "&Fuentes", {}},
        {"fuentemnu_Imprimir", "&Imprimir", {}},
        {"Ensamblar1", "&Ensamblar", QKeySequence(Qt::CTRL | Qt::Key_F2)},
    };
    for (const Item& item : items) {
        QAction* a = action(item.name);
        // Stops the test with the missing name before the null pointer is used on the next line.
        QVERIFY2(a, item.name);
        QCOMPARE(a->text(), QString::fromUtf8(item.caption));
        QCOMPARE(a->shortcut(), item.shortcut);
    }
    // The menu bar: "Edi&tar", then the two commands of the bar itself.
    auto* bar = f->editor().findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
    // The whole list is compared, so an extra, missing or reordered entry fails. A separator on
    // the bar would show up as an entry with empty text.
    QStringList top;
    for (QAction* a : bar->actions())
        top << a->text();
    QCOMPARE(top, QStringList({"Edi&tar", "&Imprimir", "&Ensamblar"}));
    // The submenu in order, separators as "-".
    QStringList sub;
    for (QAction* a : editMenu()->actions())
        sub << (a->isSeparator() ? QStringLiteral("-") : a->text());
    // The editor's own items come first, in their order; the added ones follow.
    QCOMPARE(sub.mid(0, 10),
             QStringList({"Copiar", "Cortar", "Pegar", "Borrar", "-", "Se&lecionar todo", "-",
                          QStringLiteral("Alineaci\u00F3n"), "-", "&Fuentes"}));
    // mid(10) runs to the end of the list, so together with the first ten this covers the whole
    // submenu. A new item has to be added here too.
    QCOMPARE(sub.mid(10), QStringList({"-", "Deshacer", "Rehacer", "-", "&Buscar...",
                                       "Buscar &siguiente", "Buscar &anterior", "Reem&plazar...",
                                       QStringLiteral("Ir a &l\u00EDnea...")}));
    QStringList alignment;
    // The alignment entry is an action that carries a submenu; its items are read through menu().
    for (QAction* a : action("fuentemnu_Parrafo1")->menu()->actions())
        alignment << a->text();
    QCOMPARE(alignment, QStringList({"&Izquierda", "&Centrada", "D&erecha"}));
}

void FuenteTest::tabKeyInsertsATab() {
    f->memo().setFocus();
    QTest::keyClicks(&f->memo(), "LD");
    QTest::keyClick(&f->memo(), Qt::Key_Tab);
    QTest::keyClicks(&f->memo(), "A,#1;");
    // The key must put a real tab character in the text, neither spaces nor a move of the focus to
    // the next control.
    QCOMPARE(f->editor().editorText(), std::string("LD\tA,#1;"));
    QVERIFY(f->editor().hasUnsavedChanges());

    // Tab stops every eight characters, also right after a text of eight.
    f->memo().setPlainText(QStringLiteral("ABCDEFGH\tI\n\tJ"));
    // Caret rectangles are only meaningful once the text is laid out at its real size, so the
    // window is shown and its events are handled before measuring.
    f->editor().show();
    QApplication::processEvents();
    // The editor's font has a fixed pitch, so the advance of one letter is the width of every
    // column.
    const qreal cell = QFontMetricsF(f->memo().font()).horizontalAdvance(u'M');
    // Turns a text position into a column: the distance from the caret to that position, divided
    // by the cell width and rounded. The caret must stand at the start of the text, so that the
    // left margin cancels out.
    auto columnOf = [&](int position) {
        QTextCursor c(f->memo().document());
        c.setPosition(position);
        return std::lround((f->memo().cursorRect(c).left() - f->memo().cursorRect().left()) / cell);
    };
    f->memo().moveCursor(QTextCursor::Start);
    // Position 9 is the I, after eight letters (0 to 7) and the tab (8). The letters already end
    // at column 8, so the tab has to go on to 16 and not collapse to nothing. lround gives a long,
    // hence 16L.
    QCOMPARE(columnOf(9), 16L);
    QCOMPARE(columnOf(12), 8L);
}

void FuenteTest::editMenuFollowsSelectionAndClipboard() {
    const char* const selectionItems[] = {"fuentemnu_Cortar1", "fuentemnu_Copiar1",
                                          "fuentemnu_Borrar1", "fuentemnu_Parrafo1",
                                          "fuentemnu_Caracter1"};
    f->editor().setEditorText("LD A,#1;\r\nHALT;\r\n");
    // The system clipboard is shared and outlives the fixture, so text left by an earlier test
    // would enable the paste item.
    QGuiApplication::clipboard()->clear();
    openEditMenu();
    for (const char* name : selectionItems)
        QVERIFY2(!action(name)->isEnabled(), name);
    QVERIFY(!action("fuentemnu_Pegar1")->isEnabled());
    QVERIFY(action("fuentemnu_Selecionartodo1")->isEnabled());

    action("fuentemnu_Selecionartodo1")->trigger();
    QGuiApplication::clipboard()->setText(QStringLiteral("HALT;"));
    openEditMenu();
    for (const char* name : selectionItems)
        QVERIFY2(action(name)->isEnabled(), name);
    QVERIFY(action("fuentemnu_Pegar1")->isEnabled());

    // Recomputed on every opening.
    f->memo().moveCursor(QTextCursor::End);
    // Moving the caret dropped the selection, but the items follow only when the menu opens again.
    openEditMenu();
    QVERIFY(!action("fuentemnu_Copiar1")->isEnabled());
}

void FuenteTest::clipboardCommands() {
    f->editor().setEditorText("LD A,#1;\r\nHALT;");
    QTextCursor c = f->memo().textCursor();
    c.setPosition(0);
    // Positions 0 to 8 take in the eight characters of "LD A,#1;" and stop before the line break.
    // That is why the cut below leaves an empty first line.
    c.setPosition(8, QTextCursor::KeepAnchor);
    f->memo().setTextCursor(c);
    action("fuentemnu_Copiar1")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("LD A,#1;"));
    // Copying kept the selection, so the cut works on the same eight characters.
    action("fuentemnu_Cortar1")->trigger();
    QCOMPARE(f->editor().editorText(), std::string("\r\nHALT;"));
    f->memo().moveCursor(QTextCursor::End);
    action("fuentemnu_Pegar1")->trigger();
    QCOMPARE(f->editor().editorText(), std::string("\r\nHALT;LD A,#1;"));
    action("fuentemnu_Selecionartodo1")->trigger();
    action("fuentemnu_Borrar1")->trigger();
    QCOMPARE(f->editor().editorText(), std::string());
}

// Goes through each way in: Ctrl+V, the menu item, Shift+Insert and a drop. The clipboard takes
// ownership of the QMimeData it is given, so the test does not delete it.
void FuenteTest::pastingAnEmptyClipboardInsertsNothing() {
    // What X11 gives when nobody owns the clipboard: data with no format at all.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    f->editor().setEditorText("HALT;");
    f->memo().moveCursor(QTextCursor::End);
    QTest::keyClick(&f->memo(), Qt::Key_V, Qt::ControlModifier);
    action("fuentemnu_Pegar1")->trigger();
    QTest::keyClick(&f->memo(), Qt::Key_Insert, Qt::ShiftModifier);
    // A drop of the same nothing.
    QMimeData dropped;
    // The event only points to `dropped`, which must outlive it; sendEvent delivers before
    // returning, so a local object will do. It goes to the viewport because a scroll area receives
    // its drops there.
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f->memo().viewport(), &drop);
    QCOMPARE(f->editor().editorText(), std::string("HALT;"));

    // Every other box of the program that takes typing takes the same paste.
    int boxes = 0;
    // Includes windows that exist but are hidden, so the dialogs and panels already created are
    // covered without opening them.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            if (box->isReadOnly())
                continue;
            // A known text makes both an insertion and a deletion visible: after the paste the box
            // must still hold exactly "1".
            box->setText(QStringLiteral("1"));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(box->text(), QStringLiteral("1"));
            ++boxes;
        }
        for (QPlainTextEdit* edit : window->findChildren<QPlainTextEdit*>())
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }
    // Without this the loop would pass even if it had found no box to try.
    QVERIFY(boxes > 0);
    QCOMPARE(f->editor().editorText(), std::string("HALT;"));
}

// Alignments travel as int, a type the data table knows without registration. Each row pairs the
// action to trigger with the flag the document must end up with.
void FuenteTest::alignmentChecksOneItem_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("alignment");
    QTest::newRow("D&erecha") << "fuentemnu_Derecha1" << int(Qt::AlignRight);
    QTest::newRow("&Centrada") << "fuentemnu_Centro1" << int(Qt::AlignHCenter);
    QTest::newRow("&Izquierda") << "fuentemnu_izquierda1" << int(Qt::AlignLeft);
}

void FuenteTest::alignmentChecksOneItem() {
    QFETCH(QString, item);
    QFETCH(int, alignment);
    const char* const items[] = {"fuentemnu_izquierda1", "fuentemnu_Centro1", "fuentemnu_Derecha1"};
    // A new editor is aligned left, yet none of the three items is checked until one is chosen.
    for (const char* name : items)
        QVERIFY(!action(name)->isChecked());
    QCOMPARE(int(f->memo().document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask),
             int(Qt::AlignLeft));
    // From another alignment first, so the check mark has to move.
    action(item == "fuentemnu_Centro1" ? "fuentemnu_Derecha1" : "fuentemnu_Centro1")->trigger();
    // Two lines of text are needed so that the geometry check further down can compare the first
    // with the last.
    f->editor().setEditorText("HALT;\r\n.END;\r\n");
    action(qPrintable(item))->trigger();
    for (const char* name : items)
        QCOMPARE(action(name)->isChecked(), item == QLatin1String(name));
    // The mask drops the vertical flags, leaving only the horizontal alignment to compare.
    QCOMPARE(int(f->memo().document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask),
             alignment);
    // The whole text: the first line moves with the last.
    f->editor().show();
    QApplication::processEvents();
    const QTextBlock first = f->memo().document()->firstBlock();
    // The text ends in a line break, so the last block is empty; the one before it holds ".END;".
    const QTextBlock last = f->memo().document()->lastBlock().previous();
    // naturalTextRect covers just the characters, offset by the alignment, so its left edge shows
    // where the text really starts.
    const qreal firstX = first.layout()->lineAt(0).naturalTextRect().left();
    const qreal lastX = last.layout()->lineAt(0).naturalTextRect().left();
    if (alignment == int(Qt::AlignLeft)) {
        QVERIFY(firstX < 10);
        QVERIFY(lastX < 10);
    } else {
        // The editor is some 600 pixels wide and these lines are five characters long, so centred
        // or right-aligned they start well beyond 100, while left-aligned ones stay within the
        // margin.
        QVERIFY(firstX > 100);
        QVERIFY(lastX > 100);
    }
}

void FuenteTest::fontDialogChangesTheEditorFont() {
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPixelSize(20);
    f->t.dialogs.answerFont(chosen);
    action("fuentemnu_Caracter1")->trigger();
    QCOMPARE(f->t.dialogs.shown().back().kind, Kind::Font);
    // family() returns the name that was requested, so this holds even where that font is not
    // installed.
    QCOMPARE(f->memo().font().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(f->memo().font().pixelSize(), 20);
    QCOMPARE(f->editor().editorFont(), f->memo().font());
    // Cancelled: the same font again.
    f->t.dialogs.answerFont(std::nullopt);
    // The queued nullopt stands for a cancelled dialog; the font chosen before must survive it.
    action("fuentemnu_Caracter1")->trigger();
    QCOMPARE(f->memo().font().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(f->memo().font().pixelSize(), 20);
}

void FuenteTest::lineIndicatorShowsTheCaretLine() {
    QString text;
    for (int i = 1; i <= 200; ++i)
        text += QStringLiteral("; linea %1\n").arg(i);
    f->memo().setPlainText(text);
    f->editor().show();
    QApplication::processEvents();

    // A caret moved without a key or the mouse (an open, a paste from the menu) is followed too.
    QCOMPARE(indicator(), QStringLiteral("1"));
    QTextCursor c = f->memo().textCursor();
    c.setPosition(f->memo().document()->findBlockByNumber(149).position());
    f->memo().setTextCursor(c);
    QCOMPARE(indicator(), QStringLiteral("150"));
    // Keys, scrolled far down: the caret's own line.
    QTest::keyClick(&f->memo(), Qt::Key_Down);
    QCOMPARE(indicator(), QStringLiteral("151"));
    // Proves that the view has scrolled, so 151 is the line in the text and not the row on the
    // screen.
    QVERIFY(f->memo().verticalScrollBar()->value() > 0);
    QTest::keyClick(&f->memo(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(indicator(), QStringLiteral("201"));

    // Mouse release on the first visible line.
    f->memo().verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    const QRect line3 =
        f->memo().cursorRect(QTextCursor(f->memo().document()->findBlockByNumber(2)));
    QTest::mouseClick(f->memo().viewport(), Qt::LeftButton, {}, line3.center());
    QCOMPARE(indicator(), QStringLiteral("3"));
}

void FuenteTest::linesAsTheModelDefinesThem_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty editor") << QString() << QStringList();
    QTest::newRow("final break starts no line") << "HALT;\n" << QStringList{"HALT;"};
    QTest::newRow("empty lines inside count")
        << "; uno\n\n.END;" << QStringList{"; uno", "", ".END;"};
    // Only the last break is taken as the end of a line: the first ends "HALT;", the second ends
    // an empty line, which makes two lines and not three.
    QTest::newRow("two final breaks") << "HALT;\n\n" << QStringList{"HALT;", ""};
}

void FuenteTest::linesAsTheModelDefinesThem() {
    QFETCH(QString, typed);
    QFETCH(QStringList, lines);
    f->memo().setPlainText(typed);
    // textLines() and modelLines() must agree on the same division into lines, one as QString and
    // the other as std::string.
    QCOMPARE(f->editor().textLines(), lines);
    std::vector<std::string> model;
    for (const QString& l : lines)
        model.push_back(l.toStdString());
    QCOMPARE(f->editor().modelLines(), model);
}

void FuenteTest::printingWritesEveryLineInOrder() {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // A missing tool fails the test instead of skipping it, so the printed output cannot go
    // unchecked unnoticed.
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils) is needed to read the PDF");
    QString text;
    for (int i = 1; i <= 130; ++i)
        text += QStringLiteral("L%1 LD A,#%2;\n").arg(i, 3, 10, QChar(u'0')).arg(i % 64);
    text += QStringLiteral("FIN\tHALT;");
    f->memo().setPlainText(text);
    const QString pdf = f->file("fuente.pdf");
    f->t.dialogs.answerPrint(true, pdf);
    action("fuentemnu_Imprimir")->trigger();
    QCOMPARE(f->t.dialogs.shown().back().kind, Kind::Print);
    QCOMPARE(f->t.dialogs.shown().size(), std::size_t{1});

    QProcess p;
    // The option -layout keeps the text of a printed line together, and "-" sends the result to
    // standard output.
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(30000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    // Several pages, each line once, in order.
    QVERIFY(out.count(u'\f') >= 2);
    // The end of the last match. Each search starts here, so a line that is missing or printed too
    // early gives -1 and fails the comparison with `at`.
    qsizetype at = 0;
    for (int i = 1; i <= 130; ++i) {
        const QString line = QStringLiteral("L%1 LD A,#%2;").arg(i, 3, 10, QChar(u'0')).arg(i % 64);
        const qsizetype found = out.indexOf(line, at);
        QVERIFY2(found >= at, qPrintable(line));
        at = found + line.size();
    }
    // The two words are searched apart because the tab between them comes out as spacing of no
    // fixed width.
    QVERIFY(out.indexOf(QStringLiteral("FIN"), at) > at);
    QVERIFY(out.indexOf(QStringLiteral("HALT;"), at) > at);
}

void FuenteTest::printingCancelledOrFailing() {
    f->memo().setPlainText(QStringLiteral("HALT;"));
    f->t.dialogs.answerPrint(false);
    action("fuentemnu_Imprimir")->trigger();
    QCOMPARE(f->t.dialogs.shown().size(), std::size_t{1});
    // A job that cannot start is reported.
    const QString nowhere = f->file("no-hay/carpeta/fuente.pdf");
    f->t.dialogs.answerPrint(true, nowhere);
    action("fuentemnu_Imprimir")->trigger();
    // The count runs over both attempts: the cancelled print dialog, the accepted one, and the
    // error message at index 2.
    QCOMPARE(f->t.dialogs.shown().size(), std::size_t{3});
    QCOMPARE(f->t.dialogs.shown()[2].kind, Kind::Error);
    QVERIFY(f->t.dialogs.shown()[2].text.contains(nowhere));
    // A null pointer means that no override cursor is left, so a busy cursor set for the job must
    // be taken back on the failing path too.
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void FuenteTest::assembleSucceeds() {
    f->editor().setEditorText(kProgram);
    // setEditorText leaves the text unmodified; the typed blank makes it a changed one, so that
    // the check after assembling has something to see cleared.
    f->type(QStringLiteral(" "));
    QVERIFY(f->editor().hasUnsavedChanges());
    f->editor().show();
    f->editor().activateWindow();
    // The shortcut only fires in the active window, so the key must wait until activation has
    // happened.
    QVERIFY(QTest::qWaitForWindowActive(&f->editor()));
    QTest::keyClick(&f->memo(), Qt::Key_F2, Qt::ControlModifier);
    QVERIFY(!f->editor().hasUnsavedChanges());
    QCOMPARE(f->t.dialogs.shown().size(), std::size_t{1});
    QCOMPARE(f->t.dialogs.shown()[0].kind, Kind::Information);
    QCOMPARE(f->t.dialogs.shown()[0].text,
             QStringLiteral("      Programa Fuente \n       ensamblado con \u00E9xito."));
    // With .ORG 10 the LD lands in word 10, and SUB, ST, BZ and BR fill 11 to 14, so word 15 is
    // the HALT. Checking both ends shows that the whole program was loaded in place.
    QCOMPARE(f->t.program.state().MP[10], 512);
    QCOMPARE(f->t.program.state().MP[15], 3584);
    QVERIFY(!f->editor().isVisible());
    // Differs from the flags after a failed assembly, 001110000, in the last four, which only
    // success turns on.
    QCOMPARE(enabledFlags(f->main()), QStringLiteral("001111111"));
    // Assembled and not edited since: closing asks nothing.
    f->t.click("Editar1");
    // The count stays at one, the success message, so closing put no question about saving.
    f->editor().close();
    QCOMPARE(f->t.dialogs.shown().size(), std::size_t{1});
}

void FuenteTest::assembleWithAnError() {
    // N is used but declared nowhere, which is the error. The editor must then stay open for
    // mending, where success hides it.
    f->editor().setEditorText("LD A,/N;\r\nHALT;\r\n.END;\r\n");
    f->editor().show();
    action("Ensamblar1")->trigger();
    QCOMPARE(f->t.dialogs.shown().size(), std::size_t{1});
    QCOMPARE(f->t.dialogs.shown()[0].kind, Kind::Error);
    QVERIFY(f->editor().isVisible());
    QCOMPARE(enabledFlags(f->main()), QStringLiteral("001110000"));
}

QTEST_MAIN(FuenteTest)
#include "FuenteTest.moc"
