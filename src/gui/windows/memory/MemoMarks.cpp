/*
 * Draws the stop marks beside the memory rows and shades two of the rows. The margin is a vertical
 * header that reads the marks each time it paints and reports clicks as signals, changing no mark
 * itself. The shading is a proxy model that adds background colours and passes other cell data
 * through from its source.
 */
#include "gui/windows/memory/MemoMarks.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kv4 {

namespace {

const QColor kMarkRed{200, 0, 0};

} // namespace

MemoMarkMargin::MemoMarkMargin(const StopMarks& marks, QWidget* parent)
    : QHeaderView(Qt::Vertical, parent), m_marks(marks) {
    setObjectName(QStringLiteral("MarkMargin"));
    setSectionResizeMode(QHeaderView::Fixed);
    setMinimumSectionSize(1);
    setHighlightSections(false);
    setSectionsClickable(false);
    setCursor(Qt::PointingHandCursor);
    setFixedWidth(kWidth);
}

QSize MemoMarkMargin::sizeHint() const {
    // Measuring 4092 sections for a hint is what a fixed margin avoids.
    return {kWidth, QHeaderView::sizeHint().height()};
}

void MemoMarkMargin::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    painter->fillRect(rect, palette().color(QPalette::Window));
    // The range test comes before the cast to 16 bits, which would otherwise turn -1 into 65535.
    const std::uint8_t f = logicalIndex >= 0 && logicalIndex < StopMarks::kAddresses
                               ? m_marks.flags(static_cast<std::uint16_t>(logicalIndex))
                               : 0;
    if (!f)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The mark is a centred square two pixels clear of the shorter side: a section 14 wide and 20
    // high gives size 10, placed 2 from the left and 5 from the top.
    const int size = std::min(rect.width(), rect.height()) - 4;
    const QRectF box(rect.left() + (rect.width() - size) / 2.0,
                     rect.top() + (rect.height() - size) / 2.0, size, size);
    if (f & StopMarks::kBreak) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(kMarkRed);
        painter->drawEllipse(box);
    }
    if (f & StopMarks::kWatch) {
        // A square around the dot, so a word with both marks shows both.
        painter->setPen(QPen(kMarkRed, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(box.adjusted(-1, -1, 1, 1));
    }
    painter->restore();
}

// A press below the last row gives -1 and is not reported. The event is accepted without calling
// the base class, so the header starts no selection or resize of its own.
void MemoMarkMargin::mousePressEvent(QMouseEvent* event) {
    const int row = logicalIndexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && row >= 0)
        emit rowClicked(row);
    event->accept();
}

// A margin selects nothing: the header's own dragging and selecting stay off.
void MemoMarkMargin::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void MemoMarkMargin::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void MemoMarkMargin::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void MemoMarkMargin::contextMenuEvent(QContextMenuEvent* event) {
    const int row = logicalIndexAt(event->pos());
    if (row >= 0)
        emit rowMenuAsked(row, event->globalPos());
    event->accept();
}

// The current row is tested first, so when the instruction at CP is also the word last written,
// its row shows kCurrent.
QVariant MemoShading::data(const QModelIndex& index, int role) const {
    if (role == Qt::BackgroundRole && index.isValid()) {
        if (index.row() == m_current)
            return kCurrent;
        if (index.row() == m_written)
            return kWritten;
    }
    return QIdentityProxyModel::data(index, role);
}

QVariant MemoShading::headerData(int section, Qt::Orientation orientation, int role) const {
    // The margin paints its marks and shows no row numbers.
    if (orientation == Qt::Vertical)
        return {};
    return QIdentityProxyModel::headerData(section, orientation, role);
}

// Both rows are stored before any signal goes out, because a view may ask for the colours while it
// handles dataChanged. The old rows are announced as well as the new, or their shading would stay
// on screen.
void MemoShading::setRows(int current, int written) {
    const int oldCurrent = m_current, oldWritten = m_written;
    m_current = current;
    m_written = written;
    for (int row : {oldCurrent, oldWritten, current, written})
        rowChanged(row);
}

// Filters out -1 and rows beyond the model, so setRows may pass its "none" values straight in.
void MemoShading::rowChanged(int row) {
    if (row < 0 || row >= rowCount())
        return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::BackgroundRole});
}

} // namespace kv4
