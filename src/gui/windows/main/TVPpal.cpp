/*
 * Builds the main menu and sends its commands on to the windows registered in the shared context.
 * A triggered item goes through runCommand, which turns a standard exception into an error box,
 * and then to its handler; most handlers just call or show another window. The enabled state of
 * the tracked entries lives in the menu actions themselves and is recomputed as a whole on each
 * menu event. Closing the document and closing the program are separate paths, and either can be
 * stopped by the editor.
 */
#include "gui/windows/main/TVPpal.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QScreen>
#include <exception>

#include "gui/windows/help/HelpFile.h"
#include "gui/windows/help/HelpWindow.h"
#include "gui/windows/main/TAboutBox.h"
#include "gui/windows/source/TFuente.h"
#include "gui/windows/listing/TListado.h"
#include "gui/windows/source/TOptar.h"
#include "gui/windows/main/Tprimero.h"
#include "gui/windows/datapath/Tgrafo.h"
#include "gui/windows/memory/TMEMORIA.h"
#include "gui/windows/memory/TMemo.h"
#include "gui/windows/registers/TReg.h"
#include "gui/windows/run/TReg2.h"
#include "gui/windows/trace/Tparametros.h"
#include "gui/windows/run/Tppio.h"
#include "gui/kit/Dialogs.h"
#include "gui/kit/Menus.h"
#include "gui/kit/WindowFlags.h"
#include "gui/kit/WindowPlaces.h"
#include "gui/windows/help/HelpFile.h"
#include "gui/windows/help/HelpWindow.h"
#include "gui/windows/main/TAboutBox.h"
#include "gui/windows/source/TFuente.h"
#include "gui/windows/listing/TListado.h"
#include "gui/windows/source/TOptar.h"
#include "gui/windows/main/Tprimero.h"
#include "gui/windows/datapath/Tgrafo.h"
#include "gui/windows/memory/TMEMORIA.h"
#include "gui/windows/memory/TMemo.h"
#include "gui/windows/registers/TReg.h"
#include "gui/windows/run/TReg2.h"
#include "gui/windows/trace/Tparametros.h"
#include "gui/windows/run/Tppio.h"
#include "gui/kit/Dialogs.h"
#include "gui/kit/Menus.h"
#include "gui/kit/WindowFlags.h"

namespace kv4 {

namespace {

const QString kProductCaption = QStringLiteral("KORVALE+i4");

} // namespace

TVPpal::TVPpal(AppContext& app) : m_app(app) {
    setObjectName(QStringLiteral("VPpal"));
    setCaption(CaptionEvent::StartUp);

    // The client area stays empty and white; the palette stays local so that the tool windows,
    // which are children of this window, keep their own colours.
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setAutoFillBackground(true);
    QPalette white = client->palette();
    white.setColor(QPalette::Window, Qt::white);
    client->setPalette(white);
    setCentralWidget(client);

    // The menu has to exist before FormCreate, because the start-up menu event reads and writes
    // the actions stored in m_entries.
    buildMenu();
    FormCreate();
}

TVPpal::~TVPpal() = default;

void TVPpal::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // Keeps the bar inside the window even on platforms that would move it to a system-wide menu
    // bar.
    bar->setNativeMenuBar(false);

    auto menu = [bar](const char* name, const QString& caption) {
        return AddNamedMenu(bar, name, caption);
    };
    auto separator = [](QMenu* m, const char* name) {
        m->addSeparator()->setObjectName(QString::fromLatin1(name));
    };
    // Records the action under its MenuEntry value, which serves as the array index. Items added
    // without this call, such as "&Salir", are not reached by applyMenuEvent and stay enabled.
    auto entry = [this](MenuEntry e, QAction* a) { m_entries[static_cast<std::size_t>(e)] = a; };

    QMenu* archivo = menu("Archivo1", QStringLiteral("&Archivo"));
    entry(MenuEntry::Nuevo,
          addItem(archivo, "Nuevo1", QStringLiteral("N&uevo"), &TVPpal::Nuevo1Click));
    entry(MenuEntry::Abrir,
          addItem(archivo, "Abrir1", QStringLiteral("A&brir"), &TVPpal::Abrir1Click));
    entry(MenuEntry::Guardar,
          addItem(archivo, "Guardar1", QStringLiteral("&Guardar"), &TVPpal::Guardar1Click));
    entry(MenuEntry::GuardarComo, addItem(archivo, "Guardarcomo1", QStringLiteral("Guar&dar como"),
                                          &TVPpal::Guardarcomo1Click));
    entry(MenuEntry::Cerrar,
          addItem(archivo, "Cerrar1", QStringLiteral("&Cerrar"), &TVPpal::Cerrar1Click));
    separator(archivo, "N1");
    addItem(archivo, "Salir1", QStringLiteral("&Salir"), &TVPpal::Salir1Click);

    QMenu* fuente = menu("Fuente1", QStringLiteral("&Fuente"));
    // The submenu's own action is stored, so one flag enables or disables the whole "&Fuente"
    // menu; "&Ejecutar" and "&Memoria" are handled the same way.
    entry(MenuEntry::Fuente, fuente->menuAction());
    addItem(fuente, "Editar1", QStringLiteral("E&ditar"), &TVPpal::Editar1Click);
    addItem(fuente, "Listado1", QStringLiteral("&Listado"), &TVPpal::Listado1Click);

    QMenu* ejecutar = menu("Ejecutar1", QStringLiteral("&Ejecutar"));
    entry(MenuEntry::Ejecutar, ejecutar->menuAction());
    addItem(ejecutar, "Pasoapaso1", QStringLiteral("Pa&so a paso"), &TVPpal::Pasoapaso1Click);
    addItem(ejecutar, "Pppioafin1", QStringLiteral("&Pppio. a fin"), &TVPpal::Pppioafin1Click);
    addItem(ejecutar, "Trace1", QStringLiteral("&Trace"), &TVPpal::Trace1Click);

    QMenu* memoria = menu("Memoria1", QStringLiteral("&Memoria"));
    entry(MenuEntry::Memoria, memoria->menuAction());
    addItem(memoria, "Ver", QStringLiteral("&Ver"), &TVPpal::VerClick);
    addItem(memoria, "Modificar1", QStringLiteral("&Modificar"), &TVPpal::Modificar1Click);

    // A top-level entry without a submenu.
    QAction* ruta = bar->addAction(QStringLiteral("&Ruta de Datos"));
    ruta->setObjectName(QStringLiteral("Ayuda1"));
    // This entry does not pass through addItem, so it has to call runCommand itself to get the
    // same error handling.
    connect(ruta, &QAction::triggered, this, [this] { runCommand(&TVPpal::Ayuda1Click); });
    entry(MenuEntry::RutaDeDatos, ruta);

    QMenu* ayuda = menu("Ayuda2", QStringLiteral("A&yuda"));
    addItem(ayuda, "Contenido1", QStringLiteral("&Contenido"), &TVPpal::Contenido1Click);
    separator(ayuda, "N2");
    addItem(ayuda, "Acercade1", QStringLiteral("&Acerca  de..."), &TVPpal::Acercade1Click);
}

// Wraps the handler in runCommand before connecting it, so a new item added here gets the error
// box without further work.
QAction* TVPpal::addItem(QMenu* menu, const char* name, const QString& caption,
                         void (TVPpal::*handler)()) {
    return AddMenuItem(menu, name, caption, this, [this, handler] { runCommand(handler); });
}

// Exceptions must not travel out of a slot into Qt's event loop, so they stop here. Only types
// derived from std::exception are caught, and their text is read as UTF-8. Whatever the handler
// had changed before it threw stays changed.
void TVPpal::runCommand(void (TVPpal::*handler)()) {
    try {
        (this->*handler)();
    } catch (const std::exception& e) {
        m_app.dialogs.error(this, QString::fromUtf8(e.what()));
    }
}

// Called once, at the end of the constructor. The splash is a child of this window and is not
// waited for: the memory reset and the first menu state follow at once.
void TVPpal::FormCreate() {
    m_splash = new Tprimero(this);
    m_splash->show();
    ResetMemory(m_app.state);
    applyMenuEvent(MenuEvent::StartUp);
}

// Reads the current flags from the actions, lets ApplyMenuEvent compute the new set and writes
// them all back. The result therefore depends on the state before the event as well as on the
// event. Each index below kMenuEntries needs an action: a MenuEntry value that buildMenu does not
// register would leave a null pointer to be dereferenced here.
void TVPpal::applyMenuEvent(MenuEvent event) {
    MenuEnabled enabled;
    for (std::size_t i = 0; i < kMenuEntries; ++i)
        enabled[i] = m_entries[i]->isEnabled();
    enabled = ApplyMenuEvent(enabled, event);
    for (std::size_t i = 0; i < kMenuEntries; ++i)
        m_entries[i]->setEnabled(enabled[i]);
}

// Builds the text without touching a window. For SourceFile with "/home/x/suma.asm" it gives
// "KORVALE+i4 - suma.asm"; start-up and close give the bare product name, and `path` is ignored
// for them and for a new document.
QString TVPpal::CaptionText(CaptionEvent event, const QString& path) {
    switch (event) {
    case CaptionEvent::StartUp:
    case CaptionEvent::Close:
        return kProductCaption;
    case CaptionEvent::NewDocument:
        return kProductCaption + QStringLiteral(" - [Sin T\u00EDtulo]");
    case CaptionEvent::SourceFile:
    case CaptionEvent::ObjectFile:
        return kProductCaption + QStringLiteral(" - ") + QFileInfo(path).fileName();
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can still warn about an enumerator that is not handled.
    return kProductCaption;
}

void TVPpal::setCaption(CaptionEvent event, const QString& path) {
    setWindowTitle(CaptionText(event, path));
}

void TVPpal::showMaximizedOnScreen() {
    // Without a window manager showMaximized() alone leaves the window at its default size.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    showMaximized();
}

// Commands of the document and of the other windows: each window carries its own out.

void TVPpal::Nuevo1Click() {
    m_app.windows.Fuente->Nuevo1Click();
}
void TVPpal::Abrir1Click() {
    m_app.windows.Fuente->Abrir1Click();
}
void TVPpal::Guardar1Click() {
    m_app.windows.Fuente->Guardar1Click();
}
void TVPpal::Guardarcomo1Click() {
    m_app.windows.Fuente->Guardarcomo1Click();
}
void TVPpal::Listado1Click() {
    TListado::Listado1Click(m_app);
}
void TVPpal::Pasoapaso1Click() {
    m_app.windows.Reg->Pasoapaso1Click();
}
void TVPpal::Pppioafin1Click() {
    m_app.windows.ppio->Pppioafin1Click();
}
void TVPpal::Trace1Click() {
    m_app.windows.parametros->Trace1Click();
}
void TVPpal::VerClick() {
    m_app.windows.Memo->VerClick();
}
void TVPpal::Modificar1Click() {
    m_app.windows.MEMORIA->Modificar1Click();
}

void TVPpal::Editar1Click() {
    ShowWindow(m_app.windows.Fuente);
}
void TVPpal::Ayuda1Click() {
    ShowWindow(m_app.windows.grafo);
}

// Closes the document but not the program. The wait cursor is pushed on a stack, so each way out,
// the early return included, has to restore it once. The editor is asked before the other windows
// are closed, since its answer can end the command. MenuEvent::Close is applied only when
// everything has gone through; until then the menu is in the state left by CloseStarted.
void TVPpal::Cerrar1Click() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    applyMenuEvent(MenuEvent::CloseStarted);
    m_app.windows.Optar->resetChoice();
    setCaption(CaptionEvent::Close);

    const Windows& w = m_app.windows;
    // A failed save on the editor's question ends the command here, with its windows open.
    if (!w.Fuente->closeFromCerrar()) {
        QApplication::restoreOverrideCursor();
        return;
    }
    w.Reg->close();
    w.Reg2->close();
    w.MEMORIA->close();
    w.Memo->close();
    w.grafo->close();
    if (m_app.ListingOpen && m_app.latestListing)
        m_app.latestListing->hide(); // a close would clear the flag, as the listing's "&Cerrar"

    applyMenuEvent(MenuEvent::Close);
    QApplication::restoreOverrideCursor();
}

// Goes through closeEvent, so the menu item asks about unsaved changes just as the window's own
// close button does.
void TVPpal::Salir1Click() {
    close();
}

// Refuses the close when the editor has unsaved changes and its question returns false. With no
// editor registered, or nothing unsaved, the close is accepted without asking.
void TVPpal::closeEvent(QCloseEvent* event) {
    TFuente* editor = m_app.windows.Fuente;
    if (editor && editor->hasUnsavedChanges() && !editor->saveQuestionBeforeDiscard()) {
        event->ignore();
        return;
    }
    // Set before closed() is emitted, so directly connected slots already see isClosing() return
    // true. A refused close leaves it false.
    m_closing = true;
    event->accept();
    emit closed();
}

// Checks the help file on each call, so a file that appears or disappears while the program runs
// is noticed. A missing file and an unreadable one get different messages, and neither creates the
// help window.
void TVPpal::Contenido1Click() {
    const QFileInfo help(m_app.helpFile);
    if (m_app.helpFile.isEmpty() || !help.isFile()) {
        m_app.dialogs.error(this, QStringLiteral("Cannot find the help file %1.")
                                      .arg(QString::fromLatin1(kHelpFileName)));
        return;
    }
    if (!help.isReadable()) {
        m_app.dialogs.error(this,
                            QStringLiteral("Cannot open the help file %1.").arg(help.filePath()));
        return;
    }
    // The window is created at first use and then kept. m_help is a QPointer, so it turns null if
    // the window is destroyed, and the next call builds a new one.
    if (!m_help) {
        m_help = new HelpWindow(this);
        RememberPlace(m_help, m_help->objectName(), false);
    }
    m_help->openContents(help.absoluteFilePath());
    ShowWindow(m_help);
}

void TVPpal::Acercade1Click() {
    ShowWindow(m_app.windows.AboutBox);
}

} // namespace kv4
