// The program's real dialogs: where they stand, who has the keyboard and what language their
// buttons speak.
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/ui/Program.h"
#include "app/ui/TFuente.h"
#include "app/ui/TListado.h"
#include "app/ui/TOptar.h"
#include "app/ui/TVPpal.h"
#include "exec/ui/TDECIMAL.h"
#include "ui/Fonts.h"
#include "ui/QtDialogs.h"
#include "ui/Settings.h"
#include "ui/Translations.h"

namespace kv4 {

namespace {

// What a modal dialog looked like while it was up.
struct SeenDialog {
    QString title;
    QString text;
    bool onTop = false;
    bool applicationModal = false;
    bool active = false;
    QPoint centre;
    QStringList buttons; // texts without their "&"
};

QStringList ButtonTexts(QWidget* dialog) {
    QStringList texts;
    for (const QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
        if (b->isVisible() && !b->text().isEmpty())
            texts << b->text().remove(u'&');
    }
    return texts;
}

// Runs `act` on the next modal dialog once it is shown, raised and activated.
void WhenShown(std::function<void(QDialog*)> act, int tries = 300) {
    QTimer::singleShot(10, [act = std::move(act), tries]() mutable {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            if (tries > 0)
                WhenShown(std::move(act), tries - 1);
            return;
        }
        QTimer::singleShot(50, dialog, [act, dialog] { act(dialog); });
    });
}

// Notes what the next modal dialog looks like, then rejects it.
void WhenShown(SeenDialog& seen) {
    WhenShown([&seen](QDialog* dialog) {
        seen.title = dialog->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(dialog))
            seen.text = box->text();
        seen.onTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        seen.applicationModal = dialog->windowModality() == Qt::ApplicationModal;
        seen.active = QApplication::activeWindow() == dialog;
        seen.centre = dialog->frameGeometry().center();
        seen.buttons = ButtonTexts(dialog);
        dialog->reject();
    });
}

// Types `name` into a file dialog's name box and presses Enter.
void EnterName(QDialog* dialog, const QString& name) {
    auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(box);
    box->setText(name);
    QTest::keyClick(box, Qt::Key_Return);
}

bool Near(QPoint a, QPoint b) {
    // Odd sizes and the frame round the centre by a few pixels.
    return std::abs(a.x() - b.x()) <= 4 && std::abs(a.y() - b.y()) <= 4;
}

} // namespace

class QtDialogsTest : public QObject {
    Q_OBJECT

    struct Real {
        Real() {
            InstallFontSubstitutions();
            OpenSettings()->remove(QStringLiteral("ventanas"));
        }
        QtDialogs dialogs;
        Program program{dialogs, QCoreApplication::applicationDirPath()};
    };
    std::unique_ptr<Real> m_real;

    const Windows& w() { return m_real->program.windows(); }
    Dialogs& dialogs() { return m_real->dialogs; }

private slots:
    void initTestCase() { QVERIFY(InstallSpanishTranslations()); }
    void init() {
        m_real = std::make_unique<Real>();
        m_real->program.showMainWindow();
    }
    void cleanup() { m_real.reset(); }

    // "abc" in an always-on-top entry window: the error box stands over it, takes the
    // keyboard, and gives it back when it goes.
    void errorOfAToolWindowStandsInFront() {
        TDECIMAL* entry = w().DECIMAL;
        entry->move(300, 200);
        entry->show();
        entry->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(entry));
        entry->Edit1->setText(QStringLiteral("abc"));
        entry->Edit2->setText(QStringLiteral("1"));
        SeenDialog seen;
        WhenShown(seen);
        entry->cargar2->click();
        QCOMPARE(seen.text, QStringLiteral("'abc' is not a valid integer value"));
        QCOMPARE(seen.title, QStringLiteral("Error"));
        QVERIFY(seen.onTop);
        QVERIFY(seen.applicationModal);
        QVERIFY(seen.active);
        QVERIFY2(Near(seen.centre, entry->frameGeometry().center()),
                 qPrintable(QStringLiteral("%1,%2").arg(seen.centre.x()).arg(seen.centre.y())));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(entry));
    }

    // "&Guardar" with a listing open: the file-kind chooser comes up over it, active.
    void fileKindChooserStandsInFront() {
        TListado* listing = TListado::ShowListing(m_real->program.context(), {}, QFont());
        QVERIFY(listing->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        SeenDialog seen;
        WhenShown(seen);
        m_real->program.mainWindow().Guardar1Click();
        QCOMPARE(seen.title, QStringLiteral("GUARDAR"));
        QVERIFY(seen.onTop);
        QVERIFY(seen.applicationModal);
        QVERIFY(seen.active);
        QVERIFY(Near(seen.centre, m_real->program.mainWindow().frameGeometry().center()));
    }

    // Questions, file and font dialogs of a visible tool window, and a box asked for by a
    // hidden window, which stands over the window the user works in.
    void everyKindOfDialogStandsInFront_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("question") << 0;
        QTest::newRow("information") << 1;
        QTest::newRow("open dialog") << 2;
        QTest::newRow("save dialog") << 3;
        QTest::newRow("font dialog") << 4;
        QTest::newRow("box of a hidden window") << 5;
    }
    void everyKindOfDialogStandsInFront() {
        QFETCH(int, kind);
        TFuente* editor = w().Fuente;
        editor->show();
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        SeenDialog seen;
        WhenShown(seen);
        const Dialogs::FileRequest request{
            QStringLiteral("T"), QStringLiteral("A (*.a)|*.a"), {}, {}, 0};
        switch (kind) {
        case 0:
            dialogs().confirmation(editor, QStringLiteral("?"), Dialogs::Question::YesNo);
            break;
        case 1:
            dialogs().information(editor, QStringLiteral("i"));
            break;
        case 2:
            dialogs().openFile(editor, request);
            break;
        case 3:
            dialogs().saveFile(editor, request);
            break;
        case 4:
            dialogs().chooseFont(editor, editor->editorFont());
            break;
        case 5:
            w().DECIMAL->hide();
            dialogs().error(w().DECIMAL, QStringLiteral("e"));
            QVERIFY(Near(seen.centre, editor->frameGeometry().center()));
            break;
        }
        QVERIFY(seen.onTop);
        QVERIFY(seen.applicationModal);
        QVERIFY(seen.active);
    }

    // The dialog starts from the family behind the substitution; OK without a change keeps
    // the editor's fixed-pitch font.
    void fontDialogStartsFromTheEditorsFont() {
        TFuente* editor = w().Fuente;
        editor->show();
        QFont shown;
        WhenShown([&shown](QDialog* dialog) {
            shown = static_cast<QFontDialog*>(dialog)->currentFont();
            dialog->accept();
        });
        editor->fuentemnu_Caracter1Click();
        QCOMPARE(shown.family(), QStringLiteral("DejaVu Sans Mono"));
        QVERIFY(shown.bold());
        const QFontInfo now(editor->editorFont());
        QCOMPARE(now.family(), QStringLiteral("DejaVu Sans Mono"));
        QVERIFY(now.bold());
        QVERIFY(now.fixedPitch());
        QCOMPARE(now.pixelSize(), 14);
    }

    // A preset pattern is the filter, never a name; a name without an extension gets the
    // filter's.
    void saveDialogNamesAFileOfItsFilter_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        const QString source = QStringLiteral("KORVALE+i4     (*.kv4)|*.kv4");
        QTest::newRow("source") << source << "*.kv4"
                                << "tarea"
                                << "tarea.kv4";
        QTest::newRow("own extension kept") << source << "*.kv4"
                                            << "tarea.txt"
                                            << "tarea.txt";
        QTest::newRow("object") << QStringLiteral("KORVALE+i4     (*.ob4)|*.ob4") << "*.ob4"
                                << "imagen"
                                << "imagen.ob4";
        QTest::newRow("listing") << QStringLiteral("KORVALE+i4   (*.lst)|*.LST") << "*.lst"
                                 << "informe"
                                 << "informe.lst";
    }
    void saveDialogNamesAFileOfItsFilter() {
        QFETCH(QString, filter);
        QFETCH(QString, preset);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QTemporaryDir dir;
        // A file left by an earlier run of the test would hide where this run writes.
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        QVERIFY(!config.isEmpty());
        QFile::remove(config + "/QtProject.conf");
        QFile::remove(config + "/org.korvale.kv4/QtProject.conf");
        QString presetShown = QStringLiteral("?");
        QString filterAfterPattern;
        WhenShown([&](QDialog* dialog) {
            presetShown = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            // Enter on the empty box does nothing; a pattern typed there filters.
            EnterName(dialog, {});
            QVERIFY(dialog->isVisible());
            WhenShown([&, typed](QDialog* again) {
                filterAfterPattern = static_cast<QFileDialog*>(again)->selectedNameFilter();
                EnterName(again, typed);
            });
            EnterName(dialog, preset);
        });
        const std::optional<QString> path = dialogs().saveFile(
            &m_real->program.mainWindow(), {QStringLiteral("GUARDAR"), filter, preset, dir.path(),
                                            Dialogs::OverwritePrompt | Dialogs::FileMustExist});
        QCOMPARE(presetShown, QString());
        QCOMPARE(filterAfterPattern, preset);
        QVERIFY(path);
        QCOMPARE(*path, dir.filePath(saved));
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        // The file dialog's own state went to the program's settings folder, not beside it.
        QVERIFY(QFile::exists(config + "/org.korvale.kv4/QtProject.conf"));
        QVERIFY(!QFile::exists(config + "/QtProject.conf"));
    }

    // Qt's own Spanish texts; the program's specified texts stay as they are.
    void platformDialogsSpeakSpanish() {
        SeenDialog seen;
        WhenShown(seen);
        dialogs().confirmation(&m_real->program.mainWindow(), QStringLiteral("?"),
                               Dialogs::Question::YesNoCancel);
        QCOMPARE(seen.title, QStringLiteral("Confirmar"));
        QVERIFY2(seen.buttons.contains(QStringLiteral("S\u00ED")),
                 qPrintable(seen.buttons.join(u',')));
        QVERIFY(seen.buttons.contains(QStringLiteral("No")));
        QVERIFY(seen.buttons.contains(QStringLiteral("Cancelar")));

        WhenShown(seen);
        dialogs().information(&m_real->program.mainWindow(), QStringLiteral("i"));
        QCOMPARE(seen.title, QStringLiteral("Informaci\u00F3n"));

        WhenShown(seen);
        dialogs().saveFile(&m_real->program.mainWindow(),
                           {QStringLiteral("GUARDAR COMO - Archivo Fuente"),
                            QStringLiteral("KORVALE+i4     (*.kv4)|*.kv4"),
                            {},
                            {},
                            0});
        QCOMPARE(seen.title, QStringLiteral("GUARDAR COMO - Archivo Fuente"));
        QVERIFY2(seen.buttons.contains(QStringLiteral("Guardar")),
                 qPrintable(seen.buttons.join(u',')));
        QVERIFY(seen.buttons.contains(QStringLiteral("Cancelar")));

        // The chooser's own buttons are the program's texts.
        WhenShown(seen);
        m_real->program.mainWindow().Abrir1Click();
        QCOMPARE(seen.title, QStringLiteral("ABRIR"));
        QVERIFY(seen.buttons.contains(QStringLiteral("OK")));
        QVERIFY(seen.buttons.contains(QStringLiteral("Cancel")));
    }
};

} // namespace kv4

QTEST_MAIN(kv4::QtDialogsTest)
#include "QtDialogsTest.moc"
