#include "gui/windows/trace/Tparametros.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "exec/Trace.h"
#include "gui/kit/Dialogs.h"
#include "gui/kit/WindowFlags.h"
#include "gui/shared/ModelText.h"
#include "gui/windows/run/ConsoleWindow.h"
#include "gui/windows/trace/TTraces.h"

namespace kv4 {

namespace {

QLabel* rangeLabel(const char* text, QWidget* parent) {
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(128, 128, 128));
    l->setPalette(p);
    return l;
}

} // namespace

Tparametros::Tparametros(AppContext& app, QWidget* parent)
    : QWidget(parent, kOnTopToolWindow), m_app(app) {
    setObjectName("parametros");
    setWindowTitle(QString::fromUtf8("Parámetros de TRACE"));

    Label1 = new QLabel(QString::fromUtf8("introduzca los parámetros"), this);
    Label2 = new QLabel(QString::fromUtf8("dirección de comienzo"), this);
    Label3 = new QLabel("cantidad de pasos", this);
    Label5 = rangeLabel("rango:0..4091", this);
    Label6 = rangeLabel("rango:1..255", this);
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit1->setFixedWidth(80);
    Edit2->setFixedWidth(80);
    Trace = new QPushButton("TRACE", this);
    Rutina = new QPushButton("RUTINA PERIFERICO", this);
    const struct {
        QWidget* w;
        const char* name;
    } names[] = {{Label1, "Label1"}, {Label2, "Label2"}, {Label3, "Label3"},
                 {Label5, "Label5"}, {Label6, "Label6"}, {Edit1, "Edit1"},
                 {Edit2, "Edit2"},   {Trace, "Trace"},   {Rutina, "Rutina"}};
    for (const auto& n : names)
        n.w->setObjectName(n.name);
    connect(Trace, &QPushButton::clicked, this, &Tparametros::TraceClick);
    connect(Rutina, &QPushButton::clicked, this, &Tparametros::RutinaClick);

    auto* grid = new QGridLayout;
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Label5, 0, 2);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(Label6, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Trace);
    buttons->addWidget(Rutina);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void Tparametros::Trace1Click() {
    ShowWindow(this);
}

void Tparametros::TraceClick() {
    runTrace(false);
}

void Tparametros::RutinaClick() {
    runTrace(true);
}

void Tparametros::runTrace(bool peripheral) {
    const TraceSession::Request request =
        m_trace.check(ModelText(Edit1->text()), ModelText(Edit2->text()));
    if (!request.parameters) {
        m_app.dialogs.error(this, UiText(request.message));
        return;
    }
    // Going back to this window blanks the last trace's lines, but a window manager may leave
    // this window active after a trace; the lines of a longer earlier trace must not stay.
    TTraces& traces = *m_app.windows.Traces;
    traces.blankLines(kTraceMaxSteps);
    std::vector<std::string> lines;
    if (peripheral) {
        ConsoleWindow& console = *m_app.windows.Console;
        ConsoleWindow::RunScope run(console);
        lines = m_trace.run(m_app, *request.parameters, &console, m_app.screen);
    } else {
        lines = m_trace.run(m_app, *request.parameters, nullptr, m_app.screen);
    }
    traces.writeLines(lines);
    traces.show();
    traces.raise();
}

void Tparametros::keyPressEvent(QKeyEvent* event) {
    // Enter presses "RUTINA PERIFERICO" when it has the focus, else "TRACE".
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        (focusWidget() == Rutina ? Rutina : Trace)->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Tparametros::FormDeactivate() {
    m_app.windows.Traces->blankLines(m_trace.linesToBlank());
}

bool Tparametros::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        FormDeactivate();
    return QWidget::event(event);
}

} // namespace kv4
