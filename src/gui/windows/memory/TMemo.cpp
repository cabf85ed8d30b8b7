/*
 * Shows memory as a read-only table with shaded rows and a margin for breakpoints and
 * write-watches. The cells live in m_view; m_model presents them, m_shading wraps that model with
 * the row colours, and the table reads from m_shading. VerClick() fills the cells, after which
 * showMachine() follows each machineShown signal while the window is open. Mark commands from the
 * margin, the menu and the keys all act on the table's current row and then emit marksChanged,
 * which repaints the margin.
 */
#include "gui/windows/memory/TMemo.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <algorithm>
#include <string>

#include "gui/windows/registers/DebugTexts.h"
#include "gui/windows/memory/GridTableModel.h"
#include "gui/windows/memory/GridView.h"
#include "gui/windows/memory/MemoMarks.h"
#include "gui/windows/registers/TReg.h"
#include "gui/kit/Fonts.h"
#include "gui/shared/ModelText.h"
#include "gui/kit/WindowFlags.h"
#include "gui/windows/registers/DebugTexts.h"
#include "gui/windows/memory/GridTableModel.h"
#include "gui/windows/memory/GridView.h"
#include "gui/windows/memory/MemoMarks.h"
#include "gui/kit/Fonts.h"
#include "gui/shared/ModelText.h"
#include "gui/kit/WindowFlags.h"
#include "session/Marks.h"

namespace kv4 {

namespace {

constexpr int kDir = MemoryView::kDir;

} // namespace

TMemo::TMemo(AppContext& app, QWidget* parent) : QMainWindow(parent, kOnTopToolWindow), m_app(app) {
    setObjectName(QStringLiteral("Memo"));
    setWindowTitle(QStringLiteral("Memoria"));

    QMenuBar* bar = menuBar();
    bar->setNativeMenuBar(false);
    actualizar1 = bar->addAction(QStringLiteral("&actualizar"));
    actualizar1->setObjectName(QStringLiteral("actualizar1"));
    cerrar1 = bar->addAction(QStringLiteral("&cerrar"));
    cerrar1->setObjectName(QStringLiteral("cerrar1"));
    connect(actualizar1, &QAction::triggered, this, &TMemo::actualizar1Click);
    connect(cerrar1, &QAction::triggered, this, &TMemo::cerrar1Click);

    // The model works on the cells inside m_view, not on the shared grid m_app.grid.
    m_model = new GridTableModel(m_view.cells(), false, this);
    // The longest instruction text, "ST A,(/63)(.X)", fits the 81 pixels of its column.
    StringGrid1 = MakeGridView(this, m_model, SmallFont(11), {36, 48, 35, 81},
                               {"4091", "-32768", "7777", "ST A,(/63)(.X)"});
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setCentralWidget(StringGrid1);

    m_shading = new MemoShading(this);
    m_shading->setSourceModel(m_model);
    // A new model resets the headers: the column widths and row height go over to it.
    const int rowHeight = StringGrid1->verticalHeader()->defaultSectionSize();
    QList<int> widths;
    for (int c = 0; c < MemoryGrid::kColumns; ++c)
        widths << StringGrid1->horizontalHeader()->sectionSize(c);
    m_margin = new MemoMarkMargin(m_app.debugger.marks, StringGrid1);
    // The margin takes the place of the vertical header, so it scrolls with the rows. It goes in
    // before setModel(), which gives the new model to both headers.
    StringGrid1->setVerticalHeader(m_margin);
    StringGrid1->setModel(m_shading);
    m_margin->setDefaultSectionSize(rowHeight);
    for (int c = 0; c < MemoryGrid::kColumns; ++c)
        StringGrid1->horizontalHeader()->resizeSection(c, widths[c]);
    // The clicked row becomes current first, because puntodeparada1Click() reads its address from
    // the current index.
    connect(m_margin, &MemoMarkMargin::rowClicked, this, [this](int row) {
        selectRow(row);
        puntodeparada1Click();
    });
    connect(m_margin, &MemoMarkMargin::rowMenuAsked, this, &TMemo::askRowMenu);
    StringGrid1->setContextMenuPolicy(Qt::DefaultContextMenu);
    // Two filters are needed: context-menu events over the rows arrive at the viewport, key
    // presses at the table itself.
    StringGrid1->viewport()->installEventFilter(this);
    StringGrid1->installEventFilter(this);

    marcas1 = new QMenu(this);
    marcas1->setObjectName(QStringLiteral("marcas1"));
    puntodeparada1 = marcas1->addAction(UiText(kToggleBreakpoint));
    // Checkable for display only: a click flips the tick by itself, and updateMarkChecks() sets it
    // from the real marks each time the menu opens.
    puntodeparada1->setObjectName(QStringLiteral("puntodeparada1"));
    puntodeparada1->setCheckable(true);
    pararalescribir1 = marcas1->addAction(UiText(kToggleWatch));
    pararalescribir1->setObjectName(QStringLiteral("pararalescribir1"));
    pararalescribir1->setCheckable(true);
    connect(puntodeparada1, &QAction::triggered, this, &TMemo::puntodeparada1Click);
    connect(pararalescribir1, &QAction::triggered, this, &TMemo::pararalescribir1Click);
    connect(marcas1, &QMenu::aboutToShow, this, &TMemo::updateMarkChecks);

    // A header view paints on its viewport, so that is what must be updated. With m_margin as the
    // context object, the connection ends when the margin is destroyed.
    connect(&m_app.debugEvents, &DebugEvents::marksChanged, m_margin,
            [this] { m_margin->viewport()->update(); });
    // The signal's flag is dropped; the view follows a paced run and a single step alike.
    connect(&m_app.debugEvents, &DebugEvents::machineShown, this, &TMemo::showMachine);

    // The margin's width is added because it takes its room beside the columns, which ask for 36 +
    // 48 + 35 + 81 = 200 pixels.
    const int frame = 2 * StringGrid1->frameWidth();
    const int scrollBar = StringGrid1->verticalScrollBar()->sizeHint().width();
    resize(std::max(MemoMarkMargin::kWidth + ColumnsWidth(StringGrid1) + frame + scrollBar,
                    bar->sizeHint().width() + 12),
           420);
}

int TMemo::currentRow() const {
    return m_shading->currentRow();
}

int TMemo::writtenRow() const {
    return m_shading->writtenRow();
}

TMemo::~TMemo() {
    // Hidden while its cells still exist: a window still shown when the program ends is hidden
    // by the base destructor, after the members, and its view would read cells already gone.
    hide();
}

// The window must be shown before showMachine() is called, since that method returns at once for a
// hidden view. Without a step session no row is looked up for shading here.
void TMemo::VerClick() {
    // In a step session the registers are the student's place: the walk gives them back.
    const bool stepping = m_app.windows.Reg && m_app.windows.Reg->isVisible();
    m_view.fill(m_app.state, m_app.grid, stepping);
    m_model->refresh();
    ShowWindow(this);
    if (stepping)
        showMachine();
}

// Renews what refreshDecimal() covers and leaves the shading and the scroll position alone.
void TMemo::actualizar1Click() {
    m_view.refreshDecimal(m_app.state);
    m_model->refresh();
}

void TMemo::cerrar1Click() {
    close();
}

// Keeps the current column, or takes kDir when nothing is current yet. The index must come from
// m_shading, the model the table uses; one made by m_model would belong to another model.
void TMemo::selectRow(int row) {
    const QModelIndex at = StringGrid1->currentIndex();
    StringGrid1->setCurrentIndex(m_shading->index(row, at.isValid() ? at.column() : kDir));
}

// The table's row number is the address itself: row 0 is address 0, although the cells keep it in
// row 1 below the headers. With no current row nothing is toggled and no signal goes out.
void TMemo::puntodeparada1Click() {
    const QModelIndex at = StringGrid1->currentIndex();
    if (!at.isValid())
        return;
    ToggleBreakpoint(m_app.debugger.marks, static_cast<std::uint16_t>(at.row()));
    emit m_app.debugEvents.marksChanged();
}

void TMemo::pararalescribir1Click() {
    const QModelIndex at = StringGrid1->currentIndex();
    if (!at.isValid())
        return;
    ToggleWatch(m_app.debugger.marks, static_cast<std::uint16_t>(at.row()));
    emit m_app.debugEvents.marksChanged();
}

void TMemo::updateMarkChecks() {
    const QModelIndex at = StringGrid1->currentIndex();
    // Address 0 only fills in when no row is current; the isValid() tests below then leave both
    // entries unticked.
    const auto address = static_cast<std::uint16_t>(at.isValid() ? at.row() : 0);
    // setChecked() does not emit triggered, so setting the tick cannot toggle the breakpoint.
    puntodeparada1->setChecked(at.isValid() && m_app.debugger.marks.breakAt(address));
    pararalescribir1->setChecked(at.isValid() && m_app.debugger.marks.watchAt(address));
}

// The row is selected before the menu opens, so that both the ticks and the chosen command refer
// to it. popup() returns at once and does not wait for a choice.
void TMemo::askRowMenu(int row, const QPoint& globalPos) {
    selectRow(row);
    marcas1->popup(globalPos);
}

bool TMemo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == StringGrid1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers must match exactly, so Ctrl+F9 goes on to the table. A handled key returns
        // true and goes no further.
        if (key->key() == Qt::Key_F9 && key->modifiers() == Qt::NoModifier) {
            puntodeparada1Click();
            return true;
        }
        if (key->key() == Qt::Key_F9 && key->modifiers() == Qt::ShiftModifier) {
            pararalescribir1Click();
            return true;
        }
    }
    if (watched == StringGrid1->viewport() && event->type() == QEvent::ContextMenu) {
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        // rowAt() gives -1 below the last row. No menu opens there, yet the event is still
        // consumed.
        const int row = StringGrid1->rowAt(menu->pos().y());
        if (row >= 0)
            askRowMenu(row, menu->globalPos());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMemo::updateWords() {
    m_view.updateWords(m_app.state);
    m_model->refresh();
}

void TMemo::showMachine() {
    // Filled by "&Ver" and open: a closed view is filled again when it next opens.
    if (!isVisible() || !m_view.filled())
        return;
    updateWords();
    const MemoryView::ShadedRows rows = MemoryView::shadedRows(m_app.state, m_app.debugger);
    // Set even when a row is -1, so that the shading of the previous state goes away; only
    // scrolling needs a real row.
    m_shading->setRows(rows.current, rows.written);
    if (rows.current >= 0)
        StringGrid1->scrollTo(m_shading->index(rows.current, kDir),
                              QAbstractItemView::EnsureVisible);
}

} // namespace kv4
