#pragma once

#include <QHeaderView>
#include <QIdentityProxyModel>
#include <functional>

#include "exec/StopMarks.h"

namespace kv4 {

// The memory view's left margin: a red dot beside a row with a breakpoint, a red square beside
// a watched word. A left click sets or clears the row's breakpoint; a right click asks the view
// for its context menu of the row.
class MemoMarkMargin : public QHeaderView {
    Q_OBJECT
public:
    MemoMarkMargin(const StopMarks& marks, QWidget* parent);

    static constexpr int kWidth = 14;
    QSize sizeHint() const override;

signals:
    void rowClicked(int row);
    void rowMenuAsked(int row, const QPoint& globalPos);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    const StopMarks& m_marks;
};

// The view's rows as the grid holds them, with the row of the instruction at CP and the word the
// last instruction wrote shaded; -1 shades none.
class MemoShading : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    static inline const QColor kCurrent{255, 255, 150};
    static inline const QColor kWritten{255, 205, 160};

    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int currentRow() const { return m_current; }
    int writtenRow() const { return m_written; }
    void setRows(int current, int written);

private:
    void rowChanged(int row);

    int m_current = -1;
    int m_written = -1;
};

} // namespace kv4
