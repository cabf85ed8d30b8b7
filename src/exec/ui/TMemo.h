#pragma once

#include <QMainWindow>

#include "core/MemoryGrid.h"
#include "ui/AppContext.h"

class QAction;
class QTableView;

namespace kv4 {

class GridTableModel;

// "Memoria": a read-only view of memory with each word's decoded instruction, filled by
// "&Ver" and brought up to date only by its own commands.
class TMemo : public QMainWindow {
    Q_OBJECT
public:
    TMemo(AppContext& app, QWidget* parent);

    // The view's cells: "dir", "dec", "octal", "codigo", row a + 1 for address a.
    const MemoryGrid& cells() const { return m_cells; }

    QTableView* StringGrid1;
    QAction* actualizar1;
    QAction* cerrar1;

public slots:
    // "&Ver" of the main menu: fills every row and shows the view.
    void VerClick();
    void actualizar1Click();
    void cerrar1Click();

private:
    AppContext& m_app;
    // The view's own copy, shaped like the memory editor's grid.
    MemoryGrid m_cells;
    GridTableModel* m_model;
};

} // namespace kv4
