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

// Waits for the next modal dialog, notes what it looks like once shown, then rejects it.
void WhenShown(SeenDialog& seen, int tries = 300) {
    QTimer::singleShot(10, [&seen, tries] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            if (tries > 0)
                WhenShown(seen, tries - 1);
            return;
        }
        // Raising and activating follow the show at the next dispatch.
        QTimer::singleShot(50, dialog, [&seen, dialog] {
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
    });
}

bool Near(QPoint a, QPoint b) {
    // Odd sizes and the frame round the centre by a few pixels.
    return std::abs(a.x() - b.x()) <= 4 && std::abs(a.y() - b.y()) <= 4;
}

} // namespace

class QtDialogsTest : public QObject {
    Q_OBJECT

    struct Real {
        Real() { InstallFontSubstitutions(); }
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
