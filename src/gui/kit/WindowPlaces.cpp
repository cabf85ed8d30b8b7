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
#include <optional>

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

const QMainWindow* MainWindowOf(const QWidget* window) {
    const QWidget* owner = window->parentWidget();
    return owner ? qobject_cast<const QMainWindow*>(owner->window()) : nullptr;
}

// The frame the window manager last gave a window of the program, once one was framed.
std::optional<QMargins>& KnownToolFrame() {
    static std::optional<QMargins> margins;
    return margins;
}

// The frame a window has or, before it is framed, the one the last framed window got; before
// any, the main window's title bar tells how high a tool window's will be, and its side border
// how wide the sides; all 0 where no window manager frames the windows.
QMargins FrameMargins(const QWidget* window) {
    if (window->frameGeometry() != window->geometry()) {
        const QRect f = window->frameGeometry(), g = window->geometry();
        return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                f.bottom() - g.bottom()};
    }
    if (KnownToolFrame())
        return *KnownToolFrame();
    const QWidget* main = MainWindowOf(window);
    if (!main)
        return {};
    const int title = std::max(0, main->geometry().top() - main->frameGeometry().top());
    const int side = std::clamp(main->geometry().left() - main->frameGeometry().left(), 0, 8);
    return {side, title, side, side};
}

// The window's frame as it stands or, before it is framed, as it will be.
QRect FrameOf(const QWidget* window) {
    if (window->frameGeometry() != window->geometry())
        return window->frameGeometry();
    return window->geometry().marginsAdded(FrameMargins(window));
}

// The main window's menu bar, on the screen; empty while the main window is hidden.
QRect MenuBarArea(const QWidget* window) {
    const QMainWindow* main = MainWindowOf(window);
    if (!main || !main->isVisible() || !main->menuWidget())
        return {};
    const QWidget* bar = main->menuWidget();
    return {bar->mapToGlobal(QPoint(0, 0)), bar->size()};
}

// The room a window without a place of its own may take: the screen below the menu bar.
QRect RoomBelowMenu(const QWidget* window) {
    const QScreen* screen = window->screen();
    QRect room = screen ? screen->availableGeometry() : QRect();
    const QRect menu = MenuBarArea(window);
    if (!menu.isEmpty() && room.isValid())
        room.setTop(std::max(room.top(), menu.bottom() + 1));
    return room;
}

// How much it costs to cover another window, by the square pixel: never REGISTROS, the
// student's place in a step session; hardly the console of a run; rather not another tool
// window; where the screen has no other room, the listing, the editor and the help, which
// the student brings up again with a click, sooner than a window that only shows.
double CoverCost(const QWidget* other) {
    const QString name = other->objectName();
    if (name == QLatin1String("Reg"))
        return 1e6;
    if (name == QLatin1String("Console"))
        return 1000;
    if (name == QLatin1String("Listado"))
        return 10;
    if (name == QLatin1String("Fuente"))
        return 5;
    if (name == QLatin1String("Help"))
        return 1;
    return 100;
}

// The windows a place is weighed against: every other window shown but the main window and
// the splash.
QList<const QWidget*> OpenWindowsBesides(const QWidget* window) {
    QList<const QWidget*> open;
    const QWidget* main = MainWindowOf(window);
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window || other == main || !other->isVisible() ||
            other->windowType() == Qt::SplashScreen || other->isModal() ||
            other->objectName() == QLatin1String("primero"))
            continue;
        open << other;
    }
    return open;
}

constexpr int kGap = 6; // pixels kept free between two windows
constexpr int kScanStep = 16;

// The frame place, below the menu bar, where `window` covers the least of the others: none
// where the screen has room, else the least important. Places are tried row by row from the
// top left, and beside the edges of the windows open.
QPoint FreeFramePlace(const QWidget* window) {
    const QRect room = RoomBelowMenu(window);
    const QRect frame = FrameOf(window);
    if (!room.isValid())
        return frame.topLeft();
    struct Obstacle {
        QRect area;
        double cost;
    };
    QList<Obstacle> obstacles;
    QList<int> xs, ys;
    for (const QWidget* other : OpenWindowsBesides(window)) {
        const QRect area = FrameOf(other).adjusted(-kGap, -kGap, kGap, kGap);
        obstacles.push_back({area, CoverCost(other)});
        xs << area.right() + 1 << area.left() - frame.width();
        ys << area.bottom() + 1 << area.top() - frame.height();
    }
    const int maxX = std::max(room.left(), room.right() + 1 - frame.width());
    const int maxY = std::max(room.top(), room.bottom() + 1 - frame.height());
    for (int x = room.left(); x <= maxX; x += kScanStep)
        xs << x;
    for (int y = room.top(); y <= maxY; y += kScanStep)
        ys << y;
    xs << maxX;
    ys << maxY;
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    QPoint best = room.topLeft();
    double bestCost = -1;
    for (int y : ys) {
        if (y < room.top() || y > maxY)
            continue;
        for (int x : xs) {
            if (x < room.left() || x > maxX)
                continue;
            const QRect place(QPoint(x, y), frame.size());
            double cost = 0;
            for (const Obstacle& o : obstacles) {
                const QRect common = place.intersected(o.area);
                if (!common.isEmpty())
                    cost += o.cost * common.width() * common.height();
            }
            if (bestCost < 0 || cost < bestCost) {
                best = {x, y};
                bestCost = cost;
                if (cost == 0)
                    return best;
            }
        }
    }
    return best;
}

// Moves the window so that its frame stands at `framePlace` (ClientPlace: where its client
// area then goes); where the window is not framed yet, a move places its client area.
QPoint ClientPlace(const QWidget* window, QPoint framePlace) {
    const QMargins margins = FrameMargins(window);
    return framePlace + QPoint(margins.left(), margins.top());
}

void MoveFrameTo(QWidget* window, QPoint framePlace) {
    const bool framed = window->frameGeometry() != window->geometry();
    window->move(framed ? framePlace : ClientPlace(window, framePlace));
}

// A place where the title bar can be grabbed and (unless `overMenu`) the menu bar stays in
// sight: the title bar on the screen, and the window below the menu bar.
bool UsablePlace(const QWidget* window, bool overMenu) {
    const QScreen* screen = window->screen();
    if (!screen)
        return true;
    const QRect area = screen->availableGeometry();
    const QRect frame = FrameOf(window);
    const int title = std::max(FrameMargins(window).top(), 1);
    const QRect titleBar(frame.topLeft(), QSize(frame.width(), title));
    const bool grabbable = titleBar.top() >= area.top() && titleBar.bottom() <= area.bottom() &&
                           titleBar.intersected(area).width() >= std::min(100, frame.width());
    if (!grabbable)
        return false;
    return overMenu || !frame.intersects(MenuBarArea(window));
}

class PlaceKeeper final : public QObject {
public:
    PlaceKeeper(QWidget* window, QString key, bool ownPlace, bool restored, QPoint own)
        : QObject(window), m_kept(restored), m_window(window), m_key(std::move(key)),
          m_ownPlace(ownPlace), m_restored(restored), m_own(own) {
        setObjectName(QString::fromLatin1(kName));
        window->installEventFilter(this);
    }

    static constexpr const char* kName = "PlaceKeeper";

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
            m_titleChecked = false;
            m_kept = true;
            placeOnShow();
            // The frame may become known without a move or an activation to tell of it.
            m_framingChecks = kFramingChecks;
            QTimer::singleShot(kFramingCheckPeriod, this, &PlaceKeeper::checkFraming);
            break;
        case QEvent::WindowActivate:
            if (!m_titleChecked)
                keepTitleBarOnScreen();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (m_window->isVisible() && !m_titleChecked)
                keepTitleBarOnScreen();
            // Moved away from the place the program gave it: the student's place from now on.
            // Compared by the client area, which framing leaves where it was.
            if (m_decided && m_ruled &&
                (m_window->geometry().topLeft() - m_assignedClient).manhattanLength() >= kSamePlace)
                m_ruled = false;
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

    // Gives the window a place by the rule, as at its first showing.
    void placeByRule() {
        m_ruled = true;
        m_assigned = FreeFramePlace(m_window);
        // Set first: the move may be told of at once.
        m_assignedClient = ClientPlace(m_window, m_assigned);
        MoveFrameTo(m_window, m_assigned);
    }

private:
    static constexpr int kFramingChecks = 40;
    static constexpr int kFramingCheckPeriod = 50; // milliseconds

    void checkFraming() {
        if (!m_window || !m_window->isVisible() || m_titleChecked)
            return;
        keepTitleBarOnScreen();
        if (!m_titleChecked && --m_framingChecks > 0)
            QTimer::singleShot(kFramingCheckPeriod, this, &PlaceKeeper::checkFraming);
    }

    // The first showing decides: a remembered place that can be used is the student's; a
    // window with a place of its own keeps it; any other gets one by the rule, and again at
    // every showing until the student moves it, as the windows open around it change.
    void placeOnShow() {
        if (m_decided) {
            if (m_ruled)
                placeByRule();
            return;
        }
        m_decided = true;
        // The menu bar may be covered only where the window's own place covers it too.
        const QRect own = QRect(m_own, m_window->size()).marginsAdded(FrameMargins(m_window));
        if (m_restored &&
            UsablePlace(m_window, m_ownPlace && own.intersects(MenuBarArea(m_window))))
            return;
        if (m_ownPlace) {
            if (m_restored)
                m_window->move(m_own);
            return;
        }
        placeByRule();
    }

    // A place given before the window was framed may be taken for the client area's, and then
    // the title bar stands above the screen's top edge, where it cannot be grabbed: once the
    // window manager has framed the window, a window with a place of its own comes down to the
    // edge, any other goes to a place by the rule, below the menu bar.
    void keepTitleBarOnScreen() {
        const QRect frame = m_window->frameGeometry();
        const QScreen* screen = m_window->screen();
        if (!screen || frame == m_window->geometry())
            return; // not framed yet
        m_titleChecked = true;
        KnownToolFrame() = FrameMargins(m_window);
        if (m_ruled) {
            // The frame was foreseen from the main window's: where it came out otherwise, the
            // frame goes to the place the rule chose for it.
            if (frame.topLeft() != m_assigned) {
                m_assignedClient = ClientPlace(m_window, m_assigned);
                MoveFrameTo(m_window, m_assigned);
            }
            return;
        }
        const int top = screen->availableGeometry().top();
        if (frame.top() >= top)
            return;
        if (m_ownPlace)
            m_window->move(m_window->pos().x(), top);
        else
            placeByRule(); // the top edge is the main window's title and menu bars
    }

    bool m_titleChecked = true;
    int m_framingChecks = 0;
    bool m_kept; // a place is kept for the window: it was shown, or one was remembered
    QPointer<QWidget> m_window;
    QString m_key;
    bool m_ownPlace;         // the window has a place of its own
    bool m_restored;         // a place was remembered from an earlier start
    QPoint m_own;            // the window's own place, before the remembered one was brought back
    bool m_decided = false;  // shown once: its place was chosen
    bool m_ruled = false;    // the place is the rule's, not the student's
    QPoint m_assigned;       // the frame place the rule gave
    QPoint m_assignedClient; // and the place of the client area it took there
};

} // namespace

bool RememberPlace(QWidget* window, const QString& key, bool placed) {
    const QPoint own = window->pos();
    const QByteArray saved = Places().value(SettingsKey(key)).toByteArray();
    const bool restored = !saved.isEmpty() && window->restoreGeometry(saved);
    new PlaceKeeper(window, key, placed, restored, own);
    return restored;
}

void PlaceByRule(QWidget* window) {
    if (auto* keeper = window->findChild<QObject*>(QString::fromLatin1(PlaceKeeper::kName),
                                                   Qt::FindDirectChildrenOnly))
        static_cast<PlaceKeeper*>(keeper)->placeByRule();
    else
        MoveFrameTo(window, FreeFramePlace(window));
}

bool Overlap(const QWidget* a, const QWidget* b) {
    return a->isVisible() && b->isVisible() && FrameOf(a).intersects(FrameOf(b));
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
