#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "core/MachineState.h"
#include "core/MemoryGrid.h"
#include "gui/shared/AppContext.h"

namespace kv4 {

class Dialogs;

// The running program: its one machine, the memory editor's grid and every window, created
// once in start-up order. Nothing else holds program-wide state.
class Program {
public:
    // `programDir` is where the help manual is looked for first (the executable's folder).
    Program(Dialogs& dialogs, const QString& programDir);
    ~Program();

    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    AppContext& context() { return m_app; }
    const Windows& windows() const { return m_app.windows; }
    TMachineState& state() { return m_state; }
    MemoryGrid& grid() { return m_grid; }
    TVPpal& mainWindow() { return *m_main; }

    // The message loop's first act: the main window, maximized.
    void showMainWindow();
    // Once the last splash has closed, so that their questions and messages are not hidden
    // behind it: offers the unsaved sources a killed program left, then opens the files named on
    // the command line.
    void openAfterSplash(const QStringList& files);

private:
    TMachineState m_state;
    MemoryGrid m_grid;
    AppContext m_app;
    std::unique_ptr<TVPpal> m_main;
};

} // namespace kv4
