/*
 * Runs one assembly into the shared session and turns its outcome into window updates, a message
 * box and menu events. The marks signal and the memory grid refresh come first, whatever the
 * result, because the run works on the shared debugger and grid. The result then picks the
 * message.
 */
#include "gui/windows/main/AssembleCommand.h"

#include <QApplication>
#include <QWidget>

#include "gui/windows/main/TVPpal.h"
#include "gui/windows/memory/TMEMORIA.h"
#include "session/AssembleSession.h"
#include "gui/kit/Dialogs.h"
#include "gui/shared/ModelText.h"
#include "gui/windows/listing/DebugPlacements.h"
#include "gui/windows/main/TVPpal.h"
#include "asm/Diagnostics.h"
#include "gui/windows/memory/TMEMORIA.h"
#include "gui/kit/Dialogs.h"
#include "gui/shared/ModelText.h"

namespace kv4 {

QString MessageBoxText(const std::string& modelText) {
    QString text = UiText(modelText);
    text.replace(u'\r', u'\n');
    return text;
}

void AssembleSource(AppContext& app, QWidget* editor, const std::vector<std::string>& lines,
                    const QString& sourceFileName, const std::function<void(int line)>& markLine) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const AssemblyOutcome outcome = AssembleIntoSession(
        app.assembler, app.debugger, app.state, app.grid, lines, sourceFileName.toStdString());
    // Restored before the message boxes, which would otherwise open under the hourglass.
    QApplication::restoreOverrideCursor();
    emit app.debugEvents.marksChanged();
    // The memory editor shows the stored words before any message box appears.
    if (app.windows.MEMORIA != nullptr)
        app.windows.MEMORIA->refreshGrid();

    TVPpal* main = app.windows.VPpal;
    switch (outcome.result) {
    case AssemblyOutcome::Result::Success:
        // An answer other than Ok leaves the editor open and skips AssemblySucceeded.
        if (app.dialogs.information(editor, MessageBoxText(outcome.message)) ==
            Dialogs::Button::Ok) {
            main->applyMenuEvent(MenuEvent::AssemblySucceeded);
            editor->close();
        }
        break;
    case AssemblyOutcome::Result::Error:
        // An errorLine of 0 or less names no line, and an empty markLine must not be called.
        if (markLine && outcome.errorLine > 0)
            markLine(outcome.errorLine);
        app.dialogs.error(editor, MessageBoxText(outcome.message));
        break;
    case AssemblyOutcome::Result::LineLimit:
        // The run ends without a word stored; the student is told why nothing happened.
        app.dialogs.error(editor, MessageBoxText(AssemblyMessage(outcome)));
        break;
    }
    // Reached by all three results; after an accepted success it follows AssemblySucceeded.
    main->applyMenuEvent(MenuEvent::AssemblyFinished);
}

} // namespace kv4
