/*
 * A plain text editor with a margin of line numbers and at most one marked line. The margin is a
 * child widget beside the viewport that hands its painting back to the editor. Signals for block
 * count, scrolling and caret keep its width and picture current. The mark is a text cursor plus a
 * copy of its line's text: the cursor follows edits elsewhere, and the copy shows when the line
 * itself has changed.
 */
#include "gui/kit/NumberedTextEdit.h"

#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <algorithm>

namespace kv4 {

namespace {

constexpr int kMinimumDigits = 3;
const QColor kMarkBackground(255, 200, 200);
const QColor kMarkSign(200, 0, 0);

} // namespace

// Leaves the drawing to the editor, which knows the blocks, the caret and the mark. Being the
// editor's child, it is deleted with it.
class LineNumberMargin : public QWidget {
public:
    explicit LineNumberMargin(NumberedTextEdit* edit) : QWidget(edit), m_edit(edit) {
        setObjectName(QStringLiteral("LineNumbers"));
    }
    QSize sizeHint() const override { return {m_edit->marginWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { m_edit->paintMargin(event); }

private:
    NumberedTextEdit* m_edit;
};

NumberedTextEdit::NumberedTextEdit(QWidget* parent)
    : QPlainTextEdit(parent), m_margin(new LineNumberMargin(this)) {
    connect(this, &QPlainTextEdit::blockCountChanged, this, &NumberedTextEdit::updateMarginWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &NumberedTextEdit::updateMargin);
    // The caret's line has the bold number, so a move changes both the old and the new line's
    // number.
    connect(this, &QPlainTextEdit::cursorPositionChanged, m_margin, qOverload<>(&QWidget::update));
    connect(document(), &QTextDocument::contentsChanged, this, &NumberedTextEdit::contentsChanged);
    // The first block raises no count change, so the margin's room is reserved here.
    updateMarginWidth();
}

namespace {

// False for a null source and for one that offers no format; both paste and drop checks rest on
// it.
bool CarriesData(const QMimeData* source) {
    return source && !source->formats().isEmpty();
}

} // namespace

bool NumberedTextEdit::canInsertFromMimeData(const QMimeData* source) const {
    return CarriesData(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void NumberedTextEdit::insertFromMimeData(const QMimeData* source) {
    if (CarriesData(source))
        QPlainTextEdit::insertFromMimeData(source);
}

int NumberedTextEdit::marginWidth() const {
    const int digits =
        std::max(kMinimumDigits, static_cast<int>(QString::number(blockCount()).size()));
    // A digit's width each, room for the mark's sign on the left and a gap on the right.
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('9'));
    // With 3 digits or fewer the width is 5 digit widths; from 1000 lines on it is 6.
    return digit * (digits + 2);
}

void NumberedTextEdit::updateMarginWidth() {
    setViewportMargins(marginWidth(), 0, 0, 0);
    m_margin->update();
}

// A scroll of the text (dy not 0) shifts the margin's pixels by the same amount; otherwise just
// the strip level with the changed rectangle is repainted.
void NumberedTextEdit::updateMargin(const QRect& rect, int dy) {
    if (dy != 0)
        m_margin->scroll(0, dy);
    else
        m_margin->update(0, rect.y(), m_margin->width(), rect.height());
}

void NumberedTextEdit::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect r = contentsRect();
    m_margin->setGeometry(r.left(), r.top(), marginWidth(), r.height());
}

void NumberedTextEdit::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    // The margin's width is counted in digit widths, so a new font needs new room and a new
    // geometry even if the editor keeps its size.
    if (event->type() == QEvent::FontChange) {
        updateMarginWidth();
        const QRect r = contentsRect();
        m_margin->setGeometry(r.left(), r.top(), marginWidth(), r.height());
    }
}

void NumberedTextEdit::paintMargin(QPaintEvent* event) {
    QPainter p(m_margin);
    p.fillRect(event->rect(), palette().color(QPalette::Window));
    p.setFont(font());
    const int caretLine = textCursor().blockNumber();
    const int marked = markedLine();
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('9'));
    // With a digit 8 wide and three digits, the margin is 40 and numbers end at 36. They start at
    // 12 or later, which leaves the left for the sign.
    const int right = m_margin->width() - digit / 2;
    QTextBlock block = firstVisibleBlock();
    // Block positions are in viewport coordinates; they serve here because the margin and the
    // viewport start at the same height.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible() && top + height >= event->rect().top()) {
            const int line = block.blockNumber();
            if (line == marked) {
                // The error's sign: a filled circle where the numbers leave room.
                const int size = std::max(4, std::min(digit, fontMetrics().height()) - 2);
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(Qt::NoPen);
                p.setBrush(kMarkSign);
                p.drawEllipse(QRect(1, top + (fontMetrics().height() - size) / 2, size, size));
            }
            QFont f = font();
            f.setBold(line == caretLine);
            p.setFont(f);
            p.setPen(line == caretLine ? palette().color(QPalette::Text)
                                       : palette().color(QPalette::PlaceholderText));
            // One text row high, so a wrapped line has its number beside its first row. Block
            // numbers count from 0, the shown ones from 1.
            p.drawText(0, top, right, fontMetrics().height(), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(line + 1));
        }
        block = block.next();
        top += height;
    }
}

// `line` counts from 0; a number without a block removes the present mark.
void NumberedTextEdit::markLine(int line) {
    const QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid())
        return clearMark();
    m_mark = QTextCursor(block);
    // Kept for contentsChanged, which compares it with the line after each edit.
    m_markText = block.text();
    showMark();
}

void NumberedTextEdit::clearMark() {
    if (m_mark.isNull())
        return;
    m_mark = QTextCursor();
    m_markText.clear();
    showMark();
}

// Returns -1 without a mark, which equals no block number, so paintMargin then draws no sign.
int NumberedTextEdit::markedLine() const {
    return m_mark.isNull() ? -1 : m_mark.blockNumber();
}

void NumberedTextEdit::showMark() {
    QList<QTextEdit::ExtraSelection> selections;
    if (!m_mark.isNull()) {
        QTextEdit::ExtraSelection s;
        s.cursor = m_mark;
        s.cursor.clearSelection();
        s.format.setBackground(kMarkBackground);
        // Colours the whole width of the line although the cursor selects nothing.
        s.format.setProperty(QTextFormat::FullWidthSelection, true);
        selections << s;
    }
    // Replaces the editor's whole list of extra selections; an empty list removes the mark's
    // background.
    setExtraSelections(selections);
    m_margin->update();
}

void NumberedTextEdit::contentsChanged() {
    // The mark goes when its line's text changes (also when the line itself went away); lines
    // added or removed above only move it.
    if (!m_mark.isNull() && m_mark.block().text() != m_markText)
        clearMark();
}

} // namespace kv4
