#pragma once

#include <QMainWindow>

#include "gui/shared/AppContext.h"

class QAction;
class QMenu;
class QTableView;
class QTimer;

namespace kv4 {

class GridTableModel;

// "MEMORIA": the memory editor, showing the program's text grid of memory. Typing into its
// cells changes the grid only; the entry windows and the reset change memory and grid together.
class TMEMORIA : public QMainWindow {
    Q_OBJECT
public:
    TMEMORIA(AppContext& app, QWidget* parent);

    // Shows at once what the grid holds now; writers of the grid call it after writing.
    void refreshGrid();

    QTableView* StringGrid2;
    QMenu* entradadedatos1;
    QAction* octal1;
    QAction* decimal1;
    QAction* resetmemoria1;
    QAction* salir1;

public slots:
    // "&Modificar" of the main menu: refreshes "dir" and "dec" from memory and shows the editor.
    void Modificar1Click();
    void octal1Click();
    void decimal1Click();
    void resetmemoria1Click();
    void salir1Click();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FormActivate();

    AppContext& m_app;
    GridTableModel* m_model;
    // Other writers (the assembler, the object loader) may not say so: a shown editor looks.
    QTimer* m_watch;
};

} // namespace kv4
