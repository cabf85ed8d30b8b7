#include "gui/app/StartupFiles.h"

#include <QFileInfo>
#include <cerrno>

#include "files/FileIo.h"
#include "gui/kit/Dialogs.h"
#include "gui/shared/AppContext.h"
#include "gui/windows/main/ObjectFileCommands.h"
#include "gui/windows/main/TVPpal.h"
#include "gui/windows/source/TFuente.h"

namespace kv4 {

void OpenStartupFiles(AppContext& app, const QStringList& files) {
    for (const QString& path : files) {
        if (!path.endsWith(QStringLiteral(".ob4"), Qt::CaseInsensitive)) {
            app.windows.Fuente->OpenSourceFile(path);
            continue;
        }
        // The open dialog offers only files that exist: a missing one changes nothing, not even
        // the object mode that choosing a file begins.
        const QFileInfo info(path);
        if (!info.exists() || info.isDir()) {
            app.dialogs.error(app.windows.VPpal, QString::fromStdString(IoErrorText(ENOENT)));
            continue;
        }
        LoadObjectFile(app, path);
    }
}

} // namespace kv4
