#include "gui/windows/source/TextPrinting.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "gui/kit/Dialogs.h"

namespace kv4 {

namespace {

constexpr int kTabColumns = 8;
constexpr qreal kScreenDotsPerInch = 96.0;

// Fills pages row by row; a row is the height of one line of the font.
class PageWriter {
public:
    PageWriter(PrintLayout& layout, const QFontMetricsF& metrics, const QSizeF& page)
        : m_layout(layout), m_lineHeight(std::max<qreal>(metrics.lineSpacing(), 1.0)),
          m_pageHeight(page.height()) {}

    void add(qreal x, const QString& text) {
        if (!text.isEmpty())
            m_layout.runs.push_back({m_page, QPointF(x, m_y), text});
    }

    void nextRow() {
        m_y += m_lineHeight;
        // A page always takes at least one row, however small it is.
        if (m_y + m_lineHeight > m_pageHeight && m_y > 0) {
            ++m_page;
            m_y = 0;
            m_layout.pages = m_page + 1;
        }
    }

private:
    PrintLayout& m_layout;
    qreal m_lineHeight;
    qreal m_pageHeight;
    int m_page = 0;
    qreal m_y = 0;
};

} // namespace

qreal AverageCharacterWidth(const QFontMetricsF& metrics) {
    const qreal narrow = metrics.horizontalAdvance(u'i');
    const qreal wide = metrics.horizontalAdvance(u'M');
    if (std::abs(wide - narrow) < 0.01)
        return wide;
    return metrics.averageCharWidth();
}

PrintLayout LayOutPrintedLines(const QStringList& lines, const QFontMetricsF& metrics,
                               const QSizeF& pageSize) {
    PrintLayout layout;
    PageWriter writer(layout, metrics, pageSize);
    const qreal width = pageSize.width();
    const qreal tab = std::max<qreal>(kTabColumns * AverageCharacterWidth(metrics), 1.0);

    for (qsizetype n = 0; n < lines.size(); ++n) {
        if (n > 0)
            writer.nextRow();
        const QString& line = lines[n];
        qreal x = 0;    // where the next character goes
        qreal runX = 0; // where the pending run starts
        QString run;
        auto flush = [&] {
            writer.add(runX, run);
            run.clear();
        };
        auto wrap = [&] {
            flush();
            writer.nextRow();
            x = 0;
        };
        for (qsizetype i = 0; i < line.size();) {
            // A character outside the basic plane is two code units that stay together.
            const qsizetype units = line[i].isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
            const QString ch = line.mid(i, units);
            i += units;
            if (ch == u"\t") {
                flush();
                x = (std::floor(x / tab) + 1) * tab;
                if (x >= width)
                    wrap();
                runX = x;
                continue;
            }
            const qreal advance = metrics.horizontalAdvance(ch);
            if (x + advance > width && x > 0) {
                wrap();
                runX = 0;
            }
            if (run.isEmpty())
                runX = x;
            run += ch;
            x += advance;
        }
        flush();
    }
    return layout;
}

QFont PrinterFont(const QFont& screenFont) {
    QFont font = screenFont;
    if (screenFont.pixelSize() > 0)
        font.setPointSizeF(screenFont.pixelSize() * 72.0 / kScreenDotsPerInch);
    return font;
}

bool PrintLines(QPrinter& printer, const QStringList& lines, const QFont& font, QString& error) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        const QString target =
            printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        error = QStringLiteral("Cannot print on %1.").arg(target);
        return false;
    }
    const QFont paperFont = PrinterFont(font);
    painter.setFont(paperFont);
    const QFontMetricsF metrics(paperFont, &printer);
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    const PrintLayout layout = LayOutPrintedLines(lines, metrics, area.size());

    int page = 0;
    for (const PrintedRun& run : layout.runs) {
        while (page < run.page) {
            printer.newPage();
            ++page;
        }
        painter.drawText(run.position + QPointF(0, metrics.ascent()), run.text);
    }
    while (page + 1 < layout.pages) {
        printer.newPage();
        ++page;
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        error = QStringLiteral("Printing was not completed.");
        return false;
    }
    return true;
}

void PrintLinesWithDialog(Dialogs& dialogs, QWidget* parent, const QStringList& lines,
                          const QFont& font) {
    QPrinter printer;
    if (!dialogs.print(parent, printer))
        return;
    // The page range and selection chosen in the dialog do not limit what is printed.
    printer.setPrintRange(QPrinter::AllPages);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool printed = PrintLines(printer, lines, font, error);
    QApplication::restoreOverrideCursor();
    if (!printed)
        dialogs.error(parent, error);
}

} // namespace kv4
