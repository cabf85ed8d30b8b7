// The program's real dialogs: where they stand, who has the keyboard and what language their
// buttons speak.
#include <QAbstractButton>
#include <QAction>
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

#include "gui/app/Program.h"
#include "gui/windows/source/TFuente.h"
#include "gui/windows/listing/TListado.h"
#include "gui/windows/main/TAboutBox.h"
#include "gui/windows/source/TOptar.h"
#include "gui/windows/main/TVPpal.h"
#include "gui/windows/memory/TDECIMAL.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/QtDialogs.h"
#include "gui/kit/Settings.h"
#include "gui/kit/Translations.h"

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

    // A name typed without an extension that names no file is opened with the filter's
    // extension, as a save of that name wrote it; a file of the very name typed comes first.
    void openDialogLooksForTheFiltersExtension_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("opened"); // empty: the dialog says the file is not there
        const QString source = QStringLiteral("KORVALE+i4     (*.kv4)|*.kv4");
        QTest::newRow("source") << source << QStringList{"micuenta.kv4"} << "micuenta"
                                << "micuenta.kv4";
        QTest::newRow("object") << QStringLiteral("KORVALE+i4     (*.ob4)|*.ob4")
                                << QStringList{"imagen.ob4", "imagen.kv4"} << "imagen"
                                << "imagen.ob4";
        QTest::newRow("the name as typed") << source << QStringList{"notas", "notas.kv4"} << "notas"
                                           << "notas";
        QTest::newRow("another extension typed")
            << source << QStringList{"tarea.kv4"} << "tarea.txt"
            << "";
        QTest::newRow("nothing of the name") << source << QStringList{"otra.kv4"} << "tarea"
                                             << "";
    }
    void openDialogLooksForTheFiltersExtension() {
        QFETCH(QString, filter);
        QFETCH(QStringList, files);
        QFETCH(QString, typed);
        QFETCH(QString, opened);
        QTemporaryDir dir;
        for (const QString& name : files) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The dialog's own "not found" box, answered as it comes up.
        bool notFound = false;
        QTimer answer;
        connect(&answer, &QTimer::timeout, [&notFound] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                notFound = true;
                box->accept();
            }
        });
        answer.start(20);
        WhenShown([&](QDialog* dialog) {
            EnterName(dialog, typed);
            if (dialog->isVisible())
                dialog->reject();
        });
        const std::optional<QString> path =
            dialogs().openFile(&m_real->program.mainWindow(),
                               {QStringLiteral("ABRIR"), filter, QStringLiteral("*.kv4"),
                                dir.path(), Dialogs::FileMustExist | Dialogs::PathMustExist});
        if (opened.isEmpty()) {
            QVERIFY(!path);
            QVERIFY(notFound);
        } else {
            QVERIFY(path);
            QCOMPARE(*path, dir.filePath(opened));
            QVERIFY(!notFound);
        }
    }

    // A question closed without a choice: Escape, the close button (as Alt+F4 does) or No.
    void aDismissedQuestionAnswersAsItsKindSays_data() {
        QTest::addColumn<int>("question");
        QTest::addColumn<int>("how");
        QTest::addColumn<int>("answer");
        const int yesNo = int(Dialogs::Question::YesNo);
        const int orDismiss = int(Dialogs::Question::YesNoOrDismiss);
        const int no = int(Dialogs::Button::No);
        const int cancel = int(Dialogs::Button::Cancel);
        QTest::newRow("YesNo, Escape") << yesNo << 0 << no;
        QTest::newRow("YesNo, closed") << yesNo << 1 << no;
        QTest::newRow("YesNo, No") << yesNo << 2 << no;
        QTest::newRow("YesNoOrDismiss, Escape") << orDismiss << 0 << cancel;
        QTest::newRow("YesNoOrDismiss, closed") << orDismiss << 1 << cancel;
        QTest::newRow("YesNoOrDismiss, No") << orDismiss << 2 << no;
        QTest::newRow("YesNoOrDismiss, Yes") << orDismiss << 3 << int(Dialogs::Button::Yes);
    }
    void aDismissedQuestionAnswersAsItsKindSays() {
        QFETCH(int, question);
        QFETCH(int, how);
        QFETCH(int, answer);
        QStringList buttons;
        WhenShown([&buttons, how](QDialog* dialog) {
            buttons = ButtonTexts(dialog);
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            switch (how) {
            case 0:
                QTest::keyClick(box, Qt::Key_Escape);
                break;
            case 1:
                box->close();
                break;
            case 2:
                box->button(QMessageBox::No)->click();
                break;
            default:
                box->button(QMessageBox::Yes)->click();
                break;
            }
        });
        const Dialogs::Button got = dialogs().confirmation(
            &m_real->program.mainWindow(), QStringLiteral("?"), Dialogs::Question(question));
        QCOMPARE(int(got), answer);
        // Either way the box shows Yes and No only.
        QCOMPARE(buttons.size(), 2);
        QVERIFY2(buttons.contains(QStringLiteral("S\u00ED")), qPrintable(buttons.join(u',')));
        QVERIFY(buttons.contains(QStringLiteral("No")));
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

        // The chooser's buttons are the platform's OK and Cancel, in Spanish, OK first.
        WhenShown(seen);
        m_real->program.mainWindow().Abrir1Click();
        QCOMPARE(seen.title, QStringLiteral("ABRIR"));
        QVERIFY2(seen.buttons.contains(QStringLiteral("Aceptar")),
                 qPrintable(seen.buttons.join(u',')));
        QVERIFY(seen.buttons.contains(QStringLiteral("Cancelar")));
        auto* ok = w().Optar->findChild<QPushButton*>(QStringLiteral("BitBtn1"));
        auto* cancel = w().Optar->findChild<QPushButton*>(QStringLiteral("BitBtn2"));
        QVERIFY(ok && cancel);
        QVERIFY(ok->isDefault());
        QVERIFY(ok->mapTo(w().Optar, QPoint()).x() < cancel->mapTo(w().Optar, QPoint()).x());
    }

    // The About box's button is the platform's OK too, where and as large as it always was.
    void aboutBoxOkIsThePlatformsOk() {
        m_real->program.mainWindow().findChild<QAction*>(QStringLiteral("Acercade1"))->trigger();
        TAboutBox* box = w().AboutBox;
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QPushButton* ok = box->OKButton();
        QCOMPARE(ok->objectName(), QStringLiteral("OKButton"));
        QCOMPARE(box->findChild<QPushButton*>(QStringLiteral("OKButton")), ok);
        QCOMPARE(ok->text().remove(u'&'), QStringLiteral("Aceptar"));
        auto* buttons = qobject_cast<QDialogButtonBox*>(ok->parentWidget());
        QVERIFY(buttons);
        QCOMPARE(buttons->standardButton(ok), QDialogButtonBox::Ok);
        QCOMPARE(QRect(ok->mapTo(box, QPoint()), ok->size()),
                 QRect((401 - 75) / 2, 374 - 25 - 12, 75, 25));
        QVERIFY(ok->isDefault());
        QTRY_VERIFY(ok->hasFocus());
        QTest::keyClick(ok, Qt::Key_Space);
        QVERIFY(!box->isVisible());
    }
};

} // namespace kv4

QTEST_MAIN(kv4::QtDialogsTest)
#include "QtDialogsTest.moc"
