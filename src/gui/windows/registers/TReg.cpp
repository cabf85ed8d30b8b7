/*
 * Shows the machine's registers and runs its program by single steps, backwards or continuously.
 * The work is done by m_app.debugger on m_app.state; showRegisters() then writes the boxes and
 * machineShown lets other views follow. A continuous run starts in ContinuarClick(), advances one
 * slice per timer tick in continueSlice() and finishes in endContinue(), with m_running, m_inSlice
 * and m_pauseRequested keeping clicks and ticks from overlapping. Text typed into CP, A or X
 * counts once modreg1Click() takes it, and DecimalMode sets the base in which those boxes are
 * written and read.
 */
#include "gui/windows/registers/TReg.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>

#include "gui/windows/screen/TPANTALLA.h"
#include "exec/RegisterEntry.h"
#include "exec/RunTexts.h"
#include "gui/windows/registers/DebugTexts.h"
#include "session/StepSession.h"
#include "gui/kit/Dialogs.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/Menus.h"
#include "gui/shared/ModelText.h"
#include "gui/shared/RegisterPanel.h"
#include "gui/kit/WindowFlags.h"
#include "gui/windows/registers/DebugTexts.h"
#include "gui/kit/Dialogs.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/Menus.h"
#include "gui/shared/ModelText.h"
#include "gui/shared/RegisterPanel.h"
#include "gui/kit/WindowFlags.h"

namespace kv4 {

namespace {

// The user types at most four characters into CP, A and X, but the window writes longer texts
// there (65535, or six octal digits): a box refuses only an edit that grows past the limit.
class TypingLimit : public QValidator {
public:
    // The box owns the validator. The length is recorded on textChanged, so validate() can compare
    // an edit with the text it would replace, including texts the window has written itself.
    TypingLimit(QLineEdit* box, int limit) : QValidator(box), m_limit(limit) {
        connect(box, &QLineEdit::textChanged, this,
                [this](const QString& text) { m_length = text.size(); });
    }

    State validate(QString& input, int&) const override {
        // With "177777" in the box, deleting a digit leaves 5 characters, over 4 but fewer than 6,
        // and is accepted. With "1234", a fifth character is refused.
        return input.size() > m_limit && input.size() > m_length ? Invalid : Acceptable;
    }

private:
    int m_limit;
    qsizetype m_length = 0;
};

constexpr int kEntryLength = 4;

// A value box of the panel; CP, A and X take typing.
QLineEdit* valueBox(const char* name, const char* widest, bool editable, QWidget* parent) {
    QLineEdit* box = RegisterValueBox(name, widest, editable, parent);
    if (editable)
        box->setValidator(new TypingLimit(box, kEntryLength));
    return box;
}

QLabel* caption(const char* text, QWidget* parent) {
    return new QLabel(QString::fromLatin1(text), parent);
}

} // namespace

TReg::TReg(AppContext& app, QWidget* parent)
    : QMainWindow(parent, kOnTopToolWindow), DecimalMode(app.DecimalMode), m_app(app) {
    setObjectName(QStringLiteral("Reg"));
    setWindowTitle(QStringLiteral("REGISTROS"));
    setFont(SystemFont());

    QMenuBar* bar = menuBar();
    // The handler is a pointer to a TReg method, so each menu entry names its slot in the same
    // line.
    const auto item = [bar, this](const char* name, const char* text, void (TReg::*handler)()) {
        return AddMenuItem(bar, name, QString::fromLatin1(text), this, handler);
    };
    decimal1 = item("decimal1", "&decimal", &TReg::decimal1Click);
    octal1 = item("octal1", "&octal", &TReg::octal1Click);
    modreg1 = item("modreg1", "&mod.reg.", &TReg::modreg1Click);
    resetreg1 = item("resetreg1", "&reset ", &TReg::resetreg1Click);

    auto* panel = new QWidget(this);
    panel->setAutoFillBackground(true);
    QPalette silver = panel->palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    panel->setPalette(silver);
    setCentralWidget(panel);

    auto* cpu = new QGroupBox(QStringLiteral("CPU"), panel);
    auto* cpuGrid = new QGridLayout(cpu);
    EditCP = RegisterTitleBox("EditCP", "CP", cpu);
    EditA = RegisterTitleBox("EditA", "  A", cpu);
    EditX = RegisterTitleBox("EditX", "  X", cpu);
    EditRI = RegisterTitleBox("EditRI", " RI", cpu);
    EditZ = RegisterTitleBox("EditZ", " Z", cpu);
    EditEI = RegisterTitleBox("EditEI", "EIO", cpu);
    // The sample is the longest text the box must show: 65535 is 177777 in octal, one digit more
    // than in decimal.
    ConPro = valueBox("ConPro", "177777", true, cpu);
    Acumulador = valueBox("Acumulador", "177777", true, cpu);
    RegX = valueBox("RegX", "177777", true, cpu);
    RegRI = valueBox("RegRI", "000000000000", false, cpu);
    RegZ = valueBox("RegZ", "0", false, cpu);
    RegEI = valueBox("RegEI", "0", false, cpu);
    RegZ->setMaxLength(1);
    RegEI->setMaxLength(1);
    cpuGrid->addWidget(EditA, 0, 0);
    cpuGrid->addWidget(Acumulador, 0, 1);
    cpuGrid->addWidget(EditZ, 0, 2);
    cpuGrid->addWidget(RegZ, 0, 3);
    cpuGrid->addWidget(caption("ESTADO", cpu), 0, 4);
    cpuGrid->addWidget(EditX, 1, 0);
    cpuGrid->addWidget(RegX, 1, 1);
    cpuGrid->addWidget(EditEI, 1, 2);
    cpuGrid->addWidget(RegEI, 1, 3);
    cpuGrid->addWidget(caption("CONTROL", cpu), 1, 4);
    cpuGrid->addWidget(EditCP, 2, 0);
    cpuGrid->addWidget(ConPro, 2, 1);
    cpuGrid->addWidget(EditRI, 3, 0);
    // Spans columns 1 to 4, because twelve digits would otherwise widen the column that A, X and
    // CP share.
    cpuGrid->addWidget(RegRI, 3, 1, 1, 4, Qt::AlignLeft);
    // Column 5 holds nothing and takes the spare width, which keeps the boxes together on the
    // left.
    cpuGrid->setColumnStretch(5, 1);

    auto* io = new QGroupBox(QStringLiteral("ENT / SAL"), panel);
    auto* ioGrid = new QGridLayout(io);
    EditTECL = RegisterTitleBox("EditTECL", "TECL", io);
    EditPANT = RegisterTitleBox("EditPANT", "PANT", io);
    RegTecl = valueBox("RegTecl", "65535", false, io);
    RegPant = valueBox("RegPant", "65535", false, io);
    ioGrid->addWidget(EditTECL, 0, 0);
    ioGrid->addWidget(RegTecl, 0, 1);
    ioGrid->addWidget(caption("DATO ENT", io), 0, 2);
    ioGrid->addWidget(EditPANT, 1, 0);
    ioGrid->addWidget(RegPant, 1, 1);
    ioGrid->addWidget(caption("DATO SAL", io), 1, 2);
    ioGrid->setColumnStretch(3, 1);

    Label6 = new QLabel(panel);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label3 = new QLabel(panel);
    Label3->setObjectName(QStringLiteral("Label3"));
    FitStatusTexts(Label3, {kProcessHalted, kOutsideMemory, kDataInDecimal, kDataInOctal,
                            kHintAcumulador, kHintRegX, kHintConPro});
    Button1 = new QPushButton(QStringLiteral("prox. paso"), panel);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, &TReg::Button1Click);
    PasoAtras = new QPushButton(UiText(kStepBackCaption), panel);
    PasoAtras->setObjectName(QStringLiteral("PasoAtras"));
    connect(PasoAtras, &QPushButton::clicked, this, &TReg::PasoAtrasClick);
    Continuar = new QPushButton(UiText(kContinueCaption), panel);
    Continuar->setObjectName(QStringLiteral("Continuar"));
    connect(Continuar, &QPushButton::clicked, this, &TReg::ContinuarClick);
    Velocidad = new QComboBox(panel);
    Velocidad->setObjectName(QStringLiteral("Velocidad"));
    // Entries follow the order of kSpeeds, so the selected index leads back to the speed in
    // chosenSpeed(). A speed of 0 stands for full speed and shows a text instead of a number.
    for (int speed : kSpeeds)
        Velocidad->addItem(speed ? QString::number(speed) : UiText(kFullSpeed));
    // Selected before the handler below is connected, while m_timer does not exist yet.
    // ContinuarClick() works out the interval itself when a run starts.
    Velocidad->setCurrentIndex(Velocidad->count() - 1);
    auto* speedLabel = new QLabel(UiText(kSpeedCaption), panel);
    speedLabel->setBuddy(Velocidad);
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &TReg::continueSlice);
    connect(Velocidad, &QComboBox::currentIndexChanged, this, [this] {
        const int speed = chosenSpeed();
        // Also takes effect in the middle of a run. A speed of 10 gives 1000 / 10 = 100 ms between
        // instructions; an interval of 0 fires as soon as pending events are handled.
        m_timer->setInterval(speed ? 1000 / speed : 0);
    });

    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(cpu);
    layout->addWidget(io);
    layout->addWidget(Label6);
    layout->addWidget(Label3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PasoAtras);
    buttons->addWidget(Button1);
    buttons->addWidget(Continuar);
    layout->addLayout(buttons);
    auto* speed = new QHBoxLayout;
    speed->addStretch();
    speed->addWidget(speedLabel);
    speed->addWidget(Velocidad);
    layout->addLayout(speed);

    // These three boxes take typing; eventFilter() sees their mouse presses and brings up the
    // matching hint.
    for (QLineEdit* box : {Acumulador, RegX, ConPro})
        box->installEventFilter(this);

    // FormCreate
    DecimalMode = true;
}

// Reads the Disabled colour group, whatever state the box is in at the moment.
QColor TReg::titleColour(const QLineEdit* box) {
    return box->palette().color(QPalette::Disabled, QPalette::Base);
}

bool TReg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == Acumulador)
            AcumuladorClick();
        else if (watched == RegX)
            RegXClick();
        else if (watched == ConPro)
            ConProClick();
    }
    // A press handled above is still passed on, so the box gets its cursor and focus as usual.
    return QMainWindow::eventFilter(watched, event);
}

void TReg::setStatus(const char* text) {
    Label3->setText(UiText(text));
}

// Writes just the three boxes that the user can edit, from the machine's state; typed text that
// was not taken with "mod.reg." is overwritten.
void TReg::writeMainRegisters() {
    const RegisterPanelTexts t = PanelTexts(m_app.state, DecimalMode);
    ConPro->setText(UiText(t.CP));
    Acumulador->setText(UiText(t.A));
    RegX->setText(UiText(t.X));
}

void TReg::writeInstruction() {
    const TMachineState& s = m_app.state;
    // The two texts are joined as they are, with no space put between them.
    Label6->setText(UiText(s.MnemonicText + s.OperandText));
}

// Opens a step session. prepare() comes first because writeInstruction() shows the instruction
// text held in the state afterwards.
void TReg::Pasoapaso1Click() {
    m_app.debugger.prepare(m_app.state);
    writeInstruction();
    // The registers keep their values; only the boxes read zero until the first click.
    for (QLineEdit* box : {Acumulador, ConPro, RegX, RegZ, RegTecl, RegPant, RegEI})
        box->setText(QStringLiteral("0"));
    RegRI->setText(QStringLiteral("000000000000"));
    ShowWindow(this);
    // Space or Enter then steps.
    Button1->setFocus();
    // Views that listen read m_app.state, not these boxes, so they show the real values although
    // the boxes read zero.
    emit m_app.debugEvents.machineShown(false);
}

void TReg::Button1Click() {
    TMachineState& s = m_app.state;
    // The button is disabled during a run; this also stops a direct call of the slot from stepping
    // in the middle of one.
    if (m_running)
        return;
    // A null status means there is nothing to report, and the label then keeps its earlier text.
    if (const char* status = StepStatus(m_app.debugger.step(s, m_app.screen)))
        setStatus(status);
    showRegisters();
    show();
    emit m_app.debugEvents.machineShown(false);
}

void TReg::showRegisters() {
    const RegisterPanelTexts t = PanelTexts(m_app.state, DecimalMode);
    ConPro->setText(UiText(t.CP));
    Acumulador->setText(UiText(t.A));
    RegX->setText(UiText(t.X));
    RegRI->setText(UiText(t.RI));
    RegZ->setText(UiText(t.Z));
    RegTecl->setText(UiText(t.TECL));
    RegPant->setText(UiText(t.PANT));
    RegEI->setText(UiText(t.EI));
    Label6->setText(UiText(t.instruction));
}

int TReg::chosenSpeed() const {
    // The index is -1 when no entry is selected; clamping turns that into 0, so the array is never
    // read outside its bounds.
    return kSpeeds[std::clamp(Velocidad->currentIndex(), 0, int(std::size(kSpeeds)) - 1)];
}

// "Continuar" and the speed box are left out on purpose of the run: the first is also the pause
// button, and the speed may change while the program runs.
void TReg::setStepControlsEnabled(bool enabled) {
    Button1->setEnabled(enabled);
    PasoAtras->setEnabled(enabled);
    for (QAction* a : {decimal1, octal1, modreg1, resetreg1})
        a->setEnabled(enabled);
}

void TReg::ContinuarClick() {
    // During a slice, only the request is recorded, and continueSlice() acts on it when the slice
    // returns. Between slices no code is waiting to see it, so the run ends here.
    if (m_running) {
        // A second click pauses; a slice in progress ends first.
        m_pauseRequested = true;
        if (!m_inSlice)
            endContinue(kPaused);
        return;
    }
    ConsoleWindow& console = *m_app.windows.Console;
    // Lives until endContinue() resets it, after the console has been closed.
    m_runScope.emplace(console);
    console.hold(true);
    console.open(kConsoleTitle);
    m_running = true;
    m_pauseRequested = false;
    // Cleared after the first slice; continueRun() receives its negation, which tells it whether
    // this run has already had a slice.
    m_firstSlice = true;
    setStepControlsEnabled(false);
    setStatus(kRunning);
    const int speed = chosenSpeed();
    // The timer starts before the direct call below. If that first slice ends the program,
    // endContinue() stops the timer; started afterwards, it would go on ticking for a finished
    // run.
    m_timer->start(speed ? 1000 / speed : 0);
    // The first instruction runs at once, not one period later.
    continueSlice();
}

void TReg::continueSlice() {
    // A slice dispatches window events, and this timer may fire among them.
    if (m_inSlice || !m_running)
        return;
    ConsoleWindow& console = *m_app.windows.Console;
    // Read once per slice, so a change of speed made while the slice handles events counts from
    // the next one.
    const int speed = chosenSpeed();
    m_inSlice = true;
    // A chosen speed passes 1, one instruction per tick. Full speed passes kFullSpeedSlice and
    // returns between slices, so the window can still handle a pause or a new speed.
    const RunResult r = m_app.debugger.continueRun(
        m_app.state, console, speed ? 1 : kFullSpeedSlice, m_app.screen, !m_firstSlice);
    m_inSlice = false;
    m_firstSlice = false;
    // Checked before the other endings. If the program finished by itself in the same slice, its
    // own status is shown instead of the interruption.
    if (console.stopRequested()) {
        endContinue(r.end == RunEnd::Stopped ? kProcessInterrupted : r.status);
        return;
    }
    // RunEnd::Stopped with no stop request means just that the slice is over and the run goes on;
    // any other end is final.
    if (r.end != RunEnd::Stopped) {
        endContinue(r.status);
        return;
    }
    if (m_pauseRequested) {
        endContinue(kPaused);
        return;
    }
    // At full speed the boxes stay as they were until endContinue() writes them.
    if (speed) {
        // At a chosen speed every instruction shows.
        showRegisters();
        emit m_app.debugEvents.machineShown(true);
    }
}

// The one way out of a run, whether it finished, was paused or was interrupted. The flags fall
// before the signal goes out, so a listener finds the run already over.
void TReg::endContinue(const std::string& status) {
    m_timer->stop();
    m_running = false;
    m_pauseRequested = false;
    ConsoleWindow& console = *m_app.windows.Console;
    console.hold(false);
    console.close();
    m_runScope.reset();
    setStepControlsEnabled(true);
    // Sets the label directly because the status is a std::string, while setStatus() takes a C
    // string.
    Label3->setText(UiText(status));
    showRegisters();
    // The console had the keyboard; it comes back here, not to the main window.
    if (!focusWidget() || !focusWidget()->isEnabled())
        Continuar->setFocus();
    ShowWindow(this);
    emit m_app.debugEvents.machineShown(false);
}

void TReg::PasoAtrasClick() {
    if (m_running)
        return;
    TMachineState& s = m_app.state;
    // Copied before back() changes the state, so that the screen texts can be compared afterwards.
    const std::string screen = s.ScreenText, line1 = s.ScreenLine1, line2 = s.ScreenLine2;
    // With no step to undo, the registers stay as they are and no signal is sent.
    if (!m_app.debugger.back(s, m_app.windows.Console)) {
        setStatus(kNothingToUndo);
        return;
    }
    Label3->clear();
    showRegisters();
    // The screen window is redrawn just when one of its three texts differs, and only if that
    // window exists.
    if (s.ScreenText != screen || s.ScreenLine1 != line1 || s.ScreenLine2 != line2)
        if (TPANTALLA* pantalla = m_app.windows.PANTALLA)
            pantalla->refresh();
    emit m_app.debugEvents.machineShown(false);
}

// The mode changes before the boxes are written, so what they show and how modreg1Click() will
// read it stay in the same base.
void TReg::decimal1Click() {
    DecimalMode = true;
    writeMainRegisters();
    m_app.state.ExecAddr = m_app.state.CP;
    setStatus(kDataInDecimal);
}

void TReg::octal1Click() {
    DecimalMode = false;
    setStatus(kDataInOctal);
    writeMainRegisters();
    // The box shows every octal digit of CP, so reading it back gives CP itself.
    m_app.state.ExecAddr = m_app.state.CP;
}

// Takes the typed CP, A and X into the machine, read in the base that DecimalMode gives. The
// titles turn grey again first, ending the blue mark that a click on a box leaves.
void TReg::modreg1Click() {
    for (QLineEdit* box : {EditCP, EditA, EditX})
        PaintRegisterTitle(box, kTitleGrey);
    Label3->clear();
    const RegisterBoxes boxes{ModelText(ConPro->text()), ModelText(Acumulador->text()),
                              ModelText(RegX->text())};
    // TakeRegisters() runs once, before the first dialog; each message it returns then gets a
    // dialog of its own.
    for (const std::string& message : TakeRegisters(m_app.state, boxes, DecimalMode))
        m_app.dialogs.error(this, UiText(message));
    // Called whether or not there were messages.
    m_app.debugger.noteEdit();
}

void TReg::resetreg1Click() {
    for (QLineEdit* box : {ConPro, Acumulador, RegX, RegEI, RegTecl, RegPant, RegZ})
        box->setText(QStringLiteral("0"));
    // Must precede writeInstruction(), which reads the instruction text from the state.
    m_app.debugger.reset(m_app.state);
    writeInstruction();
    emit m_app.debugEvents.machineShown(false);
}

// The title stays blue until modreg1Click(), so clicking A and then X leaves both marked while the
// hint is that of the last one.
void TReg::AcumuladorClick() {
    PaintRegisterTitle(EditA, kTitleBlue);
    setStatus(kHintAcumulador);
}

void TReg::RegXClick() {
    PaintRegisterTitle(EditX, kTitleBlue);
    setStatus(kHintRegX);
}

void TReg::ConProClick() {
    PaintRegisterTitle(EditCP, kTitleBlue);
    setStatus(kHintConPro);
}

} // namespace kv4
