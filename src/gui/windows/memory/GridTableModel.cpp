/*
 * Adapts a MemoryGrid to Qt's table model without copying its texts: reads and edits go straight
 * to the grid. Changes made to the grid elsewhere send no signal, so refresh() must be called to
 * compare revision numbers and tell the views.
 */
#include "gui/windows/memory/GridTableModel.h"

#include "gui/shared/ModelText.h"

namespace kv4 {

GridTableModel::GridTableModel(MemoryGrid& grid, bool editable, QObject* parent)
    : QAbstractTableModel(parent), m_grid(grid), m_editable(editable),
      m_shownRevision(grid.revision()) {}

// Row 0 of the grid serves as the header and is not counted. A valid parent gives 0, because cells
// of a table have no children.
int GridTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : MemoryGrid::kRows - 1;
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : MemoryGrid::kColumns;
}

// The edit role returns the displayed text too, so an editor opens with the cell's present
// content.
QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return UiText(m_grid.cell(index.column(), index.row() + 1));
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= MemoryGrid::kColumns)
        return {};
    return UiText(m_grid.cell(section, 0));
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_editable && index.isValid() && index.column() != MemoryGrid::kDir)
        f |= Qt::ItemIsEditable;
    return f;
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    m_grid.setCell(index.column(), index.row() + 1, ModelText(value.toString()));
    // Taking over the new revision here keeps the next refresh() from announcing the whole table
    // for an edit already signalled.
    m_shownRevision = m_grid.revision();
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

void GridTableModel::refresh() {
    if (m_grid.revision() == m_shownRevision)
        return;
    m_shownRevision = m_grid.revision();
    emit headerDataChanged(Qt::Horizontal, 0, MemoryGrid::kColumns - 1);
    emit dataChanged(index(0, 0), index(rowCount() - 1, MemoryGrid::kColumns - 1));
}

} // namespace kv4
