// What the editor adds to a plain text box: colours that follow the assembler's reading, in the
// editor and in the listing's source column.
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "EditorFixture.h"
#include "app/ui/TListado.h"
#include "ui/SourceHighlighter.h"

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
    void init() {
        f = std::make_unique<EditorFixture>();
        f->t.click("Nuevo1");
        f->t.dialogs.clear();
    }
    void cleanup() { f.reset(); }

    void typedTextIsColouredAsTheAssemblerReadsIt();
    void aLongSourceIsColouredToItsLastLine();
    void theListingColoursItsSourceColumnOnly();
    void coloursDifferAndDarkOnesAreLight();

private:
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

QTEST_MAIN(EditorAidsTest)
#include "EditorAidsTest.moc"
