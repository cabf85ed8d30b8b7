#include "gui/windows/run/ConsoleWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "core/Charset.h"
#include "exec/RunTexts.h"
#include "session/ConsoleSession.h"
#include "gui/shared/ModelText.h"
#include "gui/kit/WindowFlags.h"
#include "gui/shared/ModelText.h"
#include "gui/kit/WindowFlags.h"
#include "gui/kit/WindowPlaces.h"

namespace kv4 {

ConsoleWindow::ConsoleWindow(AppContext& app, QWidget* parent)
    : QWidget(parent, kOnTopToolWindow), m_app(app) {
    setObjectName("Console");
    setWindowTitle(UiText(kConsoleTitle));
    setFixedSize(480, 200);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);

    // How to stop a run, in sight: Escape and Ctrl+C are keys for the program.
    m_hint = new QLabel(QStringLiteral("Las teclas pulsadas aqu\u00ED van al programa. "
                                       "\u00ABdetener\u00BB termina la ejecuci\u00F3n."),
                        this);
    m_hint->setObjectName(QStringLiteral("Pista"));
    m_hint->setWordWrap(true);
    QPalette grey = m_hint->palette();
    grey.setColor(QPalette::WindowText, Qt::lightGray);
    m_hint->setPalette(grey);
    m_hint->setGeometry(8, 150, 370, 42);
    m_stopButton = new QPushButton(QStringLiteral("detener"), this);
    m_stopButton->setObjectName(QStringLiteral("Detener"));
    // Never the focus: Space and Enter typed here are keys for the program.
    m_stopButton->setFocusPolicy(Qt::NoFocus);
    m_stopButton->setGeometry(390, 160, 82, 28);
    connect(m_stopButton, &QPushButton::clicked, this, &ConsoleWindow::DetenerClick);
}

void ConsoleWindow::DetenerClick() {
    QWidget::close();
}

void ConsoleWindow::takeKeysFrom(QWidget* window) {
    m_keysFrom = window;
    window->installEventFilter(this);
    for (QWidget* child : window->findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool ConsoleWindow::eventFilter(QObject* watched, QEvent* event) {
    if (m_runs == 0 || !m_keysFrom)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
        auto* key = static_cast<QKeyEvent*>(event);
        const auto code = KeyCode(*key);
        if (!code)
            return false;
        // Space or Enter must not press "off" meanwhile: every character key is the program's.
        if (event->type() == QEvent::KeyPress)
            typeKey(*code);
        event->accept();
        return true;
    }
    case QEvent::Show:
        // Once it has its place: the window manager frames it after this event.
        if (watched == m_keysFrom && isVisible())
            QTimer::singleShot(0, this, [this] {
                if (m_keysFrom && m_keysFrom->isVisible() && isVisible())
                    keepInSight(m_keysFrom);
            });
        return false;
    case QEvent::Hide:
        // "off" during a run: the keyboard goes back to the console, not to the main window.
        if (watched == m_keysFrom && isVisible()) {
            raise();
            activateWindow();
            setFocus();
        }
        return false;
    default:
        return false;
    }
}

void ConsoleWindow::keepInSight(QWidget* other) {
    // The window shown later stands above: over the console it would hide "detener" and the
    // hint. It goes below the console, or beside it, where the screen has room.
    const QRect console = frameGeometry();
    const QRect frame = other->frameGeometry();
    if (!console.intersects(frame))
        return;
    // The windows' rule keeps clear of the console of a run first of all.
    PlaceByRule(other);
    if (!frameGeometry().intersects(other->frameGeometry()))
        return;
    const QScreen* screen = this->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    constexpr int kGap = 8;
    for (const QPoint place : {QPoint(frame.x(), console.bottom() + 1 + kGap),
                               QPoint(console.right() + 1 + kGap, frame.y())}) {
        if (room.isEmpty() || room.contains(QRect(place, frame.size()))) {
            other->move(place);
            return;
        }
    }
}

std::optional<std::uint8_t> ConsoleWindow::KeyCode(const QKeyEvent& event) {
    const int key = event.key();
    ConsoleKey special = ConsoleKey::Other;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        special = ConsoleKey::Enter;
        break;
    case Qt::Key_Backspace:
        special = ConsoleKey::Backspace;
        break;
    case Qt::Key_Escape:
        special = ConsoleKey::Escape;
        break;
    case Qt::Key_Tab:
        special = ConsoleKey::Tab;
        break;
    default:
        break;
    }
    const bool control =
        (event.modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z;
    const QString text = event.text();
    const std::u32string chars =
        text.size() == 1 ? std::u32string(1, text.at(0).unicode()) : std::u32string();
    return ConsoleKeyCode(special, control ? U'A' + (key - Qt::Key_A) : 0, chars);
}

ConsoleWindow::RunScope::RunScope(ConsoleWindow& console) : m_console(console) {
    ++m_console.m_runs;
}

ConsoleWindow::RunScope::~RunScope() {
    if (--m_console.m_runs == 0)
        m_console.m_stop = false;
}

void ConsoleWindow::requestQuit() {
    m_quit = true;
}

void ConsoleWindow::showForRun() {
    if (isVisible() || stopRequested())
        return;
    show();
    raise();
    activateWindow();
    setFocus();
}

void ConsoleWindow::open(std::string_view title) {
    setWindowTitle(UiText(title));
    showForRun();
    m_lastDispatch = std::chrono::steady_clock::now();
}

void ConsoleWindow::close() {
    if (!m_held)
        hide();
}

void ConsoleWindow::dispatchNow() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    m_lastDispatch = std::chrono::steady_clock::now();
}

void ConsoleWindow::dispatch() {
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastDispatch < kDispatchPeriod)
        return;
    // A nested run closed the window when it ended; the outer run shows it again.
    if (m_runs > 0)
        showForRun();
    dispatchNow();
}

void ConsoleWindow::poll() {
    showForRun();
    dispatchNow();
}

// A text console's cursor, so the window reads as the place to type.
void ConsoleWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(8, 22, 10, 3, Qt::lightGray);
}

void ConsoleWindow::keyPressEvent(QKeyEvent* event) {
    const auto code = KeyCode(*event);
    if (!code) {
        QWidget::keyPressEvent(event);
        return;
    }
    typeKey(*code);
    event->accept();
}

bool ConsoleWindow::event(QEvent* event) {
    // Tab is a character here, not a move to the next control.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(event);
}

void ConsoleWindow::closeEvent(QCloseEvent* event) {
    if (m_runs > 0)
        m_stop = true;
    event->accept();
}

} // namespace kv4
