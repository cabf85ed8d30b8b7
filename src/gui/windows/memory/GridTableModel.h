#pragma once

#include <QAbstractTableModel>
#include <cstdint>

#include "core/MemoryGrid.h"

namespace kv4 {

// A memory grid in a table view: view row a is grid row a + 1 (address a), and the header
// texts are the grid's row 0. The view never holds texts of its own, so what it shows is what
// the grid holds the moment it paints.
class GridTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // With `editable`, every column but "dir" takes typed text into the grid.
    GridTableModel(MemoryGrid& grid, bool editable, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Repaints the view when the grid changed since it last looked.
    void refresh();

private:
    MemoryGrid& m_grid;
    bool m_editable;
    std::uint64_t m_shownRevision;
};

} // namespace kv4
