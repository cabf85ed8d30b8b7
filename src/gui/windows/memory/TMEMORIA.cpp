/*
 * Shows the text grid m_app.grid in a table and offers the menu commands that fill it, reset it or
 * open the entry windows. Each command changes the grid or memory through a session function first
 * and calls refreshGrid() afterwards, so that the model shows the new texts. While the window is
 * shown, a timer repeats that refresh for writers that do not call it. Showing or activating the
 * window also puts the header texts back into the grid.
 */
#include "gui/windows/memory/TMEMORIA.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <string>

#include "gui/windows/memory/GridTableModel.h"
#include "gui/windows/memory/GridView.h"
#include "gui/windows/memory/TDECIMAL.h"
#include "gui/windows/memory/TOCTAL.h"
#include "session/MemorySession.h"
#include "gui/kit/WindowFlags.h"
#include "gui/windows/memory/GridTableModel.h"
#include "gui/windows/memory/GridView.h"
#include "gui/windows/memory/TDECIMAL.h"
#include "gui/windows/memory/TOCTAL.h"
#include "gui/kit/WindowFlags.h"
#include "session/MemoryEditor.h"
#include "session/MemorySession.h"

namespace kv4 {

namespace {

// Ten looks a second while the window is shown.
constexpr int kWatchIntervalMs = 100;
constexpr int kMenuEdge = 12;

QFont boldFont(QFont f) {
    f.setBold(true);
    return f;
}

} // namespace

TMEMORIA::TMEMORIA(AppContext& app, QWidget* parent)
    : QMainWindow(parent, kOnTopToolWindow), m_app(app) {
    setObjectName(QStringLiteral("MEMORIA"));
    setWindowTitle(QStringLiteral("MEMORIA"));

    QMenuBar* bar = menuBar();
    // Keeps the menu inside the window on platforms with a global menu bar such as macOS; the
    // width computed below counts on it being there.
    bar->setNativeMenuBar(false);
    entradadedatos1 = bar->addMenu(QStringLiteral("&entrada de datos"));
    entradadedatos1->setObjectName(QStringLiteral("entradadedatos1"));
    // A menu and the action that opens it are two objects, so the name is set on both and a search
    // by name finds either type.
    entradadedatos1->menuAction()->setObjectName(QStringLiteral("entradadedatos1"));
    octal1 = entradadedatos1->addAction(QStringLiteral("&octal"));
    octal1->setObjectName(QStringLiteral("octal1"));
    decimal1 = entradadedatos1->addAction(QStringLiteral("&decimal"));
    decimal1->setObjectName(QStringLiteral("decimal1"));
    // Added to the bar itself and not to a menu, so one click triggers it.
    resetmemoria1 = bar->addAction(QStringLiteral("&reset  memoria"));
    resetmemoria1->setObjectName(QStringLiteral("resetmemoria1"));
    salir1 = bar->addAction(QStringLiteral("&salir"));
    salir1->setObjectName(QStringLiteral("salir1"));
    connect(octal1, &QAction::triggered, this, &TMEMORIA::octal1Click);
    connect(decimal1, &QAction::triggered, this, &TMEMORIA::decimal1Click);
    connect(resetmemoria1, &QAction::triggered, this, &TMEMORIA::resetmemoria1Click);
    connect(salir1, &QAction::triggered, this, &TMEMORIA::salir1Click);

    // The grid starts with its creation texts, which the grid itself holds from the start.
    m_model = new GridTableModel(m_app.grid, true, this);
    StringGrid2 = MakeGridView(this, m_model, boldFont(font()), {38, 44, 45, 115},
                               {"4091", "-32768", "7777", "000000000000"});
    StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
    QPalette p = StringGrid2->palette();
    p.setColor(QPalette::Text, Qt::black);
    StringGrid2->setPalette(p);
    AlwaysShowEditor(StringGrid2);
    setCentralWidget(StringGrid2);

    m_watch = new QTimer(this);
    m_watch->setInterval(kWatchIntervalMs);
    // Only connected here; showEvent() starts the timer and hideEvent() stops it, so a hidden
    // editor costs nothing.
    connect(m_watch, &QTimer::timeout, this, &TMEMORIA::refreshGrid);

    // Both sides of the frame count. With columns of 242 pixels, a frame of 1 and a scroll bar of
    // 16, the table needs 242 + 2 + 16 = 260; a menu bar of 270 needs 282 and would decide the
    // width.
    const int frame = 2 * StringGrid2->frameWidth();
    const int scrollBar = StringGrid2->verticalScrollBar()->sizeHint().width();
    // The menu keeps all its entries in view, the last one clear of the edge, even where that
    // leaves room beside the columns.
    resize(std::max(ColumnsWidth(StringGrid2) + frame + scrollBar,
                    bar->sizeHint().width() + kMenuEdge),
           440);
    // Null when there is no screen; the window then stays where the platform puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

void TMEMORIA::refreshGrid() {
    m_model->refresh();
}

// The grid is filled before the window shows, so the old texts do not appear first.
void TMEMORIA::Modificar1Click() {
    ShowMemoryInGrid(m_app.state, m_app.grid);
    refreshGrid();
    ShowWindow(this);
}

// Runs on every show and activation. The headers are ordinary cells of the shared grid, so they
// are written again before the model is refreshed.
void TMEMORIA::FormActivate() {
    RestoreGridHeaders(m_app.grid);
    refreshGrid();
}

void TMEMORIA::octal1Click() {
    ShowWindow(m_app.windows.OCTAL);
}

void TMEMORIA::decimal1Click() {
    ShowWindow(m_app.windows.DECIMAL);
}

void TMEMORIA::resetmemoria1Click() {
    ResetMemoryInSession(m_app.state, m_app.grid, m_app.debugger);
    refreshGrid();
}

// The entry windows go with the editor; closing one that is already hidden does nothing.
void TMEMORIA::salir1Click() {
    close();
    m_app.windows.OCTAL->close();
    m_app.windows.DECIMAL->close();
}

bool TMEMORIA::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QMainWindow::event(event);
}

void TMEMORIA::showEvent(QShowEvent* event) {
    // Not every platform activates a window that is shown; the headers must be there anyway.
    FormActivate();
    m_watch->start();
    QMainWindow::showEvent(event);
}

void TMEMORIA::hideEvent(QHideEvent* event) {
    m_watch->stop();
    QMainWindow::hideEvent(event);
}

} // namespace kv4
