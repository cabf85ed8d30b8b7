// Alt and a letter in a window with its own menu bar opens that bar's entry, even where the main
// window's bar has an entry with the same letter.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>
#include <memory>

#include "gui/kit/WindowFlags.h"
#include "gui/windows/main/TVPpal.h"
#include "gui/windows/memory/TMEMORIA.h"
#include "gui/windows/memory/TMemo.h"
#include "gui/windows/registers/TReg.h"
#include "gui/windows/source/FindPanel.h"
#include "gui/windows/source/TFuente.h"
#include "support/TestProgram.h"

namespace kv4 {

namespace {

// Counts the shortcut events that reach the watched menu bars claimed by more than one of
// them: which bar then gets the key is Qt's arbitrary choice (under X11 the main window's).
struct AmbiguousKeys : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Shortcut && static_cast<QShortcutEvent*>(event)->isAmbiguous())
            ++count;
        return false;
    }
};

} // namespace

class MenuKeysTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgram> t;
    const Windows& w() { return t->program.windows(); }
    QMenu* mainMenu(const char* name) {
        return t->program.mainWindow().findChild<QMenu*>(QString::fromLatin1(name));
    }
    void closePopups() {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

private slots:
    void init() {
        t = std::make_unique<TestProgram>();
        t->program.showMainWindow();
        // A program in memory: every entry of the main menu is enabled.
        t->program.mainWindow().applyMenuEvent(MenuEvent::AssemblySucceeded);
        QVERIFY(mainMenu("Ejecutar1")->menuAction()->isEnabled());
    }
    void cleanup() {
        closePopups();
        t.reset();
    }

    void ownMenuEntryOpens_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("entry");
        // Each letter also names an entry of the main window's bar: &Ejecutar, &Ruta de Datos,
        // &Archivo, &Memoria.
        QTest::newRow("MEMORIA entrada de datos") << "MEMORIA" << int(Qt::Key_E) << "entrada";
        QTest::newRow("MEMORIA reset memoria") << "MEMORIA" << int(Qt::Key_R) << "reset";
        QTest::newRow("Memoria actualizar") << "Memo" << int(Qt::Key_A) << "actualizar";
        QTest::newRow("REGISTROS mod.reg.") << "Reg" << int(Qt::Key_M) << "mod.reg.";
        QTest::newRow("REGISTROS reset") << "Reg" << int(Qt::Key_R) << "reset";
    }
    void ownMenuEntryOpens() {
        QFETCH(QString, window);
        QFETCH(int, key);
        QFETCH(QString, entry);
        QMainWindow* tool = window == "MEMORIA" ? static_cast<QMainWindow*>(w().MEMORIA)
                            : window == "Memo"  ? static_cast<QMainWindow*>(w().Memo)
                                                : static_cast<QMainWindow*>(w().Reg);
        ShowWindow(tool);
        QVERIFY(QTest::qWaitForWindowActive(tool));
        QAction* own = nullptr;
        for (QAction* a : tool->menuBar()->actions())
            if (a->text().remove(u'&').startsWith(entry))
                own = a;
        QVERIFY(own);
        QSignalSpy triggered(own, &QAction::triggered);
        AmbiguousKeys ambiguous;
        tool->menuBar()->installEventFilter(&ambiguous);
        t->program.mainWindow().menuBar()->installEventFilter(&ambiguous);
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : tool;

        QTest::keyClick(focus, Qt::Key(key), Qt::AltModifier);

        QCOMPARE(ambiguous.count, 0);
        QWidget* popup = QApplication::activePopupWidget();
        if (own->menu()) {
            QCOMPARE(popup, own->menu());
        } else {
            QCOMPARE(triggered.count(), 1);
            // No menu of the main window came up instead.
            QVERIFY(!popup || popup->window() != &t->program.mainWindow());
            for (QMenu* menu : t->program.mainWindow().menuBar()->findChildren<QMenu*>())
                QVERIFY2(!menu->isVisible(), qPrintable(menu->title()));
        }
    }

    // In the editor's find panel, letters that the main menu has too (&Mayúsculas and &Memoria,
    // &Reemplazar por: and &Ruta de Datos) reach the panel.
    void findPanelLettersReachThePanel() {
        t->click("Nuevo1");
        TFuente* editor = w().Fuente;
        QVERIFY(QTest::qWaitForWindowActive(editor));
        editor->findPanel()->start(FindPanel::Mode::Replace);
        QVERIFY(editor->findPanel()->replaceBox()->isVisible());
        AmbiguousKeys ambiguous;
        t->program.mainWindow().menuBar()->installEventFilter(&ambiguous);
        editor->menuBar()->installEventFilter(&ambiguous);

        const bool before = editor->findPanel()->caseBox()->isChecked();
        QTest::keyClick(editor->findPanel()->findBox(), Qt::Key_M, Qt::AltModifier);
        QTRY_COMPARE(editor->findPanel()->caseBox()->isChecked(), !before);
        QTest::keyClick(editor->findPanel()->findBox(), Qt::Key_R, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), editor->findPanel()->replaceBox());
        QCOMPARE(ambiguous.count, 0);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }

    // A letter the window's own bar lacks still opens the main window's entry, as before.
    void otherLettersStillReachTheMainMenu() {
        ShowWindow(w().MEMORIA);
        QVERIFY(QTest::qWaitForWindowActive(w().MEMORIA));
        QTest::keyClick(static_cast<QWidget*>(w().MEMORIA->StringGrid2), Qt::Key_Y,
                        Qt::AltModifier);
        QCOMPARE(QApplication::activePopupWidget(), mainMenu("Ayuda2"));
    }
};

} // namespace kv4

QTEST_MAIN(kv4::MenuKeysTest)
#include "MenuKeysTest.moc"
