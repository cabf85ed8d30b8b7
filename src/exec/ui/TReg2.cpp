/*
 * Displays the registers and the status text with which a run ended. The constructor builds two
 * panels of disabled boxes, one for the CPU and one for input and output, and showResult fills
 * them from a RunResult instead of the live machine, so they keep that run's values until the next
 * call. The button hides this window and closes the screen window along with it.
 */
#include "exec/ui/TReg2.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/TPANTALLA.h"
#include "ui/ModelText.h"
#include "ui/WindowFlags.h"

namespace kv4 {

namespace {

// A grey, disabled title box with white serif bold text, as on the front panel.
QLineEdit* titleBox(const char* text, QWidget* parent) {
    auto* box = new QLineEdit(QString::fromLatin1(text), parent);
    box->setEnabled(false);
    box->setFixedWidth(48);
    QFont f("Times New Roman");
    f.setBold(true);
    f.setPixelSize(14);
    box->setFont(f);
    QPalette p = box->palette();
    // The box is never enabled, so only the Disabled colour group counts; colours set for the
    // active group would not show.
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(128, 128, 128));
    p.setColor(QPalette::Disabled, QPalette::Text, Qt::white);
    box->setPalette(p);
    return box;
}

// A disabled value box that still reads black on white.
QLineEdit* valueBox(const char* name, int width, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEnabled(false);
    box->setFixedWidth(width);
    QPalette p = box->palette();
    p.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    box->setPalette(p);
    return box;
}

// One register of a panel: its title box, its value and, where the panel names it, a caption.
void addRegister(QGridLayout* grid, int row, int column, const char* title, QLineEdit* value,
                 const char* caption = nullptr) {
    // The grid must already be installed on its group box: parentWidget() is null before that, and
    // the new title box would have no parent.
    QWidget* panel = grid->parentWidget();
    grid->addWidget(titleBox(title, panel), row, column);
    // A register takes two columns, or three with a caption: Z starts at column 2, so its value is
    // in 3 and ESTADO in 4, clear of A in 0 and 1.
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
    // The title boxes set a family, weight and size of their own, which win over this inherited
    // font.
    QFont f("System");
    f.setBold(true);
    setFont(f);

    auto* cpu = new QGroupBox("CPU", this);
    auto* cpuGrid = new QGridLayout(cpu);
    Acumulador = valueBox("Acumulador", 70, cpu);
    regX = valueBox("regX", 70, cpu);
    ConPro = valueBox("ConPro", 70, cpu);
    regZ = valueBox("regZ", 30, cpu);
    regEI = valueBox("regEI", 30, cpu);
    addRegister(cpuGrid, 0, 0, "  A", Acumulador);
    addRegister(cpuGrid, 1, 0, "  X", regX);
    addRegister(cpuGrid, 2, 0, "CP", ConPro);
    addRegister(cpuGrid, 0, 2, " Z", regZ, "ESTADO");
    addRegister(cpuGrid, 1, 2, "EIO", regEI, "CONTROL");

    auto* io = new QGroupBox("ENT / SAL", this);
    auto* ioGrid = new QGridLayout(io);
    RegTecl = valueBox("RegTecl", 70, io);
    RegPant = valueBox("RegPant", 70, io);
    addRegister(ioGrid, 0, 0, "TECL", RegTecl, "DATO ENT");
    addRegister(ioGrid, 1, 0, "PANT", RegPant, "DATO SAL");

    Label3 = new QLabel(this);
    Label3->setObjectName("Label3");
    // Holds the window's width steady while the status is empty or short.
    Label3->setMinimumWidth(220);
    Button1 = new QPushButton("cerrar", this);
    Button1->setObjectName("Button1");
    connect(Button1, &QPushButton::clicked, this, &TReg2::Button1Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cpu);
    layout->addWidget(io);
    layout->addWidget(Label3);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    // Ties the window to its layout's size hint: the user can't resize it, and a longer status in
    // Label3 widens it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TReg2::showResult(const RunResult& r) {
    Acumulador->setText(QString::number(r.A));
    // Depends on how the run ended: after a halt it is one less than ExecAddr, so 21 there shows
    // as 20; after any other end it is ExecAddr itself.
    ConPro->setText(QString::number(r.CP));
    regX->setText(QString::number(r.X));
    regZ->setText(QString::number(r.Z));
    RegTecl->setText(QString::number(r.TECL));
    RegPant->setText(QString::number(r.PANT));
    regEI->setText(QString::number(r.EI));
    Label3->setText(UiText(r.status));
}

void TReg2::Button1Click() {
    // Only hidden, so the boxes keep their texts for the next time the window is shown.
    hide();
    if (m_app.windows.PANTALLA)
        m_app.windows.PANTALLA->close();
}

} // namespace kv4
