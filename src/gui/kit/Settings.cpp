#include "gui/kit/Settings.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <cstdio>
#include <sys/stat.h>

namespace kv4 {

namespace {

QString XdgFolder(const char* variable, const char* fallbackUnderHome) {
    const QString set = qEnvironmentVariable(variable);
    // A relative path in an XDG variable is ignored, as XDG desktops ignore it.
    if (!set.isEmpty() && QDir::isAbsolutePath(set))
        return set;
    return QDir::homePath() + QLatin1Char('/') + QLatin1String(fallbackUnderHome);
}

QString ConfigFolder() {
    return XdgFolder("XDG_CONFIG_HOME", ".config") + QLatin1Char('/') +
           QLatin1String(kApplicationId);
}

} // namespace

std::unique_ptr<QSettings> OpenSettings() {
    const QString path = ConfigFolder() + QStringLiteral("/kv4.conf");
    // Only a regular file (or a link to one) is read: opening a FIFO would wait for a writer
    // forever, a device could be anything. Anything else is left alone, said once, and the
    // settings live in memory only: a path under a file, which nothing can create.
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
        static QSet<QString> told;
        if (!told.contains(path)) {
            told.insert(path);
            std::fprintf(stderr,
                         "kv4: %s no es un archivo com\u00FAn: se usan los valores por omisi\u00F3n "
                         "y no se guardan\n",
                         QFile::encodeName(path).constData());
        }
        return std::make_unique<QSettings>(QStringLiteral("/dev/null/kv4.conf"),
                                           QSettings::IniFormat);
    }
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

void KeepQtSettingsInConfigFolder() {
    // On Unix both formats are the same INI files; each has its own path.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, ConfigFolder());
}

QString StateFolder() {
    const QString folder = XdgFolder("XDG_STATE_HOME", ".local/state") + QLatin1Char('/') +
                           QLatin1String(kApplicationId);
    if (!QDir().mkpath(folder))
        return {};
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

} // namespace kv4
