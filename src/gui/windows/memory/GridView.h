#pragma once

#include <QFont>
#include <QTableView>
#include <array>

namespace kv4 {

class GridTableModel;

// A memory grid's table: fixed column widths and row heights (4092 rows are never measured),
// no row numbers, texts clipped rather than elided, as a string grid shows them. A column is
// wider than its width where its widest text (`widest`) needs it in `font`.
QTableView* MakeGridView(QWidget* parent, GridTableModel* model, const QFont& font,
                         const std::array<int, 4>& widths,
                         const std::array<const char*, 4>& widest = {});

// The width of all the columns of `view` together.
int ColumnsWidth(const QTableView* view);

// Cells of `view` open their editor as soon as they become current; an editor writes back only
// what the user typed, so a cell that something else rewrote meanwhile keeps the new text.
void AlwaysShowEditor(QTableView* view);

} // namespace kv4
