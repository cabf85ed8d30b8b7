/*
 * Asks for a start address and runs the program from it to the end. Pppioafin1Click proposes the
 * program's own start address and shows the window; RunToEnd parses what the box holds by then,
 * runs the program under the console and passes the result to the register window.
 */
#include "gui/windows/run/Tppio.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/kit/Dialogs.h"
#include "gui/kit/WindowFlags.h"
#include "gui/shared/ModelText.h"
#include "gui/windows/run/ConsoleWindow.h"
#include "gui/windows/run/TReg2.h"

namespace kv4 {

Tppio::Tppio(AppContext& app, QWidget* parent) : QWidget(parent, kToolWindow), m_app(app) {
    setObjectName("ppio");
    setWindowTitle(QString::fromUtf8("Ejecución hasta el fin"));

    Label1 = new QLabel(QString::fromUtf8("Elija dirección de comienzo"), this);
    Label1->setObjectName("Label1");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setFixedWidth(80);
    Button1 = new QPushButton("entrar", this);
    Button1->setObjectName("Button1");
    connect(Button1, &QPushButton::clicked, this, &Tppio::RunToEnd);
    // Enter goes through the button's click, so both ways of confirming reach RunToEnd by one
    // path.
    connect(Edit1, &QLineEdit::returnPressed, Button1, &QPushButton::click);

    auto* row = new QHBoxLayout;
    row->addWidget(Edit1);
    row->addWidget(Button1);
    row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void Tppio::Pppioafin1Click() {
    m_app.state.ExecAddr = m_app.state.StartAddress;
    Edit1->setText(QString::number(m_app.state.StartAddress));
    ShowWindow(this);
}

void Tppio::RunToEnd() {
    hide();
    const StartAddressParse start = ParseStartAddress(ModelText(Edit1->text()));
    // The message is used only when no address came out of the text. This window is already hidden
    // by then, so the error box belongs to the parent.
    if (!start.address) {
        m_app.dialogs.error(parentWidget(), UiText(start.message));
        return;
    }
    ConsoleWindow& console = *m_app.windows.Console;
    RunResult result;
    {
        // The inner block ends the scope before the result is shown. When no other run is in
        // progress, that also clears a stop request, which would otherwise stop the next run.
        ConsoleWindow::RunScope run(console);
        m_app.debugger.forgetHistory();
        // The kv4:: prefix is needed: a bare RunToEnd would name this slot instead of the free
        // function.
        result = kv4::RunToEnd(m_app.state, console, *start.address,
                               {.screen = m_app.screen, .marks = &m_app.debugger.marks});
    }
    TReg2& reg2 = *m_app.windows.Reg2;
    reg2.showResult(result);
    // The keyboard goes to the result, not back to the main window: Enter presses "cerrar".
    reg2.Button1->setFocus();
    ShowWindow(&reg2);
}

} // namespace kv4
