/*
 * Builds the table widget for a memory grid and, on request, makes its cells open for typing at
 * once. The model still decides through its flags which cells can be edited.
 */
#include "exec/ui/GridView.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include "exec/ui/GridTableModel.h"

namespace kv4 {

namespace {

class TypedTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        // An open editor holds a copy of the cell's text. Writing an untouched copy back would
        // overwrite whatever a running program stored in that cell meanwhile.
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && !line->isModified())
            return;
        QStyledItemDelegate::setModelData(editor, model, index);
    }
};

} // namespace

QTableView* MakeGridView(QWidget* parent, GridTableModel* model, const QFont& font,
                         const std::array<int, 4>& widths) {
    auto* view = new QTableView(parent);
    view->setFont(font);
    // The model comes before the widths below, since the header has no sections to resize until it
    // knows the columns.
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
    // The style's own minimum could be wider than a narrow column.
    columns->setMinimumSectionSize(1);
    for (int c = 0; c < static_cast<int>(widths.size()); ++c)
        columns->resizeSection(c, widths[static_cast<std::size_t>(c)]);

    QHeaderView* rows = view->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    // Derived from the font set above: a font height of 15 gives rows of 19 pixels.
    rows->setDefaultSectionSize(view->fontMetrics().height() + 4);
    return view;
}

void AlwaysShowEditor(QTableView* view) {
    // The view does not take ownership of a delegate, so the view is made its parent to have it
    // deleted along.
    view->setItemDelegate(new TypedTextDelegate(view));
    view->setEditTriggers(QAbstractItemView::AllEditTriggers);
}

} // namespace kv4
