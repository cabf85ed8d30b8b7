#include "exec/ui/TReg2.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/WindowFlags.h"
#include "core/ui/TPANTALLA.h"
#include "exec/ui/ModelText.h"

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

QLabel* label(const char* text, QWidget* parent) {
    return new QLabel(QString::fromLatin1(text), parent);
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
    cpuGrid->addWidget(titleBox("  A", cpu), 0, 0);
    cpuGrid->addWidget(Acumulador, 0, 1);
    cpuGrid->addWidget(titleBox("  X", cpu), 1, 0);
    cpuGrid->addWidget(regX, 1, 1);
    cpuGrid->addWidget(titleBox("CP", cpu), 2, 0);
    cpuGrid->addWidget(ConPro, 2, 1);
    cpuGrid->addWidget(titleBox(" Z", cpu), 0, 2);
    cpuGrid->addWidget(regZ, 0, 3);
    cpuGrid->addWidget(label("ESTADO", cpu), 0, 4);
    cpuGrid->addWidget(titleBox("EIO", cpu), 1, 2);
    cpuGrid->addWidget(regEI, 1, 3);
    cpuGrid->addWidget(label("CONTROL", cpu), 1, 4);

    auto* io = new QGroupBox("ENT / SAL", this);
    auto* ioGrid = new QGridLayout(io);
    RegTecl = valueBox("RegTecl", 70, io);
    RegPant = valueBox("RegPant", 70, io);
    ioGrid->addWidget(titleBox("TECL", io), 0, 0);
    ioGrid->addWidget(RegTecl, 0, 1);
    ioGrid->addWidget(label("DATO ENT", io), 0, 2);
    ioGrid->addWidget(titleBox("PANT", io), 1, 0);
    ioGrid->addWidget(RegPant, 1, 1);
    ioGrid->addWidget(label("DATO SAL", io), 1, 2);

    Label3 = new QLabel(this);
    Label3->setObjectName("Label3");
    Label3->setMinimumWidth(220);
    Button1 = new QPushButton("cerrar", this);
    Button1->setObjectName("Button1");
    connect(Button1, &QPushButton::clicked, this, &TReg2::Button1Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cpu);
    layout->addWidget(io);
    layout->addWidget(Label3);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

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

void TReg2::Button1Click() {
    hide();
    if (m_app.windows.PANTALLA)
        m_app.windows.PANTALLA->close();
}

} // namespace kv4
