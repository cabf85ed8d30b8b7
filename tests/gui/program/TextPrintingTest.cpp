// The page layout of printed text: tabs, wrapping of long lines and page breaks.
#include <QApplication>
#include <QTest>
#include <cmath>

#include "gui/kit/Fonts.h"
#include "gui/windows/source/TextPrinting.h"

using namespace kv4;

class TextPrintingTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests, so the fonts they create are resolved with the substitutions in
    // place.
    void initTestCase() { InstallFontSubstitutions(); }
    void layout_data();
    void layout();
    void printerFontKeepsThePaperSize();
};

// Each run as "page:column:row:text", the column and row in character cells of a fixed-pitch
// font; pages measured in cells as well.
void TextPrintingTest::layout_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<double>("columns");
    QTest::addColumn<double>("rows");
    QTest::addColumn<QStringList>("runs");
    QTest::addColumn<int>("pages");

    QTest::newRow("lines from the top-left corner")
        << QStringList{"LD A,#1;", "HALT;"} << 80.0 << 60.0
        << QStringList{"0:0:0:LD A,#1;", "0:0:1:HALT;"} << 1;
    // A tab always moves on: after "A" the column is 1 and the stop is 8, but after the eight
    // letters the column is already 8, so the next stop is 16.
    QTest::newRow("tabs to multiples of eight")
        << QStringList{"A\tB", "ABCDEFGH\tI", "\t\tX"} << 80.0 << 60.0
        << QStringList{"0:0:0:A", "0:8:0:B", "0:0:1:ABCDEFGH", "0:16:1:I", "0:16:2:X"} << 1;
    // A width of 5.5 cells holds five whole characters, so twelve split into 5, 5 and 2, and "M"
    // starts on row 3.
    QTest::newRow("a long line continues on the next row")
        << QStringList{"ABCDEFGHIJKL", "M"} << 5.5 << 60.0
        << QStringList{"0:0:0:ABCDE", "0:0:1:FGHIJ", "0:0:2:KL", "0:0:3:M"} << 1;
    // From column 10 the next stop is 16, past the width of 12; "K" then starts at column 0, not
    // at a tab stop.
    QTest::newRow("a tab past the edge starts the next row")
        << QStringList{"ABCDEFGHIJ\tK"} << 12.0 << 60.0
        << QStringList{"0:0:0:ABCDEFGHIJ", "0:0:1:K"} << 1;
    QTest::newRow("empty lines take their row")
        << QStringList{"A", "", "", "B"} << 80.0 << 60.0 << QStringList{"0:0:0:A", "0:0:3:B"} << 1;
    // A height of 2.5 rows holds two whole ones. Rows count from 0 again on each page.
    QTest::newRow("a new page when the page is full")
        << QStringList{"1", "2", "3", "4", "5"} << 80.0 << 2.5
        << QStringList{"0:0:0:1", "0:0:1:2", "1:0:0:3", "1:0:1:4", "2:0:0:5"} << 3;
    QTest::newRow("wrapped rows break pages too")
        << QStringList{"ABCDEF"} << 2.0 << 2.0 << QStringList{"0:0:0:AB", "0:0:1:CD", "1:0:0:EF"}
        << 2;
    // At least one character per row and one row per page are placed; otherwise the layout could
    // never end.
    QTest::newRow("a page smaller than a character still makes progress")
        << QStringList{"AB", "C"} << 0.5 << 0.5 << QStringList{"0:0:0:A", "1:0:0:B", "2:0:0:C"}
        << 3;
    // Empty lines give no run, so the page count can't be taken from the last run.
    QTest::newRow("empty trailing lines still need their pages")
        << QStringList{"A", "", ""} << 80.0 << 1.0 << QStringList{"0:0:0:A"} << 3;
    // Empty input still counts as one page.
    QTest::newRow("nothing to print") << QStringList{} << 80.0 << 60.0 << QStringList{} << 1;
}

void TextPrintingTest::layout() {
    QFETCH(QStringList, lines);
    QFETCH(double, columns);
    QFETCH(double, rows);
    QFETCH(QStringList, runs);
    QFETCH(int, pages);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(20);
    const QFontMetricsF metrics(font);
    // In a fixed-pitch font the width of "M" is the width of every character in the cases.
    const qreal cell = metrics.horizontalAdvance(u'M');

    const qreal row = metrics.lineSpacing();

    const PrintLayout layout =
        LayOutPrintedLines(lines, metrics, QSizeF(columns * cell, rows * row));
    QStringList got;
    for (const PrintedRun& r : layout.runs) {
        // Pixels are divided back into cells and rounded, which absorbs floating-point error. The
        // lists are compared in order, so the sequence of runs matters too.
        got << QStringLiteral("%1:%2:%3:%4")
                   .arg(r.page)
                   .arg(std::lround(r.position.x() / cell))
                   .arg(std::lround(r.position.y() / row))
                   .arg(r.text);
    }
    QCOMPARE(got, runs);
    QCOMPARE(layout.pages, pages);
}

void TextPrintingTest::printerFontKeepsThePaperSize() {
    // 14 pixels at 96 per inch are 14 * 72 / 96 = 10.5 points.
    QFont screen = SystemFont(14);
    const QFont paper = PrinterFont(screen);
    QCOMPARE(paper.pointSizeF(), 10.5);
    QCOMPARE(paper.family(), screen.family());
    QVERIFY(paper.bold());
}

QTEST_MAIN(TextPrintingTest)
#include "TextPrintingTest.moc"
