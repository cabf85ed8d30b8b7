// What the editor adds to a plain text box: colours that follow the assembler's reading, in the
// editor and in the listing's source column.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "EditorFixture.h"
#include "gui/windows/source/FindPanel.h"
#include "gui/windows/listing/TListado.h"
#include "gui/kit/NumberedTextEdit.h"
#include "gui/shared/SourceHighlighter.h"
#include "gui/kit/WindowFlags.h"

using namespace kv4;

namespace {

// The colour given to column `column` of line `line`; invalid where nothing is coloured.
QColor ColourAt(QPlainTextEdit& memo, int line, int column) {
    const QTextBlock block = memo.document()->findBlockByNumber(line);
    for (const QTextLayout::FormatRange& r : block.layout()->formats())
        if (column >= r.start && column < r.start + r.length)
            return r.format.foreground().color();
    return {};
}

QColor Colour(TokenClass kind) {
    return SourceTokenFormats(false)[static_cast<std::size_t>(kind)].foreground().color();
}

void WaitForColours(QPlainTextEdit& memo) {
    auto* h = memo.document()->findChild<SourceHighlighter*>();
    QVERIFY(h != nullptr);
    QTRY_VERIFY(!h->colouringPending());
}

} // namespace

class EditorAidsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { f = EditorFixture::withNewText(); }
    void cleanup() { f.reset(); }

    void typedTextIsColouredAsTheAssemblerReadsIt();
    void aLongSourceIsColouredToItsLastLine();
    void linesDeletedWhileColouringLeaveNoLineUncoloured();
    void theListingColoursItsSourceColumnOnly();
    void coloursDifferAndDarkOnesAreLight();
    void lineNumbersStandInAMarginOfTheTextsFont();
    void theFaultyLineIsMarkedUntilEditedOrAssembledAgain();
    void findGoesRoundTheTextBothWays();
    void replaceOneAndAllThenUndoAllAtOnce();
    void goToLineMovesTheCaret();
    void undoAndRedoFollowTheEditor();

private:
    NumberedTextEdit& numbered() { return static_cast<NumberedTextEdit&>(f->memo()); }
    QAction* action(const char* name) {
        return f->editor().findChild<QAction*>(QString::fromLatin1(name));
    }
    std::unique_ptr<EditorFixture> f;
};

void EditorAidsTest::typedTextIsColouredAsTheAssemblerReadsIt() {
    f->type(QStringLiteral("INICIO: LD A,/70; mal"));
    QPlainTextEdit& m = f->memo();
    QCOMPARE(ColourAt(m, 0, 0), Colour(TokenClass::Label));
    QCOMPARE(ColourAt(m, 0, 8), Colour(TokenClass::Mnemonic));
    QCOMPARE(ColourAt(m, 0, 11), Colour(TokenClass::Register));
    QCOMPARE(ColourAt(m, 0, 13), Colour(TokenClass::Sign));
    // 70 does not fit in six bits: the rest of the line is what the assembler rejects.
    QCOMPARE(ColourAt(m, 0, 14), Colour(TokenClass::Bad));
    QCOMPARE(ColourAt(m, 0, 19), Colour(TokenClass::Bad));

    // Mending it mends the colours, at once.
    QTest::keyClick(&m, Qt::Key_Home);
    for (int i = 0; i < 14; ++i)
        QTest::keyClick(&m, Qt::Key_Right);
    QTest::keyClick(&m, Qt::Key_Delete);
    QCOMPARE(ColourAt(m, 0, 14), Colour(TokenClass::Number));
    QCOMPARE(ColourAt(m, 0, 15), Colour(TokenClass::Comment));
}

void EditorAidsTest::aLongSourceIsColouredToItsLastLine() {
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "ST A,/N; guarda\r\n";
    text += "HALT;";
    f->editor().setEditorText(text);
    QPlainTextEdit& m = f->memo();
    // The first screenful at once, the rest while the program idles.
    QCOMPARE(ColourAt(m, 0, 0), Colour(TokenClass::Mnemonic));
    WaitForColours(m);
    QCOMPARE(ColourAt(m, 1999, 6), Colour(TokenClass::SymbolUse));
    QCOMPARE(ColourAt(m, 2000, 0), Colour(TokenClass::Mnemonic));
    // Replacing the text does not make it a changed text.
    QVERIFY(!m.document()->isModified());
}

// Lines deleted above the place the idle-time colouring has reached move the lines it has not
// coloured yet up; every one of them still gets its colours.
void EditorAidsTest::linesDeletedWhileColouringLeaveNoLineUncoloured() {
    struct Case {
        const char* what;
        int from, to; // the lines deleted, `to` not included; 0 first
    } cases[] = {
        {"one line near the top", 2, 3},
        {"lines across the place the colouring has reached", 1, 400},
        {"lines below the first screenful", 200, 260},
    };
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "ST A,/N; guarda\r\n";
    text += "HALT;";
    QPlainTextEdit& m = f->memo();
    auto* h = m.document()->findChild<SourceHighlighter*>();
    QVERIFY(h != nullptr);
    for (const Case& c : cases) {
        f->editor().setEditorText(text);
        QVERIFY2(h->colouringPending(), c.what);
        QTextCursor cursor(m.document()->findBlockByNumber(c.from));
        cursor.setPosition(m.document()->findBlockByNumber(c.to).position(),
                           QTextCursor::KeepAnchor);
        m.setTextCursor(cursor);
        QTest::keyClick(&m, Qt::Key_Delete);
        QCOMPARE(m.document()->blockCount(), 2001 - (c.to - c.from));
        WaitForColours(m);
        const int lines = m.document()->blockCount();
        for (int line = 0; line < lines; ++line)
            if (ColourAt(m, line, 0) != Colour(TokenClass::Mnemonic))
                QFAIL(qPrintable(QStringLiteral("%1: line %2 has no colours")
                                     .arg(QLatin1String(c.what))
                                     .arg(line)));
    }
}

void EditorAidsTest::theListingColoursItsSourceColumnOnly() {
    f->editor().setEditorText(".ORG 10;\r\nINICIO: LD A,#1;\r\nHALT;\r\n.END;");
    AppContext& app = f->t.program.context();
    QVERIFY(app.assembler.AssembleSource(app.state, app.grid, f->editor().modelLines(), "")
                .succeeded());
    TListado* w = TListado::Listado1Click(app);
    QPlainTextEdit& m = *w->memolist();
    WaitForColours(m);
    // "   2 -\t(0010)  5001\tINICIO: LD A,#1;": the fields stay plain.
    QCOMPARE(m.document()->findBlockByNumber(1).text(),
             QStringLiteral("   2 -\t(0010)  5001\tINICIO: LD A,#1;"));
    QVERIFY(!ColourAt(m, 1, 3).isValid());
    QVERIFY(!ColourAt(m, 1, 9).isValid());
    QCOMPARE(ColourAt(m, 1, 20), Colour(TokenClass::Label));
    QCOMPARE(ColourAt(m, 1, 28), Colour(TokenClass::Mnemonic));
    QCOMPARE(ColourAt(m, 0, 9), Colour(TokenClass::Directive));
}

void EditorAidsTest::coloursDifferAndDarkOnesAreLight() {
    for (const bool dark : {false, true}) {
        const TokenFormats formats = SourceTokenFormats(dark);
        for (std::size_t i = 0; i < formats.size(); ++i) {
            const QColor c = formats[i].foreground().color();
            // Readable: far enough from the background's lightness.
            if (dark)
                QVERIFY2(c.lightnessF() > 0.45, qPrintable(c.name()));
            else
                QVERIFY2(c.lightnessF() < 0.62, qPrintable(c.name()));
            for (std::size_t j = 0; j < i; ++j)
                QVERIFY(c != formats[j].foreground().color());
        }
    }
    QVERIFY(HasDarkBackground(QPalette(Qt::white, QColor(30, 30, 30))));
    QVERIFY(!HasDarkBackground(QPalette(Qt::black, Qt::white)));
}

void EditorAidsTest::lineNumbersStandInAMarginOfTheTextsFont() {
    NumberedTextEdit& m = numbered();
    f->editor().show();
    QWidget* margin = m.margin();
    QVERIFY(margin->isVisible());
    const int digit = m.fontMetrics().horizontalAdvance(u'9');
    // Three digits and room for the mark, left of the text.
    QCOMPARE(m.marginWidth(), 5 * digit);
    QCOMPARE(m.viewport()->geometry().left(), m.contentsRect().left() + m.marginWidth());
    QVERIFY(margin->geometry().right() < m.viewport()->geometry().left());

    std::string text;
    for (int i = 0; i < 1200; ++i)
        text += "HALT;\r\n";
    f->editor().setEditorText(text);
    QCOMPARE(m.marginWidth(), 6 * digit);

    // A larger font makes the numbers larger as well.
    QFont big = m.font();
    big.setPixelSize(28);
    m.setFont(big);
    QCOMPARE(m.marginWidth(), 6 * m.fontMetrics().horizontalAdvance(u'9'));
    QCOMPARE(margin->width(), m.marginWidth());
}

void EditorAidsTest::theFaultyLineIsMarkedUntilEditedOrAssembledAgain() {
    f->editor().setEditorText("; prueba\r\nLD A,/N;\r\nLD B,/1;\r\nHALT;\r\n.END;");
    f->editor().show();
    NumberedTextEdit& m = numbered();
    QTextCursor caret = m.textCursor();
    caret.setPosition(3);
    m.setTextCursor(caret);

    action("Ensamblar1")->trigger();
    QCOMPARE(f->t.dialogs.texts().value(0),
             QStringLiteral(" Registro inv\u00E1lido en L\u00EDnea  3."));
    QCOMPARE(m.markedLine(), 2);
    QCOMPARE(m.textCursor().position(), 3); // the caret stays where it was
    QCOMPARE(m.extraSelections().size(), 1);
    QCOMPARE(m.extraSelections()[0].cursor.blockNumber(), 2);

    // Caret moves and edits elsewhere keep it; a line added above moves it with its line.
    QTest::keyClick(&m, Qt::Key_Down);
    QTest::keyClick(&m, Qt::Key_End);
    QCOMPARE(m.markedLine(), 2);
    caret.setPosition(0);
    m.setTextCursor(caret);
    QTest::keyClick(&m, Qt::Key_Return);
    QCOMPARE(m.markedLine(), 3);
    QTest::keyClick(&m, Qt::Key_Backspace);
    QCOMPARE(m.markedLine(), 2);

    // Assembling again puts the mark where the new error is.
    f->t.dialogs.clear();
    action("Ensamblar1")->trigger();
    QCOMPARE(m.markedLine(), 2);

    // Editing the marked line takes it away.
    caret = QTextCursor(m.document()->findBlockByNumber(2));
    caret.movePosition(QTextCursor::NextCharacter);
    caret.movePosition(QTextCursor::NextCharacter);
    caret.movePosition(QTextCursor::NextCharacter);
    m.setTextCursor(caret);
    QTest::keyClick(&m, Qt::Key_Delete);
    QTest::keyClicks(&m, QStringLiteral("A"));
    QCOMPARE(m.markedLine(), -1);
    QVERIFY(m.extraSelections().isEmpty());

    // N is declared nowhere: the second pass names line 2. Mended, the mark goes.
    action("Ensamblar1")->trigger();
    QCOMPARE(m.markedLine(), 1);
    m.moveCursor(QTextCursor::Start);
    QTest::keyClicks(&m, QStringLiteral("N .DATA 1;"));
    QTest::keyClick(&m, Qt::Key_Return);
    QCOMPARE(m.markedLine(), 2);
    action("Ensamblar1")->trigger();
    QCOMPARE(m.markedLine(), -1);
    QVERIFY(!f->editor().isVisible());
}

void EditorAidsTest::findGoesRoundTheTextBothWays() {
    f->editor().setEditorText("LD A,/N;\r\nst a,/n;\r\nLD X,/N;");
    ShowWindow(&f->editor());
    QVERIFY(QTest::qWaitForWindowActive(&f->editor()));
    QPlainTextEdit& m = f->memo();
    m.setFocus();
    FindPanel* panel = f->editor().findPanel();
    QVERIFY(!panel->isVisible());
    QTest::keyClick(&m, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(panel->isVisible());
    QVERIFY(panel->findBox()->hasFocus());
    QTest::keyClicks(panel->findBox(), QStringLiteral("st"));
    QTest::keyClick(panel->findBox(), Qt::Key_Return);
    QCOMPARE(m.textCursor().selectionStart(), 9);
    QCOMPARE(m.textCursor().selectedText(), QStringLiteral("st"));

    // F3 and Shift+F3 with the same text; past the end the search starts again at the top.
    panel->findBox()->setText(QStringLiteral("ld"));
    m.setFocus();
    QTest::keyClick(&m, Qt::Key_F3);
    QCOMPARE(m.textCursor().selectionStart(), 18);
    QTest::keyClick(&m, Qt::Key_F3);
    QCOMPARE(m.textCursor().selectionStart(), 0);
    QTest::keyClick(&m, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(m.textCursor().selectionStart(), 18);

    // Upper and lower case apart: not found, and the strip says so.
    panel->caseBox()->setChecked(true);
    QVERIFY(!panel->findNext());
    QCOMPARE(panel->status()->text(), QStringLiteral("No se encontr\u00F3 \"ld\"."));
    QCOMPARE(m.textCursor().selectionStart(), 18);

    // Escape closes the strip and gives the text the keyboard back.
    panel->findBox()->setFocus();
    QTest::keyClick(panel->findBox(), Qt::Key_Escape);
    QVERIFY(!panel->isVisible());
    QVERIFY(m.hasFocus());
    // Also when the keyboard is on a button or the check box of the strip, as after Alt and its
    // letter.
    for (QWidget* part : {static_cast<QWidget*>(panel->findChild<QPushButton*>("FindNext")),
                          static_cast<QWidget*>(panel->caseBox())}) {
        QTest::keyClick(&m, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(part);
        part->setFocus(Qt::ShortcutFocusReason);
        QVERIFY(part->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!panel->isVisible());
        QVERIFY(m.hasFocus());
    }
}

void EditorAidsTest::replaceOneAndAllThenUndoAllAtOnce() {
    f->editor().setEditorText("LD A,/N;\r\nst a,/n;\r\nLD X,/N;");
    QPlainTextEdit& m = f->memo();
    FindPanel* panel = f->editor().findPanel();
    action("Reemplazar1")->trigger();
    QVERIFY(panel->replaceBox()->isVisibleTo(panel));
    panel->findBox()->setText(QStringLiteral("/n"));
    panel->replaceBox()->setText(QStringLiteral("/CUENTA"));
    // The first press finds, the second replaces and goes on.
    QVERIFY(panel->replaceOne());
    QVERIFY(panel->replaceOne());
    QCOMPARE(m.document()->findBlockByNumber(0).text(), QStringLiteral("LD A,/CUENTA;"));
    QCOMPARE(panel->replaceAll(), 2);
    QCOMPARE(panel->status()->text(), QStringLiteral("2 reemplazos."));
    QCOMPARE(f->editor().editorText(),
             std::string("LD A,/CUENTA;\r\nst a,/CUENTA;\r\nLD X,/CUENTA;"));
    QVERIFY(f->editor().hasUnsavedChanges());
    action("Deshacer1")->trigger();
    QCOMPARE(f->editor().editorText(), std::string("LD A,/CUENTA;\r\nst a,/n;\r\nLD X,/N;"));
    QCOMPARE(panel->replaceAll(), 2);
    panel->findBox()->setText(QStringLiteral("nada"));
    QCOMPARE(panel->replaceAll(), 0);
    QCOMPARE(panel->status()->text(), QStringLiteral("No se encontr\u00F3 \"nada\"."));
}

void EditorAidsTest::goToLineMovesTheCaret() {
    f->editor().setEditorText("; uno\r\n; dos\r\n; tres");
    QPlainTextEdit& m = f->memo();
    FindPanel* panel = f->editor().findPanel();
    f->editor().show();
    action("Iralinea1")->trigger();
    QVERIFY(panel->lineBox()->isVisibleTo(panel));
    QVERIFY(!panel->findBox()->isVisibleTo(panel));
    QCOMPARE(panel->lineBox()->text(), QStringLiteral("1"));
    panel->lineBox()->setText(QStringLiteral("9"));
    QTest::keyClick(panel->lineBox(), Qt::Key_Return);
    QCOMPARE(panel->status()->text(), QStringLiteral("L\u00EDnea fuera de rango (1 a 3)."));
    QVERIFY(panel->isVisible());
    panel->lineBox()->setText(QStringLiteral("3"));
    QTest::keyClick(panel->lineBox(), Qt::Key_Return);
    QCOMPARE(m.textCursor().blockNumber(), 2);
    QCOMPARE(m.textCursor().positionInBlock(), 0);
    QVERIFY(!panel->isVisible());
    // The line indicator follows.
    QCOMPARE(f->editor().findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("3"));
}

void EditorAidsTest::undoAndRedoFollowTheEditor() {
    QAction* undo = action("Deshacer1");
    QAction* redo = action("Rehacer1");
    QCOMPARE(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(redo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    f->type(QStringLiteral("HALT;"));
    QVERIFY(undo->isEnabled());
    undo->trigger();
    QCOMPARE(f->editor().editorText(), std::string());
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());
    redo->trigger();
    QCOMPARE(f->editor().editorText(), std::string("HALT;"));
    QVERIFY(!redo->isEnabled());
    // A text read from a file starts with nothing to undo.
    f->editor().setEditorText("BR /0;");
    QVERIFY(!undo->isEnabled());
}

QTEST_MAIN(EditorAidsTest)
#include "EditorAidsTest.moc"
