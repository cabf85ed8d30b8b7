#include "gui/kit/Zoom.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTableView>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "gui/kit/Settings.h"

namespace kv4 {

namespace {

constexpr char kSettingsKey[] = "zoom/percent";
constexpr char kFont[] = "kv4ZoomFont";
constexpr char kMinimum[] = "kv4ZoomMinimum";
constexpr char kMaximum[] = "kv4ZoomMaximum";
constexpr char kPlace[] = "kv4ZoomPlace";
constexpr char kTabStop[] = "kv4ZoomTabStop";
constexpr char kSections[] = "kv4ZoomSections";
constexpr char kFollows[] = "kv4ZoomFollows";
constexpr char kNoted[] = "kv4ZoomNoted";
constexpr char kOwnSize[] = "kv4ZoomOwnSize";

int Nearest(long long wanted) {
    // Any number, a hand-edited setting too: the distances are taken within the steps' range.
    const int percent = static_cast<int>(
        std::clamp<long long>(wanted, Zoom::kSteps[0], std::end(Zoom::kSteps)[-1]));
    return *std::min_element(
        std::begin(Zoom::kSteps), std::end(Zoom::kSteps),
        [percent](int a, int b) { return std::abs(a - percent) < std::abs(b - percent); });
}

QFont ScaledFont(QFont font, double factor) {
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, Scaled(font.pixelSize(), factor)));
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

QSize ScaledSize(QSize size, double factor) {
    const auto one = [factor](int v) { return v >= QWIDGETSIZE_MAX ? v : Scaled(v, factor); };
    return {one(size.width()), one(size.height())};
}

bool InLayout(const QLayout* layout, const QWidget* widget) {
    if (!layout)
        return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget)
            return true;
        if (item->layout() && InLayout(item->layout(), widget))
            return true;
    }
    return false;
}

// Widgets that place their own parts: what is inside them is left to them.
bool PlacesItsOwnParts(const QWidget* w) {
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QMenuBar*>(w);
}

// What a widget is at 100 %, noted the first time the zoom meets it.
void NoteBase(QWidget* w, bool isWindow) {
    if (w->property(kNoted).isValid())
        return;
    w->setProperty(kNoted, true);
    // A font set through setBaseFont is noted already; an inherited one follows its parent's.
    if (!w->property(kFont).isValid() && (isWindow || w->testAttribute(Qt::WA_SetFont)))
        w->setProperty(kFont, w->font());
    const bool ownSize = w->property(kOwnSize).toBool();
    if (w->minimumSize() != QSize(0, 0) && !ownSize)
        w->setProperty(kMinimum, w->minimumSize());
    if (w->maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) && !ownSize)
        w->setProperty(kMaximum, w->maximumSize());
    if (!isWindow && !ownSize && w->parentWidget() && !InLayout(w->parentWidget()->layout(), w))
        w->setProperty(kPlace, w->geometry());
    if (auto* text = qobject_cast<QPlainTextEdit*>(w); text && !w->property(kTabStop).isValid())
        w->setProperty(kTabStop, text->tabStopDistance());
    if (auto* table = qobject_cast<QTableView*>(w)) {
        QList<QVariant> sizes;
        for (const QHeaderView* h : {table->horizontalHeader(), table->verticalHeader()}) {
            sizes << h->defaultSectionSize();
            for (int i = 0; i < h->count() && h == table->horizontalHeader(); ++i)
                sizes << h->sectionSize(i);
        }
        w->setProperty(kSections, sizes);
    }
}

void Scale(QWidget* w, double factor) {
    if (const QVariant font = w->property(kFont); font.typeId() == QMetaType::QFont) {
        const QFont scaled = ScaledFont(font.value<QFont>(), factor);
        w->setFont(scaled);
        // The parts of a grid or a box (headers, scroll bars, viewport) do not always take a
        // font set on it after they were made: they get it here.
        if (PlacesItsOwnParts(w))
            for (QWidget* part : w->findChildren<QWidget*>())
                if (!part->isWindow() && !part->property(kFont).isValid())
                    part->setFont(scaled);
    }
    if (const QVariant v = w->property(kMinimum); v.isValid())
        w->setMinimumSize(ScaledSize(v.toSize(), factor));
    if (const QVariant v = w->property(kMaximum); v.isValid())
        w->setMaximumSize(ScaledSize(v.toSize(), factor));
    if (const QVariant v = w->property(kPlace); v.isValid()) {
        const QRect r = v.toRect();
        w->setGeometry(Scaled(r.x(), factor), Scaled(r.y(), factor), Scaled(r.width(), factor),
                       Scaled(r.height(), factor));
    }
    if (const QVariant v = w->property(kTabStop); v.isValid())
        static_cast<QPlainTextEdit*>(w)->setTabStopDistance(v.toDouble() * factor);
    if (const QVariant v = w->property(kSections); v.isValid()) {
        auto* table = static_cast<QTableView*>(w);
        const QList<QVariant> sizes = v.toList();
        QHeaderView* columns = table->horizontalHeader();
        columns->setDefaultSectionSize(Scaled(sizes[0].toInt(), factor));
        for (int i = 0; i < columns->count() && i + 1 < sizes.size() - 1; ++i)
            columns->resizeSection(i, Scaled(sizes[i + 1].toInt(), factor));
        table->verticalHeader()->setDefaultSectionSize(Scaled(sizes.back().toInt(), factor));
    }
}

// The widgets of a window that the zoom scales, the window first.
void CollectTree(QWidget* w, QList<QWidget*>& widgets) {
    widgets << w;
    if (PlacesItsOwnParts(w))
        return;
    for (QObject* child : w->children()) {
        auto* cw = qobject_cast<QWidget*>(child);
        // Windows of their own (dialogs, tool windows) follow the zoom or not by themselves.
        if (cw && !cw->isWindow())
            CollectTree(cw, widgets);
    }
}

void ScaleTree(QWidget* window, double factor) {
    QList<QWidget*> widgets;
    CollectTree(window, widgets);
    // Every base first: a child's font can take its size from its parent's, which would already
    // be scaled. Polished first, as the style would do later on the first show.
    for (QWidget* w : widgets)
        w->ensurePolished();
    for (QWidget* w : widgets)
        NoteBase(w, w == window);
    for (QWidget* w : widgets)
        Scale(w, factor);
}

} // namespace

int Scaled(int size, double factor) {
    return static_cast<int>(std::lround(size * factor));
}

Zoom::Zoom() {
    // A setting that is no number at all is the default.
    bool number = false;
    const long long saved =
        OpenSettings()->value(QString::fromLatin1(kSettingsKey), 100).toLongLong(&number);
    m_percent = Nearest(number ? saved : 100);
    qApp->installEventFilter(this);
}

void Zoom::zoomIn() {
    const auto* next = std::upper_bound(std::begin(kSteps), std::end(kSteps), m_percent);
    if (next != std::end(kSteps))
        setPercent(*next);
}

void Zoom::zoomOut() {
    const auto* at = std::lower_bound(std::begin(kSteps), std::end(kSteps), m_percent);
    if (at != std::begin(kSteps))
        setPercent(*std::prev(at));
}

void Zoom::reset() {
    setPercent(100);
}

void Zoom::setPercent(int percent) {
    const int step = Nearest(percent);
    if (step == m_percent)
        return;
    const double previous = factor();
    m_percent = step;
    OpenSettings()->setValue(QString::fromLatin1(kSettingsKey), m_percent);
    m_windows.removeAll(nullptr);
    for (const QPointer<QWidget>& window : m_windows)
        apply(window, previous);
    emit changed();
}

void Zoom::follow(QWidget* window) {
    if (window->property(kFollows).toBool())
        return;
    window->setProperty(kFollows, true);
    m_windows.append(window);
    const auto key = [this, window](const QList<QKeySequence>& keys, void (Zoom::*change)()) {
        auto* action = new QAction(window);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, change);
        window->addAction(action);
    };
    key({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
        &Zoom::zoomIn);
    key({QKeySequence(Qt::CTRL | Qt::Key_Minus)}, &Zoom::zoomOut);
    key({QKeySequence(Qt::CTRL | Qt::Key_0)}, &Zoom::reset);
    apply(window, 1.0);
}

void Zoom::apply(QWidget* window, double previous) {
    const QSize before = window->size();
    ScaleTree(window, factor());
    // A layout of a fixed size sets the window's size from the new text at once. The layouts
    // inside go first, deepest first: until they are done, the window's layout would size itself
    // from what they held before, and the window would stay larger after a step back.
    if (window->layout()) {
        const QList<QWidget*> inside = window->findChildren<QWidget*>();
        for (auto it = inside.rbegin(); it != inside.rend(); ++it)
            if (!(*it)->isWindow() && (*it)->layout())
                (*it)->layout()->activate();
        window->layout()->invalidate();
        window->layout()->activate();
    }
    // A window of a fixed size got its new one; any other keeps its share of the screen.
    if (window->minimumSize() != window->maximumSize()) {
        const double ratio = factor() / previous;
        window->resize(QSize(Scaled(before.width(), ratio), Scaled(before.height(), ratio))
                           .expandedTo(window->minimumSizeHint()));
    }
}

void Zoom::setBaseFont(QWidget* widget, const QFont& font) {
    widget->setProperty(kFont, font);
    widget->setFont(ScaledFont(font, factor()));
}

void Zoom::setBaseTabStop(QPlainTextEdit* text, qreal distance) {
    text->setProperty(kTabStop, distance);
    text->setTabStopDistance(distance * factor());
}

void Zoom::leaveSizeTo(QWidget* widget) {
    widget->setProperty(kOwnSize, true);
}

QFont Zoom::baseFont(const QWidget* widget) {
    // The widget's font as it resolves, at the size it has at 100 %.
    QFont shown = widget->font();
    const QVariant font = widget->property(kFont);
    if (font.typeId() != QMetaType::QFont)
        return shown;
    const QFont base = font.value<QFont>();
    if (base.pixelSize() > 0)
        shown.setPixelSize(base.pixelSize());
    else if (base.pointSizeF() > 0)
        shown.setPointSizeF(base.pointSizeF());
    return shown;
}

bool Zoom::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel)
        return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!(wheel->modifiers() & Qt::ControlModifier) || !widget ||
        !widget->window()->property(kFollows).toBool())
        return false;
    // One step for each notch, whichever widget under the pointer gets the wheel first.
    const int delta = wheel->angleDelta().y();
    if (delta > 0)
        zoomIn();
    else if (delta < 0)
        zoomOut();
    return true;
}

} // namespace kv4
