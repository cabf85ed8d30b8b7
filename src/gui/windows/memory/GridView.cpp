/*
 * Sets up the table view used for a memory grid and, on request, makes its cells open for typing
 * at once. MakeGridView fixes the geometry from the given widths and font; ColumnsWidth adds up
 * the result, and AlwaysShowEditor installs the delegate that guards the write-back.
 */
#include "gui/windows/memory/GridView.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <algorithm>

#include "gui/windows/memory/GridTableModel.h"

namespace kv4 {

namespace {

constexpr int kCellMargin = 4;

// Drops the write-back of a line edit the user has not changed. Without this, merely leaving a
// cell would store the text the editor was opened with over a newer one.
class TypedTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && !line->isModified())
            return;
        QStyledItemDelegate::setModelData(editor, model, index);
    }
};

} // namespace

QTableView* MakeGridView(QWidget* parent, GridTableModel* model, const QFont& font,
                         const std::array<int, 4>& widths,
                         const std::array<const char*, 4>& widest) {
    auto* view = new QTableView(parent);
    view->setFont(font);
    // The header has no sections until a model is set, so this must come before the columns are
    // resized.
    view->setModel(model);
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideNone);
    view->setCornerButtonEnabled(false);
    view->verticalHeader()->hide();
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    QHeaderView* columns = view->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Fixed);
    columns->setHighlightSections(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Lifts the style's minimum, which would otherwise widen narrow columns.
    columns->setMinimumSectionSize(1);
    const QFontMetrics metrics(font);
    // With a width of 60 and a widest text of 70 pixels, 70 + 2 * 4 + 1 = 79 wins. A null text
    // needs 0, so the given width stands.
    for (std::size_t c = 0; c < widths.size(); ++c) {
        // The cell's text margins on each side and the grid line.
        const int needed = widest[c] ? metrics.horizontalAdvance(QString::fromLatin1(widest[c])) +
                                           2 * kCellMargin + 1
                                     : 0;
        columns->resizeSection(static_cast<int>(c), std::max(widths[c], needed));
    }

    QHeaderView* rows = view->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(view->fontMetrics().height() + 4);
    return view;
}

int ColumnsWidth(const QTableView* view) {
    int width = 0;
    for (int c = 0; c < view->horizontalHeader()->count(); ++c)
        width += view->horizontalHeader()->sectionSize(c);
    return width;
}

// The view does not take ownership of a delegate, so the view is passed as its parent to have it
// deleted along with it.
void AlwaysShowEditor(QTableView* view) {
    view->setItemDelegate(new TypedTextDelegate(view));
    view->setEditTriggers(QAbstractItemView::AllEditTriggers);
}

} // namespace kv4
