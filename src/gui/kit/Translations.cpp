/*
 * Installs Qt's Spanish texts at most once; a static pointer records success, so later calls
 * return true without loading again.
 */
#include "gui/kit/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kv4 {

bool InstallSpanishTranslations() {
    // One translator for the whole program, kept until it ends.
    static QTranslator* translator = nullptr;
    if (translator)
        return true;
    // The application object must already exist: as parent, it deletes the translator.
    auto* loaded = new QTranslator(QCoreApplication::instance());
    if (!loaded->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The static pointer is still null, so a later call tries again.
        delete loaded;
        return false;
    }
    QCoreApplication::installTranslator(loaded);
    translator = loaded;
    return true;
}

} // namespace kv4
