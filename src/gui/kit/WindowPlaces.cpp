#include "gui/kit/WindowPlaces.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "gui/kit/Settings.h"

namespace kv4 {

namespace {

constexpr int kCascadeStep = 28;
constexpr int kCascadeSlots = 12;
constexpr int kSamePlace = 12; // pixels: closer than this, one window hides the other

// One settings object for every window: moves are frequent, and it writes the file itself
// now and then, and whenever a window is hidden.
QSettings& Places() {
    static std::unique_ptr<QSettings> settings;
    if (!settings)
        settings = OpenSettings();
    return *settings;
}

QString SettingsKey(const QString& key) {
    return QStringLiteral("ventanas/") + key;
}

// Places are compared by the windows' client areas: before a window manager has framed a
// window, its frame is not known.
bool Covers(const QWidget* window, QPoint clientPlace) {
    return (window->geometry().topLeft() - clientPlace).manhattanLength() < kSamePlace;
}

// The first free step of the cascade that starts just below the main window's menu bar, as
// the place of the window's client area.
QPoint FreePlaceBelowMenu(const QWidget* window) {
    QPoint origin(0, 0);
    int titleBar = 0;
    if (const QWidget* owner = window->parentWidget()) {
        const QWidget* main = owner->window();
        origin = main->geometry().topLeft();
        // The main window's title bar tells how high this window's will be.
        titleBar = std::max(0, main->geometry().top() - main->frameGeometry().top());
        if (const auto* mainWindow = qobject_cast<const QMainWindow*>(main);
            mainWindow && mainWindow->menuWidget())
            origin = mainWindow->menuWidget()->mapToGlobal(
                QPoint(0, mainWindow->menuWidget()->height()));
    }
    if (const QScreen* screen = window->screen()) {
        origin.setY(std::max(origin.y(), screen->availableGeometry().top()));
        origin.setX(std::max(origin.x(), screen->availableGeometry().left()));
    }
    origin += QPoint(8, 8 + titleBar);
    const QWidgetList open = QApplication::topLevelWidgets();
    for (int slot = 0; slot < kCascadeSlots; ++slot) {
        const QPoint place = origin + slot * QPoint(kCascadeStep, kCascadeStep);
        const bool taken = std::any_of(open.begin(), open.end(), [&](const QWidget* other) {
            return other != window && other->isVisible() && Covers(other, place);
        });
        if (!taken)
            return place;
    }
    return origin;
}

class PlaceKeeper final : public QObject {
public:
    PlaceKeeper(QWidget* window, QString key, bool placeFirst, bool kept)
        : QObject(window), m_kept(kept), m_window(window), m_key(std::move(key)),
          m_placeFirst(placeFirst) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
            m_titleChecked = false;
            m_kept = true;
            if (m_placeFirst) {
                m_placeFirst = false;
                // Where the window is not framed yet, a move places its client area.
                const QPoint place = FreePlaceBelowMenu(m_window);
                const QPoint frame = m_window->geometry().topLeft() - m_window->pos();
                m_window->move(place - frame);
            }
            break;
        case QEvent::WindowActivate:
            if (!m_titleChecked)
                keepTitleBarOnScreen();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (m_window->isVisible() && !m_titleChecked)
                keepTitleBarOnScreen();
            // Only where the user can see it: the places a window takes while it is being
            // built are not the user's.
            if (m_window->isVisible())
                Places().setValue(SettingsKey(m_key), m_window->saveGeometry());
            break;
        case QEvent::FontChange:
            // The zoom changed while the window was hidden: a hidden window hears nothing of its
            // new size, which is kept once the zoom is done with it, for the next start.
            if (m_kept && !m_window->isVisible())
                QTimer::singleShot(0, this, [this] {
                    if (m_window && !m_window->isVisible())
                        Places().setValue(SettingsKey(m_key), m_window->saveGeometry());
                });
            break;
        case QEvent::Hide:
            Places().sync();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // A place given before the window was framed may be taken for the client area's, and then
    // the title bar stands above the screen's top edge, where it cannot be grabbed: once the
    // window manager has framed the window, the frame comes down to the edge.
    void keepTitleBarOnScreen() {
        const QRect frame = m_window->frameGeometry();
        const QScreen* screen = m_window->screen();
        if (!screen || frame == m_window->geometry())
            return; // not framed yet
        m_titleChecked = true;
        const int top = screen->availableGeometry().top();
        if (frame.top() < top)
            m_window->move(m_window->pos().x(), top);
    }

    bool m_titleChecked = true;
    bool m_kept; // a place is kept for the window: it was shown, or one was remembered
    QPointer<QWidget> m_window;
    QString m_key;
    bool m_placeFirst;
};

} // namespace

bool RememberPlace(QWidget* window, const QString& key, bool placed) {
    const QByteArray saved = Places().value(SettingsKey(key)).toByteArray();
    const bool restored = !saved.isEmpty() && window->restoreGeometry(saved);
    new PlaceKeeper(window, key, !restored && !placed, restored);
    return restored;
}

void CascadeFrom(QWidget* window, const QList<QWidget*>& others) {
    QPoint place = window->geometry().topLeft();
    for (int slot = 0; slot < kCascadeSlots; ++slot) {
        const bool covered = std::any_of(others.begin(), others.end(), [&](const QWidget* other) {
            return other && other != window && other->isVisible() && Covers(other, place);
        });
        if (!covered)
            break;
        place += QPoint(kCascadeStep, kCascadeStep);
    }
    window->move(window->pos() + place - window->geometry().topLeft());
}

} // namespace kv4
