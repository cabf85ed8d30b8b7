/*
 * Turns the program's folder into a list of possible paths for the manual and picks the first that
 * exists as a file.
 */
#include "gui/windows/help/HelpFile.h"

#include <QDir>
#include <QFileInfo>

namespace kv4 {

QStringList HelpFileCandidates(const QString& programDir) {
    const QString name = QString::fromLatin1(kHelpFileName);
    const QDir dir(programDir);
    QStringList result{
        dir.filePath(name),
        dir.filePath(QStringLiteral("help/") + name),
        dir.filePath(QStringLiteral("../share/korvale4/help/") + name),
    };
    for (QString& path : result)
        path = QDir::cleanPath(path);
    return result;
}

QString FindHelpFile(const QString& programDir) {
    for (const QString& path : HelpFileCandidates(programDir)) {
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

} // namespace kv4
