#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "gui/app/Program.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/Settings.h"
#include "gui/windows/main/TVPpal.h"
#include "support/ScriptedDialogs.h"

namespace kv4 {

// A whole program as it starts, with dialogs answered by the test.
struct TestProgram {

    // Clicks a main-menu item, found by its name, as the user does.
    void click(const char* name) {
        auto* action = program.mainWindow().findChild<QAction*>(QString::fromLatin1(name));
        QVERIFY2(action, name);
        QVERIFY2(action->isEnabled(), name);
        action->trigger();
    }

    // First of all: a window that measures a font before the substitutions keeps the wrong one.
    struct Fonts {
        Fonts() { InstallFontSubstitutions(); }
    } fonts;
    // Every test starts as the program's first start: no window places remembered.
    struct FirstStart {
        FirstStart() { OpenSettings()->remove(QStringLiteral("ventanas")); }
    } firstStart;
    ScriptedDialogs dialogs;
    Program program{dialogs, QCoreApplication::applicationDirPath()};
};

// Triggers the menu item named `name` inside `w`, as a click on it does.
inline void trigger(QWidget* w, const char* name) {
    auto* action = w->findChild<QAction*>(QString::fromLatin1(name));
    QVERIFY2(action, name);
    action->trigger();
}

// Runs `action` at the next dispatch of window events: during a run, from inside its loop.
inline void duringRun(std::function<void()> action) {
    QTimer::singleShot(0, std::move(action));
}

// Enabled flags of the changing menu entries, in menu order: N&uevo, A&brir, &Guardar,
// Guar&dar como, &Cerrar, &Fuente, &Ejecutar, &Memoria, &Ruta de Datos.
inline QString enabledFlags(const TVPpal& w) {
    QString flags;
    for (std::size_t i = 0; i < kMenuEntries; ++i)
        flags += w.menuEntry(static_cast<MenuEntry>(i))->isEnabled() ? u'1' : u'0';
    return flags;
}

} // namespace kv4
