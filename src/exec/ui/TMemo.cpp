/*
 * Shows all of memory as a four-column table that changes only on command. VerClick fills every
 * row, running the decoder over the shared machine state, and shows the window; actualizar1Click
 * later renews just the decimal column. Both write to the view's own cells first and then refresh
 * the model, which the table displays.
 */
#include "exec/ui/TMemo.h"

#include <QMenuBar>
#include <QScrollBar>
#include <algorithm>
#include <string>

#include "core/Decode.h"
#include "core/TextForms.h"
#include "exec/ui/GridTableModel.h"
#include "exec/ui/GridView.h"
#include "ui/Fonts.h"
#include "ui/WindowFlags.h"

namespace kv4 {

namespace {

// Cell column indexes; kHeaders in VerClick lists its texts in this same order.
enum Column { kDir = 0, kDec = 1, kOctal = 2, kCodigo = 3 };

} // namespace

TMemo::TMemo(AppContext& app, QWidget* parent) : QMainWindow(parent, kOnTopToolWindow), m_app(app) {
    setObjectName(QStringLiteral("Memo"));
    setWindowTitle(QStringLiteral("Memoria"));

    QMenuBar* bar = menuBar();
    // Keeps the menu inside the window even where the platform has a global menu bar; the width
    // computed below counts on it.
    bar->setNativeMenuBar(false);
    actualizar1 = bar->addAction(QStringLiteral("&actualizar"));
    actualizar1->setObjectName(QStringLiteral("actualizar1"));
    cerrar1 = bar->addAction(QStringLiteral("&cerrar"));
    cerrar1->setObjectName(QStringLiteral("cerrar1"));
    connect(actualizar1, &QAction::triggered, this, &TMemo::actualizar1Click);
    connect(cerrar1, &QAction::triggered, this, &TMemo::cerrar1Click);

    m_model = new GridTableModel(m_cells, false, this);
    // The longest instruction text, "ST A,(/63)(.X)", fits the 81 pixels of its column.
    StringGrid1 = MakeGridView(this, m_model, SmallFont(11), {36, 48, 35, 81},
                               {"4091", "-32768", "7777", "ST A,(/63)(.X)"});
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setCentralWidget(StringGrid1);

    const int frame = 2 * StringGrid1->frameWidth();
    const int scrollBar = StringGrid1->verticalScrollBar()->sizeHint().width();
    // The menu bar sets the width where it needs more than the table with its frame and scroll
    // bar.
    resize(std::max(ColumnsWidth(StringGrid1) + frame + scrollBar, bar->sizeHint().width() + 12),
           420);
}

void TMemo::VerClick() {
    static const char* const kHeaders[] = {"dir", "dec", "octal", "codigo"};
    for (int c = 0; c < MemoryGrid::kColumns; ++c)
        m_cells.setCell(c, 0, kHeaders[c]);

    // The walk decodes through CP, as stepping does, and leaves it one past the last word.
    TMachineState& s = m_app.state;
    // This is the live machine, not a copy: what CP, A and X held before is lost.
    s.CP = 0;
    s.A = 0;
    s.X = 0;
    for (int a = 0; a < kMemoryWords; ++a) {
        const int row = a + 1;
        m_cells.setCell(kDir, row, std::to_string(a));
        m_cells.setCell(kDec, row, SignedDecimalText(s.MP[static_cast<std::size_t>(a)]));
        // What the memory editor last held for this address, not a form of the word itself.
        m_cells.setCell(kOctal, row, m_app.grid.cellAt(MemoryGrid::kOctal, a));
        // Leaves its result in MnemonicText and OperandText, so it has to run before the codigo
        // cell is built and while CP still equals a.
        DecodeInstruction(s);
        m_cells.setCell(kCodigo, row, s.MnemonicText + s.OperandText);
        ++s.CP;
    }
    m_model->refresh();
    ShowWindow(this);
}

void TMemo::actualizar1Click() {
    // The octal and codigo columns keep their texts from the last VerClick, even for words changed
    // since; the registers stay untouched.
    for (int a = 0; a < kMemoryWords; ++a)
        m_cells.setCell(kDec, a + 1,
                        SignedDecimalText(m_app.state.MP[static_cast<std::size_t>(a)]));
    m_model->refresh();
}

void TMemo::cerrar1Click() {
    close();
}

} // namespace kv4
