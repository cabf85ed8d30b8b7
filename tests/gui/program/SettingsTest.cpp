/*
 * Checks where the settings file and the state folder are placed, what happens when the settings
 * path is no regular file, and that the packaging files agree with the application id. The folder
 * tests point HOME or the XDG variables into a temporary folder through ScopedEnvironment, so the
 * user's own configuration stays out of them. The variables must be set before OpenSettings() or
 * StateFolder() is called, and they get their old values back when the test function returns. The
 * packaging test reads the source tree instead.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "gui/kit/Settings.h"

using namespace kv4;

namespace {

const QString kId = QString::fromLatin1(kApplicationId);

// Sets environment variables for one test and puts the old values back afterwards.
class ScopedEnvironment {
public:
    // An empty value leaves the variable set but empty, which is a different case from unset().
    void set(const char* name, const QString& value) {
        save(name);
        qputenv(name, value.toLocal8Bit());
    }
    void unset(const char* name) {
        save(name);
        qunsetenv(name);
    }
    // The flag tells a variable that was set to nothing, which is put back empty, from one that
    // did not exist, which is removed.
    ~ScopedEnvironment() {
        for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it) {
            if (it->first)
                qputenv(it.key().constData(), it->second);
            else
                qunsetenv(it.key().constData());
        }
    }

private:
    // Only the first call for a name stores anything: after two set() calls on one variable the
    // map still holds the value from before the test.
    void save(const char* name) {
        if (!m_saved.contains(name))
            m_saved.insert(name, {qEnvironmentVariableIsSet(name), qgetenv(name)});
    }
    // By variable name: whether it was set, and its old value.
    QMap<QByteArray, QPair<bool, QByteArray>> m_saved;
};

// A file that cannot be opened gives an empty string, so callers see a missing file as one without
// the text they look for.
QString ReadSource(const QString& path) {
    QFile file(QStringLiteral(KV4_SOURCE_DIR "/") + path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and each data row, so no row finds folders made by another.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    // An absolute XDG variable is used; an unset, empty or relative one falls back to the
    // folder under the home, as on every XDG desktop.
    void foldersFollowTheXdgVariables_data() {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("under"); // relative to the temporary folder
        // In the first column '@' stands for the temporary folder, an empty string asks for
        // unset() and "=" for a variable set to nothing. "%1" in the second becomes .config or
        // .local/state.
        QTest::newRow("absolute") << "@/xdg"
                                  << "xdg";
        QTest::newRow("unset") << ""
                               << "home/%1";
        QTest::newRow("empty") << "="
                               << "home/%1";
        QTest::newRow("relative") << "relativo/xdg"
                                  << "home/%1";
    }
    void foldersFollowTheXdgVariables() {
        QFETCH(QString, variable);
        QFETCH(QString, under);
        const QString root = m_dir->path();
        ScopedEnvironment env;
        // HOME lies in the temporary folder too, so that the fallbacks land there and not in the
        // real home.
        env.set("HOME", root + QStringLiteral("/home"));
        for (const auto& [name, fallback] : {std::pair{"XDG_CONFIG_HOME", ".config"},
                                             std::pair{"XDG_STATE_HOME", ".local/state"}}) {
            if (variable.isEmpty())
                env.unset(name);
            else if (variable == QLatin1String("="))
                env.set(name, {});
            else
                env.set(name, QString(variable).replace(QLatin1Char('@'), root));
        }
        // The "unset" row gives home/.config here and home/.local/state below, both under the
        // temporary folder. The "absolute" row has no %1, so both bases come to the same xdg
        // folder.
        const QString configBase =
            root + QLatin1Char('/') +
            QString(under).replace(QStringLiteral("%1"), QStringLiteral(".config"));
        const QString stateBase =
            root + QLatin1Char('/') +
            QString(under).replace(QStringLiteral("%1"), QStringLiteral(".local/state"));

        QCOMPARE(OpenSettings()->fileName(), configBase + QLatin1Char('/') + kId + "/kv4.conf");
        const QString state = StateFolder();
        QCOMPARE(state, stateBase + QLatin1Char('/') + kId);
        // Made on demand, and only its owner may look into it: recovery files hold students' work.
        QVERIFY(QFileInfo(state).isDir());
        // The mask drops the owner's bits; equality with the empty set means that no group or
        // other bit may be set.
        QCOMPARE(QFileInfo(state).permissions() &
                     (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                      QFile::WriteOther | QFile::ExeOther),
                 QFile::Permissions());
        // Nothing is written anywhere else.
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("/relativo")));
        // A relative value taken literally would be resolved against the current folder, so that
        // place is checked as well.
        QVERIFY(!QFileInfo::exists(QDir::currentPath() + QStringLiteral("/relativo")));
    }

    // A settings file that is not a regular file is never opened: the program starts with the
    // defaults at once, says so on standard error, and leaves the file alone.
    void aSettingsFileThatIsNotARegularFileIsIgnored_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("link to a FIFO") << "link";
        QTest::newRow("folder") << "folder";
    }
    void aSettingsFileThatIsNotARegularFileIsIgnored() {
        QFETCH(QString, kind);
        ScopedEnvironment env;
        env.set("XDG_CONFIG_HOME", m_dir->path());
        const QString folder = m_dir->filePath(kId);
        QVERIFY(QDir().mkpath(folder));
        const QByteArray path = QFile::encodeName(folder + QStringLiteral("/kv4.conf"));
        // The link's target lies beside the settings folder, not in it, so the listing at the end
        // must still find kv4.conf alone.
        const QByteArray fifo = QFile::encodeName(m_dir->filePath(QStringLiteral("tuberia")));
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        else if (kind == QLatin1String("link"))
            QVERIFY(::mkfifo(fifo.constData(), 0600) == 0 &&
                    ::symlink(fifo.constData(), path.constData()) == 0);
        else
            QVERIFY(QDir().mkpath(QFile::decodeName(path)));

        // Standard error to a file for the while.
        const QString errors = m_dir->filePath(QStringLiteral("errores"));
        // Keeps the real standard error open under another descriptor, so that it can be put back
        // after the loop.
        const int saved = ::dup(2);
        const int file = ::open(QFile::encodeName(errors).constData(), O_WRONLY | O_CREAT, 0600);
        ::dup2(file, 2);
        // A settings file that is waited on stops the test here.
        ::alarm(20);
        // The second round shows that the 150 set in the first was not kept: value() must give the
        // default 100 again.
        for (int i = 0; i < 2; ++i) {
            const auto settings = OpenSettings();
            QCOMPARE(settings->value(QStringLiteral("zoom/percent"), 100).toInt(), 100);
            settings->setValue(QStringLiteral("zoom/percent"), 150);
            settings->sync();
        }
        ::alarm(0);
        ::dup2(saved, 2);
        ::close(saved);
        ::close(file);

        QFile told(errors);
        QVERIFY(told.open(QIODevice::ReadOnly));
        // The whole file is compared, so the two openings together must give the message once and
        // nothing else.
        QCOMPARE(QString::fromUtf8(told.readAll()),
                 QStringLiteral("kv4: %1 no es un archivo com\u00FAn: se usan los valores por "
                                "omisi\u00F3n y no se guardan\n")
                     .arg(QFile::decodeName(path)));
        // QDir::System is needed for a FIFO to be listed at all. A single entry also means that no
        // temporary file was left beside it.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList{QStringLiteral("kv4.conf")});
    }

    void stateFolderThatCannotBeMadeIsEmpty() {
        // A regular file stands where the base folder should be, so no folder can be made below
        // it, even by root.
        QFile blocker(m_dir->filePath(QStringLiteral("archivo")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ScopedEnvironment env;
        env.set("XDG_STATE_HOME", blocker.fileName());
        QCOMPARE(StateFolder(), QString());
    }

    // The desktop entry, the metainfo, the icon and the media types carry the program's one id.
    void packagingFilesCarryTheApplicationId() {
        const QString desktop = ReadSource(QStringLiteral("packaging/%1.desktop").arg(kId));
        QVERIFY2(!desktop.isEmpty(), "no packaging/<id>.desktop");
        // The id is escaped to match literally, and MultilineOption lets ^ and $ match at each
        // line, so the entry must fill a whole line.
        QVERIFY(desktop.contains(
            QRegularExpression(QStringLiteral("^Icon=%1$").arg(QRegularExpression::escape(kId)),
                               QRegularExpression::MultilineOption)));
        const QString metainfo =
            ReadSource(QStringLiteral("packaging/%1.metainfo.xml.in").arg(kId));
        QVERIFY(metainfo.contains(QStringLiteral("<id>%1</id>").arg(kId)));
        QVERIFY(metainfo.contains(
            QStringLiteral("<launchable type=\"desktop-id\">%1.desktop</launchable>").arg(kId)));
        QVERIFY(!ReadSource(QStringLiteral("packaging/%1.svg").arg(kId)).isEmpty());
        QVERIFY(ReadSource(QStringLiteral("packaging/%1.xml").arg(kId))
                    .contains(QStringLiteral("text/x-korvale4-source")));
        QVERIFY(ReadSource(QStringLiteral("packaging/CMakeLists.txt"))
                    .contains(QStringLiteral("set(KV4_APP_ID %1)").arg(kId)));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Creates a QCoreApplication only, since nothing here shows a window.
QTEST_GUILESS_MAIN(SettingsTest)
#include "SettingsTest.moc"
