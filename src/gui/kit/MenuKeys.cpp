#include "gui/kit/MenuKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

namespace kv4 {

namespace {

bool IsMnemonic(const QString& text, int key) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(text);
    return !mnemonic.isEmpty() && mnemonic[0].key() == key;
}

QMenuBar* BarOf(QWidget* window) {
    auto* main = qobject_cast<QMainWindow*>(window);
    auto* bar = main ? qobject_cast<QMenuBar*>(main->menuWidget()) : nullptr;
    return bar && bar->isVisible() && bar->isEnabled() ? bar : nullptr;
}

// The visible, enabled entry of `bar` that Alt and `key` opens.
QAction* EntryOf(QMenuBar* bar, int key) {
    if (!bar)
        return nullptr;
    for (QAction* action : bar->actions())
        if (action->isVisible() && action->isEnabled() && !action->isSeparator() &&
            IsMnemonic(action->text(), key))
            return action;
    return nullptr;
}

// What Alt and a letter reaches in a tool window: an entry of its menu bar, or a button or a
// label's buddy of the window.
struct OwnKey {
    QMenuBar* bar = nullptr;
    QAction* entry = nullptr;
    QAbstractButton* button = nullptr;
    QWidget* buddy = nullptr;

    void press() const {
        if (entry && entry->menu())
            bar->setActiveAction(entry);
        else if (entry)
            entry->trigger();
        else if (button) {
            if (button->focusPolicy() & Qt::TabFocus)
                button->setFocus(Qt::ShortcutFocusReason);
            button->animateClick();
        } else if (buddy)
            buddy->setFocus(Qt::ShortcutFocusReason);
    }
};

bool FindOwnKey(QObject* receiver, int key, OwnKey& own) {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget)
        return false;
    QWidget* window = widget->window();
    if (window->windowType() != Qt::Tool)
        return false;
    own.bar = BarOf(window);
    own.entry = EntryOf(own.bar, key);
    if (own.entry)
        return true;
    // The window's other letters are Qt's own business unless the main window's bar has them too.
    QWidget* main = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!main || !EntryOf(BarOf(main), key))
        return false;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->window() != window || !child->isVisible() || !child->isEnabled())
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(child);
            button && IsMnemonic(button->text(), key)) {
            own.button = button;
            return true;
        }
        if (auto* label = qobject_cast<QLabel*>(child); label && label->buddy() &&
                                                        label->buddy()->isEnabled() &&
                                                        IsMnemonic(label->text(), key)) {
            own.buddy = label->buddy();
            return true;
        }
    }
    return false;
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
        OwnKey own;
        if (!FindOwnKey(receiver, key->key(), own))
            return false;
        // Taken as a key, not as a shortcut: no other window's shortcut sees it. The key press
        // that follows does what the letter names in this window.
        event->accept();
        if (event->type() == QEvent::KeyPress)
            own.press();
        return true;
    }
};

} // namespace

void KeepOwnMenuKeys(QObject* owner) {
    qApp->installEventFilter(new OwnMenuKeys(owner));
}

} // namespace kv4
