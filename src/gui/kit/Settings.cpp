#include "gui/kit/Settings.h"

#include <QDir>
#include <QFile>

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
    return std::make_unique<QSettings>(ConfigFolder() + QStringLiteral("/kv4.conf"),
                                       QSettings::IniFormat);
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
