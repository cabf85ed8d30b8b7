#pragma once

#include <QMainWindow>
#include <array>

#include "core/MemoryGrid.h"
#include "gui/shared/AppContext.h"
#include "session/MemoryView.h"

class QAction;
class QMenu;
class QTableView;

namespace kv4 {

class GridTableModel;
class MemoMarkMargin;
class MemoShading;

// "Memoria": a read-only view of memory with each word's decoded instruction, filled by
// "&Ver" and brought up to date by its own commands and, while it is open, after each step of
// debugging. Its margin sets breakpoints and write-watches.
class TMemo : public QMainWindow {
    Q_OBJECT
public:
    TMemo(AppContext& app, QWidget* parent);
    ~TMemo() override;

    // The view's cells: "dir", "dec", "octal", "codigo", row a + 1 for address a.
    const MemoryGrid& cells() const { return m_view.cells(); }

    QTableView* StringGrid1;
    QAction* actualizar1;
    QAction* cerrar1;

    // The margin's context menu: the breakpoint and the write-watch of the current row.
    QMenu* marcas1;
    QAction* puntodeparada1;
    QAction* pararalescribir1;
    MemoMarkMargin* margin() const { return m_margin; }

    // The row shaded as the instruction at CP and as the word the last instruction wrote, -1
    // for none.
    int currentRow() const;
    int writtenRow() const;

public slots:
    // "&Ver" of the main menu: fills every row and shows the view.
    void VerClick();
    void actualizar1Click();
    void cerrar1Click();
    // F9 and Shift+F9: the breakpoint or the watch of the current row.
    void puntodeparada1Click();
    void pararalescribir1Click();
    // The register window shows a new state: the words that changed, CP's row and the word
    // the last instruction wrote.
    void showMachine();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateWords();
    void updateMarkChecks();
    void askRowMenu(int row, const QPoint& globalPos);
    void selectRow(int row);

    AppContext& m_app;
    // The view's own cells, shaped like the memory editor's grid.
    MemoryView m_view;
    GridTableModel* m_model;
    MemoShading* m_shading;
    MemoMarkMargin* m_margin;
};

} // namespace kv4
