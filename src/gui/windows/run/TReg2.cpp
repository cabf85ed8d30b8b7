/*
 * Builds the panel of final registers and copies a finished RunResult into it. The constructor
 * lays out two framed grids, CPU and ENT / SAL, whose cells addRegister fills, and puts the status
 * line and the close button below them. showResult only writes texts, so the caller decides when
 * the window appears. Closing it with the button also closes the simulated screen, if there is
 * one.
 */
#include "gui/windows/run/TReg2.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/kit/Fonts.h"
#include "gui/kit/WindowFlags.h"
#include "gui/shared/ModelText.h"
#include "gui/shared/RegisterPanel.h"
#include "gui/windows/screen/TPANTALLA.h"

namespace kv4 {

namespace {

// One register of a panel: its title box, its value and, where the panel names it, a caption.
void addRegister(QGridLayout* grid, int row, int column, const char* title, QLineEdit* value,
                 const char* caption = nullptr) {
    // The grid must already be installed on its group box, as here by passing the box to the
    // QGridLayout constructor; before that parentWidget() would be null and the title box would
    // get no parent.
    QWidget* panel = grid->parentWidget();
    grid->addWidget(RegisterTitleBox("", title, panel), row, column);
    grid->addWidget(value, row, column + 1);
    if (caption)
        grid->addWidget(new QLabel(QString::fromLatin1(caption), panel), row, column + 2);
}

} // namespace

TReg2::TReg2(AppContext& app, QWidget* parent)
    : QWidget(parent, kOnTopToolWindow | Qt::MSWindowsFixedSizeDialogHint), m_app(app) {
    setObjectName("Reg2");
    setWindowTitle("REGISTROS");
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(p);
    setFont(SystemFont());

    auto* cpu = new QGroupBox("CPU", this);
    auto* cpuGrid = new QGridLayout(cpu);
    Acumulador = RegisterValueBox("Acumulador", "65535", false, cpu);
    regX = RegisterValueBox("regX", "65535", false, cpu);
    ConPro = RegisterValueBox("ConPro", "65535", false, cpu);
    regZ = RegisterValueBox("regZ", "0", false, cpu);
    regEI = RegisterValueBox("regEI", "0", false, cpu);
    addRegister(cpuGrid, 0, 0, "  A", Acumulador);
    addRegister(cpuGrid, 1, 0, "  X", regX);
    addRegister(cpuGrid, 2, 0, "CP", ConPro);
    // The left-hand registers have no caption and take columns 0 and 1, so the second group starts
    // at column 2: title in 2, value in 3, caption in 4.
    addRegister(cpuGrid, 0, 2, " Z", regZ, "ESTADO");
    addRegister(cpuGrid, 1, 2, "EIO", regEI, "CONTROL");

    auto* io = new QGroupBox("ENT / SAL", this);
    auto* ioGrid = new QGridLayout(io);
    RegTecl = RegisterValueBox("RegTecl", "65535", false, io);
    RegPant = RegisterValueBox("RegPant", "65535", false, io);
    addRegister(ioGrid, 0, 0, "TECL", RegTecl, "DATO ENT");
    addRegister(ioGrid, 1, 0, "PANT", RegPant, "DATO SAL");

    Label3 = new QLabel(this);
    Label3->setObjectName("Label3");
    FitStatusTexts(Label3, {kProcessHalted, kProcessInterrupted, kOutsideMemory});
    Button1 = new QPushButton("cerrar", this);
    Button1->setObjectName("Button1");
    Button1->setAutoDefault(true); // Enter presses it, as in a dialog
    connect(Button1, &QPushButton::clicked, this, &TReg2::Button1Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cpu);
    layout->addWidget(io);
    layout->addWidget(Label3);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    // The window follows the layout's size hint and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Every number is written in decimal, whatever DecimalMode says for the step-by-step window.
void TReg2::showResult(const RunResult& r) {
    Acumulador->setText(QString::number(r.A));
    ConPro->setText(QString::number(r.CP));
    regX->setText(QString::number(r.X));
    regZ->setText(QString::number(r.Z));
    RegTecl->setText(QString::number(r.TECL));
    RegPant->setText(QString::number(r.PANT));
    regEI->setText(QString::number(r.EI));
    Label3->setText(UiText(r.status));
}

// The window is hidden, not destroyed, so the next run can fill the same boxes again.
void TReg2::Button1Click() {
    hide();
    if (m_app.windows.PANTALLA)
        m_app.windows.PANTALLA->close();
}

} // namespace kv4
