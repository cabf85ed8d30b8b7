#include "ui/MenuKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>

namespace kv4 {

namespace {

// The visible, enabled entry of a tool window's own menu bar that Alt and `key` opens.
QAction* OwnMenuEntry(QObject* receiver, int key, QMenuBar** barOut) {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget)
        return nullptr;
    auto* window = qobject_cast<QMainWindow*>(widget->window());
    if (!window || window->windowType() != Qt::Tool)
        return nullptr;
    auto* bar = qobject_cast<QMenuBar*>(window->menuWidget());
    if (!bar || !bar->isVisible() || !bar->isEnabled())
        return nullptr;
    for (QAction* action : bar->actions()) {
        if (!action->isVisible() || !action->isEnabled() || action->isSeparator())
            continue;
        const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
        if (!mnemonic.isEmpty() && mnemonic[0].key() == key) {
            *barOut = bar;
            return action;
        }
    }
    return nullptr;
}

class OwnMenuKeys final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() != Qt::AltModifier || QApplication::activePopupWidget())
            return false;
        QMenuBar* bar = nullptr;
        QAction* entry = OwnMenuEntry(receiver, key->key(), &bar);
        if (!entry)
            return false;
        // Taken as a key, not as a shortcut: no menu bar's shortcut sees it. The key press
        // that follows opens the entry.
        event->accept();
        if (event->type() == QEvent::KeyPress) {
            if (entry->menu())
                bar->setActiveAction(entry);
            else
                entry->trigger();
        }
        return true;
    }
};

} // namespace

void KeepOwnMenuKeys(QObject* owner) {
    qApp->installEventFilter(new OwnMenuKeys(owner));
}

} // namespace kv4
