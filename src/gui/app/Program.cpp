#include "gui/app/Program.h"

#include <QAction>
#include <QTimer>

#include "gui/app/StartupFiles.h"
#include "gui/kit/Captions.h"
#include "gui/kit/MenuKeys.h"
#include "gui/kit/WindowPlaces.h"
#include "gui/windows/datapath/Tgrafo.h"
#include "gui/windows/help/HelpFile.h"
#include "gui/windows/main/TAboutBox.h"
#include "gui/windows/main/TComprobar.h"
#include "gui/windows/main/TVPpal.h"
#include "gui/windows/main/Tprimero.h"
#include "gui/windows/memory/TDECIMAL.h"
#include "gui/windows/memory/TMEMORIA.h"
#include "gui/windows/memory/TMemo.h"
#include "gui/windows/memory/TOCTAL.h"
#include "gui/windows/registers/TReg.h"
#include "gui/windows/run/ConsoleWindow.h"
#include "gui/windows/run/TReg2.h"
#include "gui/windows/run/Tppio.h"
#include "gui/windows/screen/TPANTALLA.h"
#include "gui/windows/source/SourceRecovery.h"
#include "gui/windows/source/TFuente.h"
#include "gui/windows/source/TOptar.h"
#include "gui/windows/trace/TTraces.h"
#include "gui/windows/trace/Tparametros.h"

namespace kv4 {

Program::Program(Dialogs& dialogs, const QString& programDir) : m_app(m_state, m_grid, dialogs) {
    InitialiseMachine(m_state);
    m_app.helpFile = FindHelpFile(programDir);

    // Every window once, in this order; the main window's creation shows the first splash,
    // fills memory and sets the start-up menu.
    Windows& w = m_app.windows;
    m_main = std::make_unique<TVPpal>(m_app);
    w.VPpal = m_main.get();
    QWidget* owner = m_main.get();
    w.AboutBox = new TAboutBox(m_app, owner);
    w.Reg = new TReg(m_app, owner);
    w.MEMORIA = new TMEMORIA(m_app, owner);
    w.Reg2 = new TReg2(m_app, owner);
    w.Traces = new TTraces(m_app, owner);
    w.parametros = new Tparametros(m_app, owner);
    w.Memo = new TMemo(m_app, owner);
    w.Fuente = new TFuente(m_app, owner);
    w.Optar = new TOptar(m_app, owner);
    w.grafo = new Tgrafo(m_app, owner);
    // The datapath's values follow the register window's base as soon as it is chosen.
    for (QAction* base : {w.Reg->decimal1, w.Reg->octal1})
        QObject::connect(base, &QAction::triggered, w.grafo, &Tgrafo::RegisterBaseChange);
    w.ppio = new Tppio(m_app, owner);
    w.OCTAL = new TOCTAL(m_app, owner);
    w.DECIMAL = new TDECIMAL(m_app, owner);
    w.PANTALLA = new TPANTALLA(m_app, owner);
    m_app.screen = w.PANTALLA;
    w.Console = new ConsoleWindow(m_app, owner);
    w.Console->takeKeysFrom(w.PANTALLA);
    w.Comprobar = new TComprobar(m_app, owner);
    // Every caption whole; each window where the user left it, else at its own place or below
    // the menu bar.
    for (QWidget* window : std::initializer_list<QWidget*>{
             w.AboutBox, w.Reg, w.MEMORIA, w.Reg2, w.Traces, w.parametros, w.Memo, w.Fuente,
             w.grafo, w.ppio, w.OCTAL, w.DECIMAL, w.PANTALLA, w.Console, w.Comprobar}) {
        FitCaption(window);
        // Zoomed before its remembered place, which holds the size it had at that zoom.
        if (window != w.AboutBox && window != w.parametros && window != w.ppio &&
            window != w.Console)
            m_app.zoom.follow(window);
        const bool placed = window == w.MEMORIA || window == w.Fuente || window == w.grafo;
        RememberPlace(window, window->objectName(), placed);
    }
    KeepOwnMenuKeys(owner);
    // The main window closing (its save question answered) is the program's quit: it ends
    // every run. A quit that the application closes the windows for stops them as well, since
    // it closes the console too.
    QObject::connect(w.VPpal, &TVPpal::closed, w.Console, &ConsoleWindow::requestQuit);
    w.primero = new Tprimero(owner);
    w.primero->show();
}

// The windows go with the main window, their owner.
Program::~Program() = default;

void Program::showMainWindow() {
    m_main->showMaximizedOnScreen();
}

void Program::openAfterSplash(const QStringList& files) {
    auto open = [this, files] {
        OfferRecoveredSources(m_app);
        OpenStartupFiles(m_app, files);
    };
    Tprimero* splash = m_app.windows.primero;
    if (!splash || !splash->Timer1()->isActive()) {
        QTimer::singleShot(0, m_main.get(), open);
        return;
    }
    // Queued: the splash closes on the same timeout first.
    QObject::connect(
        splash->Timer1(), &QTimer::timeout, m_main.get(), open,
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

} // namespace kv4
