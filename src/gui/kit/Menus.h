#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QString>

namespace kv4 {

// A menu or menu-bar item named `name` (tests and the manual find items by name) that calls
// `slot` of `receiver` when chosen.
template <class Menu, class Receiver, class Slot>
QAction* AddMenuItem(Menu* menu, const char* name, const QString& caption, Receiver* receiver,
                     Slot slot) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    QObject::connect(a, &QAction::triggered, receiver, slot);
    return a;
}

// A submenu of the bar whose menu and bar entry are both named `name`.
inline QMenu* AddNamedMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    return m;
}

} // namespace kv4
