/*
 * Draws a strip of breakpoint marks to the left of the listing and highlights the line of the
 * current instruction. setPlacements fills m_lines, the table between lines and addresses that
 * clicks, F9, painting and the highlight all consult. The strip is a child widget that hands its
 * paint and mouse events back to the text widget, which knows where the lines lie. The breakpoints
 * themselves live in the debugger's marks, reached through AppContext: a toggle changes them and
 * emits marksChanged, and that signal is what repaints the strip.
 */
#include "gui/windows/listing/ListingMargin.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolTip>

#include "gui/windows/registers/DebugTexts.h"
#include "gui/shared/ModelText.h"

namespace kv4 {

namespace {

class Margin : public QWidget {
public:
    explicit Margin(ListingText* text) : QWidget(text), m_text(text) {
        setObjectName(QStringLiteral("BreakpointMargin"));
        setCursor(Qt::PointingHandCursor);
    }
    QSize sizeHint() const override { return {m_text->marginWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { m_text->paintMargin(event); }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            m_text->marginPressed(event->position().toPoint().y());
    }

private:
    ListingText* m_text;
};

const QColor kBreakRed{200, 0, 0};
const QColor kCurrentLine{255, 255, 150};

} // namespace

// The Margin is built before m_lines, which is declared after m_margin, so its constructor may
// store the pointer but must not call back into code that uses the table.
ListingText::ListingText(AppContext& app, QWidget* parent)
    : QPlainTextEdit(parent), m_app(app), m_margin(new Margin(this)) {
    setViewportMargins(marginWidth(), 0, 0, 0);
    // A non-zero dy is a vertical scroll in pixels, so the marks already drawn move with the text;
    // otherwise the strip repaints just the height that changed.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy)
            m_margin->scroll(0, dy);
        else
            m_margin->update(0, rect.y(), m_margin->width(), rect.height());
    });
    connect(&app.debugEvents, &DebugEvents::marksChanged, m_margin, qOverload<>(&QWidget::update));
    connect(&app.debugEvents, &DebugEvents::machineShown, this,
            &ListingText::showCurrentInstruction);
}

int ListingText::marginWidth() const {
    // A font height of 16 gives a margin of 20 pixels; paintMargin then draws a 12-pixel circle, 2
    // pixels in from the left and 2 below the line's top.
    return fontMetrics().height() + 4;
}

void ListingText::setPlacements(const std::vector<LinePlacement>& placements) {
    m_lines = ListingLines(placements);
    m_margin->update();
}

std::optional<std::uint16_t> ListingText::addressOfLine(int line) const {
    return m_lines.addressOf(line);
}

bool ListingText::toggleBreakpoint(int line) {
    if (!m_lines.toggleBreakpoint(line, m_app.debugger.marks))
        return false;
    emit m_app.debugEvents.marksChanged();
    return true;
}

void ListingText::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    setViewportMargins(marginWidth(), 0, 0, 0);
    const QRect r = contentsRect();
    m_margin->setGeometry(r.left(), r.top(), marginWidth(), r.height());
}

void ListingText::paintMargin(QPaintEvent* event) {
    QPainter painter(m_margin);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.setRenderHint(QPainter::Antialiasing);
    const int size = fontMetrics().height() - 4;
    // Walks down from the first visible line and stops at the first one below the repainted area,
    // so the rest of a long listing is not visited.
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
        if (box.top() > event->rect().bottom())
            break;
        const auto address = addressOfLine(block.blockNumber());
        if (!address || !m_app.debugger.marks.breakAt(*address))
            continue;
        painter.setPen(Qt::NoPen);
        painter.setBrush(kBreakRed);
        painter.drawEllipse(QRectF(2, box.top() + 2, size, size));
    }
}

void ListingText::marginPressed(int y) {
    // The margin and the viewport share their top edge, as the viewport margin above is 0, so y
    // needs no conversion.
    const QTextCursor at = cursorForPosition(QPoint(0, y));
    if (!toggleBreakpoint(at.blockNumber()))
        sayNoInstruction(at);
}

// A short note beside the line, gone by itself: the click or the key did nothing.
void ListingText::sayNoInstruction(const QTextCursor& line) {
    const QPoint below = cursorRect(line).bottomLeft() + QPoint(marginWidth(), 2);
    QToolTip::showText(viewport()->mapToGlobal(below), UiText(kNoInstructionOnLine), this, {},
                       kNoteTime);
}

void ListingText::keyPressEvent(QKeyEvent* event) {
    // Plain F9 is consumed even on a line without an instruction; with Shift, Ctrl or Alt held it
    // goes to the base class.
    if (event->key() == Qt::Key_F9 && event->modifiers() == Qt::NoModifier) {
        if (!toggleBreakpoint(textCursor().blockNumber()))
            sayNoInstruction(textCursor());
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void ListingText::showCurrentInstruction() {
    const int line = m_lines.lineOf(m_app.state.CP);
    if (line == m_currentLine)
        return;
    m_currentLine = line;
    QList<QTextEdit::ExtraSelection> selections;
    // A negative line adds no selection, so the empty list passed on below clears the old
    // highlight.
    if (line >= 0) {
        QTextEdit::ExtraSelection current;
        current.format.setBackground(kCurrentLine);
        current.format.setProperty(QTextFormat::FullWidthSelection, true);
        current.cursor = QTextCursor(document()->findBlockByNumber(line));
        selections << current;
        // Scroll only when the line is out of sight, so the listing does not jump at each step.
        const QTextBlock block = document()->findBlockByNumber(line);
        const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
        if (box.top() < 0 || box.bottom() > viewport()->height())
            verticalScrollBar()->setValue(std::max(0, line - 2));
    }
    setExtraSelections(selections);
}

} // namespace kv4
