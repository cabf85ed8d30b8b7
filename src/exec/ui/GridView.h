#pragma once

#include <QFont>
#include <QTableView>
#include <array>

namespace kv4 {

class GridTableModel;

// A memory grid's table: fixed column widths and row heights (4092 rows are never measured),
// no row numbers, texts clipped rather than elided, as a string grid shows them.
QTableView* MakeGridView(QWidget* parent, GridTableModel* model, const QFont& font,
                         const std::array<int, 4>& widths);

// Cells of `view` open their editor as soon as they become current; an editor writes back only
// what the user typed, so a cell that something else rewrote meanwhile keeps the new text.
void AlwaysShowEditor(QTableView* view);

} // namespace kv4
