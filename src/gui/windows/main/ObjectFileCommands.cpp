/*
 * Moves object images between .ob4 files and the session, with the dialogs around each step.
 * Opening goes from the file dialog to LoadObjectFile, which can also be entered directly with a
 * path; it switches the menus, reads the file, refreshes the memory editor and asks for
 * confirmation. Saving writes the grid to a path chosen each time. Both directions record the path
 * in ObjectFileName before touching the file, so a failed read or write leaves the new name there.
 */
#include "gui/windows/main/ObjectFileCommands.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include "files/ObjectFile.h"
#include "gui/windows/source/TOptar.h"
#include "gui/windows/main/TVPpal.h"
#include "gui/windows/memory/TMEMORIA.h"
#include "gui/shared/AppContext.h"
#include "gui/kit/Dialogs.h"
#include "session/ObjectSession.h"

namespace kv4 {

namespace {

const QString kObjectPattern = QStringLiteral("*.ob4");
const QString kObjectFilter = QStringLiteral("KORVALE+i4     (*.ob4)|*.ob4");

// The file functions take the path as bytes in the system's file name encoding, not as a QString.
std::string pathBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// The file dialog of an object image.
Dialogs::FileRequest ObjectFileRequest(const QString& title, unsigned options) {
    return {title, kObjectFilter, kObjectPattern, {}, options};
}

// Does nothing while there is no memory editor window.
void refreshEditor(AppContext& app) {
    if (TMEMORIA* editor = app.windows.MEMORIA)
        editor->refreshGrid();
}

} // namespace

QString ObjectLoadedQuestion(const QString& fileName) {
    return QString::fromStdString(ObjectLoadedQuestionText(fileName.toStdString()));
}

void OpenObjectFile(AppContext& app) {
    app.windows.Optar->hide();
    const std::optional<QString> path = app.dialogs.openFile(
        app.windows.VPpal, ObjectFileRequest(QStringLiteral("ABRIR - Archivo Objeto"),
                                             Dialogs::PathMustExist | Dialogs::FileMustExist));
    // Cancelling the dialog leaves the menus and the session as they were, though Optar stays
    // hidden.
    if (path)
        LoadObjectFile(app, *path);
}

void LoadObjectFile(AppContext& app, const QString& path) {
    TVPpal* main = app.windows.VPpal;
    app.windows.Optar->hide();
    // Object mode begins with the choice of a file, whatever the read then finds.
    main->applyMenuEvent(MenuEvent::ObjectFileChosen);
    app.windows.Optar->disableSource();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    app.ObjectFileName = path;
    const FileStatus read = LoadObjectIntoSession(app, pathBytes(path));
    // Refreshed before the result is checked, so the grid is redrawn after a failed read too.
    refreshEditor(app);
    QApplication::restoreOverrideCursor();
    if (!read) {
        app.dialogs.error(main, QString::fromUtf8(read.message));
        return;
    }

    const QString name = QFileInfo(path).fileName();
    // The load has already happened here: answering No undoes nothing, it just skips the caption,
    // the ObjectLoadAccepted menu event and the focus change.
    if (app.dialogs.confirmation(main, ObjectLoadedQuestion(name), Dialogs::Question::YesNo) !=
        Dialogs::Button::Yes)
        return;
    main->setCaption(CaptionEvent::ObjectFile, path);
    main->applyMenuEvent(MenuEvent::ObjectLoadAccepted);
    main->activateWindow();
    main->setFocus();
}

void SaveObjectFile(AppContext& app) {
    TVPpal* main = app.windows.VPpal;
    app.windows.Optar->hide();
    const std::optional<QString> path = app.dialogs.saveFile(
        main, ObjectFileRequest(QStringLiteral("GUARDAR COMO - Archivo Objeto"),
                                Dialogs::OverwritePrompt | Dialogs::FileMustExist));
    if (!path)
        return;
    app.ObjectFileName = *path;
    // The image is the grid's "dec" column, not memory; a cell that is no number stops the
    // save before the file is touched.
    const FileStatus written = WriteObjectFile(pathBytes(*path), app.grid);
    if (!written)
        app.dialogs.error(main, QString::fromUtf8(written.message));
}

} // namespace kv4
