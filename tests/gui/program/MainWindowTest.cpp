/*
 * Checks the main window as the program's hub: its menu, its caption and the windows it shows or
 * hides. Menu events and caption events are applied directly to the window for the tables, while
 * the tests of real commands click entries by name. The menu state is read as a string with one
 * character per entry, 1 for enabled, and it builds up from event to event, so the order of events
 * matters. Start-up, closing and exit are also checked for what they must leave alone: machine
 * memory, registers, the listing flag and the dialogs.
 */
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "gui/windows/datapath/Tgrafo.h"
#include "gui/windows/main/TAboutBox.h"
#include "gui/windows/memory/TMEMORIA.h"
#include "gui/windows/memory/TMemo.h"
#include "gui/windows/registers/TReg.h"
#include "gui/windows/run/TReg2.h"
#include "gui/windows/screen/TPANTALLA.h"
#include "gui/windows/source/TFuente.h"
#include "gui/windows/trace/TTraces.h"
#include "support/TestProgram.h"

using namespace kv4;

// Lets the enum be stored in a column of a test table and fetched by its type. The macro has to
// stand outside the namespace, which is why the type is written in full.
Q_DECLARE_METATYPE(kv4::MenuEvent)
Q_DECLARE_METATYPE(kv4::CaptionEvent)

namespace {

// Gives a known state before an event. It casts every index below kMenuEntries, so the MenuEntry
// values must run from 0 without gaps.
void setAllEntries(TVPpal& w, bool enabled) {
    for (std::size_t i = 0; i < kMenuEntries; ++i)
        w.menuEntry(static_cast<MenuEntry>(i))->setEnabled(enabled);
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // A new program for each test function and each table row, so menu state left by one row
    // cannot reach the next.
    void init() { t = std::make_unique<TestProgram>(); }
    void cleanup() { t.reset(); }

    void startUpMenuAndMemory();
    void windowsAreCreatedOnceInStartUpOrder();
    void menuItemsAreNamedAndCaptioned();
    void stateTableRows_data();
    void stateTableRows();
    void successfulAssemblyEndsWithAllButNewAndOpen();
    void captionTable_data();
    void captionTable();
    void mainWindowIsWhiteAndMaximized();
    void editAndDatapathShowTheirWindows();
    void closeHidesTheDocumentWindowsOnly();
    void closeLeavesAClosedListingAlone();
    void exitClosesTheMainWindow();

private:
    TVPpal& main() { return t->program.mainWindow(); }
    std::unique_ptr<TestProgram> t;
};

void MainWindowTest::startUpMenuAndMemory() {
    QCOMPARE(main().windowTitle(), QStringLiteral("KORVALE+i4"));
    QCOMPARE(enabledFlags(main()), QStringLiteral("110000000"));
    // These stay enabled even though seven of the nine flags are 0, so a disabled entry does not
    // disable the items listed here.
    for (const char* always :
         {"Salir1", "Ayuda2", "Contenido1", "Acercade1", "Editar1", "Listado1", "Pasoapaso1",
          "Pppioafin1", "Trace1", "Comprobar1", "Ver", "Modificar1"}) {
        QVERIFY2(main().findChild<QAction*>(QString::fromLatin1(always))->isEnabled(), always);
    }
    const TMachineState& s = t->program.state();
    for (int a = 0; a < kMemoryWords; ++a) {
        // Memory starts at zero except for the word at 4091, which must hold 3700.
        if (s.MP[a] != (a == 4091 ? 3700 : 0))
            QFAIL(qPrintable(QStringLiteral("MP[%1] = %2").arg(a).arg(s.MP[a])));
    }
    QVERIFY(!t->program.context().ListingOpen);
    QCOMPARE(t->dialogs.shown().size(), std::size_t{0});
}

void MainWindowTest::windowsAreCreatedOnceInStartUpOrder() {
    // Qt keeps children in creation order; the main window's creation makes the first splash.
    QStringList order;
    // Only children that are windows in their own right count; the menu bar and the central widget
    // are children too and are passed over.
    for (QObject* child : main().children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && w->isWindow()) {
            order << w->objectName();
            QVERIFY2(w->windowType() == Qt::Tool || w->objectName() == "Optar",
                     qPrintable(w->objectName()));
        }
    }
    const QStringList expected{"primero", "AboutBox",   "Reg",    "MEMORIA", "Reg2",
                               "Traces",  "parametros", "Memo",   "Fuente",  "Optar",
                               "grafo",   "ppio",       "OCTAL",  "DECIMAL", "PANTALLA",
                               "Console", "Comprobar",  "primero"};
    // Comparing the whole list fixes the order and also shows that no window is missing or made
    // twice, apart from "primero", which is expected at both ends.
    QCOMPARE(order, expected);
    for (QWidget* w : {static_cast<QWidget*>(t->program.windows().Reg),
                       static_cast<QWidget*>(t->program.windows().PANTALLA),
                       static_cast<QWidget*>(t->program.windows().Fuente)})
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
}

void MainWindowTest::menuItemsAreNamedAndCaptioned() {
    // The whole menu bar, in order: top-level entries and their items ("-" a separator).
    const QStringList expected{
        "Archivo1 &Archivo",
        "  Nuevo1 N&uevo",
        "  Abrir1 A&brir",
        "  Guardar1 &Guardar",
        "  Guardarcomo1 Guar&dar como",
        "  Cerrar1 &Cerrar",
        "  N1 -",
        "  Salir1 &Salir",
        "Fuente1 &Fuente",
        "  Editar1 E&ditar",
        "  Listado1 &Listado",
        "Ejecutar1 &Ejecutar",
        "  Pasoapaso1 Pa&so a paso",
        "  Pppioafin1 &Pppio. a fin",
        "  Trace1 &Trace",
        "  NComprobar -",
        "  Comprobar1 &Comprobar con pruebas...",
        "Memoria1 &Memoria",
        "  Ver &Ver",
        "  Modificar1 &Modificar",
        "Ayuda1 &Ruta de Datos",
        "Ayuda2 A&yuda",
        "  Contenido1 &Contenido",
        "  N2 -",
        "  Acercade1 &Acerca  de...",
    };
    QStringList actual;
    QMenuBar* bar = main().menuBar();
    QCOMPARE(bar->objectName(), QStringLiteral("MainMenu1"));
    for (QAction* top : bar->actions()) {
        actual << top->objectName() + u' ' + top->text();
        if (QMenu* menu = top->menu()) {
            for (QAction* item : menu->actions())
                actual << QStringLiteral("  ") + item->objectName() + u' ' +
                              (item->isSeparator() ? QStringLiteral("-") : item->text());
        }
    }
    QCOMPARE(actual, expected);
    // Index 4 is "Ayuda1", a top-level entry that acts directly when clicked.
    QVERIFY2(!bar->actions()[4]->menu(), "Ruta de Datos opens no submenu");
}

// Each row gives the result from both extremes. Where the two strings agree, the event sets the
// entry; where they show 1 and then 0, it leaves the entry as it was. For "new", 001111111 and
// 001110000 mean that the first two go off, the next three go on and the last four are untouched.
void MainWindowTest::stateTableRows_data() {
    QTest::addColumn<MenuEvent>("event");
    QTest::addColumn<QString>("fromEnabled");  // every entry enabled before the event
    QTest::addColumn<QString>("fromDisabled"); // every entry disabled before the event
    QTest::newRow("start-up") << MenuEvent::StartUp << "110000000"
                              << "110000000";
    QTest::newRow("new") << MenuEvent::NewDocument << "001111111"
                         << "001110000";
    QTest::newRow("source opened") << MenuEvent::SourceFileOpened << "111111111"
                                   << "000000000";
    QTest::newRow("object chosen") << MenuEvent::ObjectFileChosen << "111111111"
                                   << "001100000";
    QTest::newRow("object load yes") << MenuEvent::ObjectLoadAccepted << "001111111"
                                     << "000010111";
    QTest::newRow("assembly finished") << MenuEvent::AssemblyFinished << "001111111"
                                       << "001110000";
    QTest::newRow("assembly succeeded") << MenuEvent::AssemblySucceeded << "111111111"
                                        << "000001111";
    QTest::newRow("editor closing") << MenuEvent::EditorClosing << "110001111"
                                    << "110000000";
    QTest::newRow("close") << MenuEvent::Close << "110000000"
                           << "110000000";
}

void MainWindowTest::stateTableRows() {
    QFETCH(MenuEvent, event);
    QFETCH(QString, fromEnabled);
    QFETCH(QString, fromDisabled);
    // Both starting points are needed: from one alone, an entry the event sets looks the same as
    // one it leaves unchanged.
    setAllEntries(main(), true);
    main().applyMenuEvent(event);
    QCOMPARE(enabledFlags(main()), fromEnabled);
    setAllEntries(main(), false);
    main().applyMenuEvent(event);
    QCOMPARE(enabledFlags(main()), fromDisabled);
}

// Follows the flags through a whole assembly. From 110000000, NewDocument gives 001110000,
// AssemblySucceeded adds the last four for 001111111, EditorClosing turns that into 110001111, and
// AssemblyFinished switches the first two off and the next three on again. Without
// AssemblyFinished at the end, the result would stay at 110001111.
void MainWindowTest::successfulAssemblyEndsWithAllButNewAndOpen() {
    main().applyMenuEvent(MenuEvent::NewDocument);
    main().applyMenuEvent(MenuEvent::AssemblySucceeded);
    main().applyMenuEvent(MenuEvent::EditorClosing);
    main().applyMenuEvent(MenuEvent::AssemblyFinished);
    QCOMPARE(enabledFlags(main()), QStringLiteral("001111111"));
}

void MainWindowTest::captionTable_data() {
    QTest::addColumn<CaptionEvent>("event");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("caption");
    QTest::newRow("start-up") << CaptionEvent::StartUp << ""
                              << "KORVALE+i4";
    // The path is given but must not appear: closing returns to the bare program name.
    QTest::newRow("close") << CaptionEvent::Close << "/home/ana/p.kv4"
                           << "KORVALE+i4";
    QTest::newRow("new") << CaptionEvent::NewDocument << ""
                         << QStringLiteral("KORVALE+i4 - [Sin T\u00EDtulo]");
    // Only the file name is shown, with its extension and letter case kept, even when the folders
    // contain spaces or accented letters.
    QTest::newRow("source") << CaptionEvent::SourceFile << "/home/ana/clase 3/suma.kv4"
                            << "KORVALE+i4 - suma.kv4";
    QTest::newRow("object") << CaptionEvent::ObjectFile
                            << QStringLiteral("/tmp/\u00F1and\u00FA/PROG.OB4")
                            << "KORVALE+i4 - PROG.OB4";
}

void MainWindowTest::captionTable() {
    QFETCH(CaptionEvent, event);
    QFETCH(QString, path);
    QFETCH(QString, caption);
    // Start from a caption that differs from the start-up one; otherwise the rows expecting the
    // bare name would pass even if setCaption did nothing.
    main().setCaption(CaptionEvent::NewDocument);
    main().setCaption(event, path);
    QCOMPARE(main().windowTitle(), caption);
}

void MainWindowTest::mainWindowIsWhiteAndMaximized() {
    t->program.showMainWindow();
    QVERIFY(main().windowState() & Qt::WindowMaximized);
    // geometry() leaves out the window frame, so the sizes are equal only where the platform adds
    // no frame to the maximized window.
    QCOMPARE(main().geometry().size(),
             QGuiApplication::primaryScreen()->availableGeometry().size());
    QWidget* client = main().centralWidget();
    QCOMPARE(client->palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(client->findChildren<QWidget*>().isEmpty());
    QVERIFY(main().findChildren<QToolBar*>().isEmpty());
    // Looked up with findChild because QMainWindow::statusBar() would create a status bar if there
    // were none.
    QVERIFY(!main().findChild<QStatusBar*>());
}

void MainWindowTest::editAndDatapathShowTheirWindows() {
    main().applyMenuEvent(MenuEvent::NewDocument);
    main().applyMenuEvent(MenuEvent::AssemblySucceeded);
    const Windows& w = t->program.windows();
    // The menu events change entries only; the editor is not shown until its own entry is clicked.
    QVERIFY(!w.Fuente->isVisible());
    t->click("Editar1");
    QVERIFY(w.Fuente->isVisible());
    QVERIFY(!w.grafo->isVisible());
    t->click("Ayuda1");
    QVERIFY(w.grafo->isVisible());
}

void MainWindowTest::closeHidesTheDocumentWindowsOnly() {
    const Windows& w = t->program.windows();
    main().applyMenuEvent(MenuEvent::ObjectLoadAccepted);
    main().setCaption(CaptionEvent::ObjectFile, QStringLiteral("/tmp/a.ob4"));
    // Values put into memory and a register, to show below that closing the document does not
    // reset the machine.
    t->program.state().MP[5] = 77;
    t->program.state().A = 12;
    QWidget listing;
    listing.show();
    // The main window's close needs both: the flag says that a listing is open and latestListing
    // says which one. A plain QWidget is enough, since the close only has to hide it.
    t->program.context().ListingOpen = true;
    t->program.context().latestListing = &listing;

    QList<QWidget*> closed{w.Fuente, w.Reg, w.Reg2, w.MEMORIA, w.Memo, w.grafo};
    QList<QWidget*> kept{w.PANTALLA, w.Traces, w.AboutBox};
    // Everything is shown first, so a window hidden afterwards was hidden by the close and one
    // still visible was really spared.
    for (QWidget* win : closed + kept)
        win->show();

    t->click("Cerrar1");

    for (QWidget* win : closed)
        QVERIFY2(!win->isVisible(), qPrintable(win->objectName()));
    for (QWidget* win : kept)
        QVERIFY2(win->isVisible(), qPrintable(win->objectName()));
    QVERIFY(!listing.isVisible());
    QVERIFY2(t->program.context().ListingOpen, "the main window's close leaves the flag set");
    QCOMPARE(main().windowTitle(), QStringLiteral("KORVALE+i4"));
    QCOMPARE(enabledFlags(main()), QStringLiteral("110000000"));
    QCOMPARE(t->program.state().MP[5], 77);
    QCOMPARE(t->program.state().A, 12);
    // Qt returns null when no override cursor is active, so any wait cursor set during the close
    // has been removed.
    QVERIFY2(!QApplication::overrideCursor(), "the normal pointer is back");
}

void MainWindowTest::closeLeavesAClosedListingAlone() {
    main().applyMenuEvent(MenuEvent::NewDocument);
    QWidget listing;
    listing.show();
    // The pointer is set but ListingOpen is still false from start-up, so the close must go by the
    // flag and leave the window visible.
    t->program.context().latestListing = &listing; // its own "&Cerrar" cleared the flag
    t->click("Cerrar1");
    QVERIFY(listing.isVisible());
}

void MainWindowTest::exitClosesTheMainWindow() {
    t->program.showMainWindow();
    // The spy is connected before the click, because closed is emitted while the window closes;
    // exactly one emission is expected.
    QSignalSpy closed(&main(), &TVPpal::closed);
    t->click("Salir1");
    QCOMPARE(closed.size(), 1);
    QVERIFY(!main().isVisible());
    QVERIFY(main().isClosing());
    // With no document open, leaving the program asks nothing.
    QCOMPARE(t->dialogs.shown().size(), std::size_t{0});
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
