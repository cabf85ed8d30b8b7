#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QTest>
#include <memory>

#include "app/ui/Fonts.h"
#include "app/ui/Program.h"
#include "app/ui/TVPpal.h"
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
    ScriptedDialogs dialogs;
    Program program{dialogs, QCoreApplication::applicationDirPath()};
};

} // namespace kv4
