#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

class QPrinter;
class QWidget;

namespace kv4 {

class Dialogs;

// A piece of text printed on one page; `position` is the top-left corner of its line box,
// relative to the printable area.
struct PrintedRun {
    int page = 0;
    QPointF position;
    QString text;
};

struct PrintLayout {
    std::vector<PrintedRun> runs;
    int pages = 1;
};

// The average character width that tab stops are counted in. In a fixed-pitch font that is
// every character's advance: the font's own average can differ from it by hinting, enough to
// put a tab stop right after a text of eight characters.
qreal AverageCharacterWidth(const QFontMetricsF& metrics);

// Lays lines out on pages of `pageSize`: from the top-left corner downwards, a line too wide
// for the page continuing on the next printed line, a tab advancing to the next multiple of
// eight average character widths, and a new page once the page is full. No margin, header or
// page number is added.
PrintLayout LayOutPrintedLines(const QStringList& lines, const QFontMetricsF& metrics,
                               const QSizeF& pageSize);

// The screen font at the same size on paper: pixel sizes are screen pixels at 96 per inch.
QFont PrinterFont(const QFont& screenFont);

// Prints every line in `font`; false with the message in `error` when the job could not start.
bool PrintLines(QPrinter& printer, const QStringList& lines, const QFont& font, QString& error);

// The print command of the editor and of the listing: the print dialog, then every line.
// Errors are reported in an error box.
void PrintLinesWithDialog(Dialogs& dialogs, QWidget* parent, const QStringList& lines,
                          const QFont& font);

} // namespace kv4
