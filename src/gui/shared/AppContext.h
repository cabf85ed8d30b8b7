#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "gui/kit/DebugEvents.h"
#include "gui/kit/Zoom.h"
#include "session/Session.h"

namespace kv4 {

class Dialogs;
class ScreenListener;

class TVPpal;
class Tprimero;
class TAboutBox;
class TComprobar;
class TReg;
class TMEMORIA;
class TReg2;
class TTraces;
class Tparametros;
class TMemo;
class TFuente;
class TOptar;
class Tgrafo;
class Tppio;
class TOCTAL;
class TDECIMAL;
class TPANTALLA;
class ConsoleWindow;

// The windows, each created once at start-up and kept until the program ends. Qt owns them
// (they are children of the main window); these are plain references for the other windows.
struct Windows {
    TVPpal* VPpal = nullptr;
    TAboutBox* AboutBox = nullptr;
    TComprobar* Comprobar = nullptr;
    TReg* Reg = nullptr;
    TMEMORIA* MEMORIA = nullptr;
    TReg2* Reg2 = nullptr;
    TTraces* Traces = nullptr;
    Tparametros* parametros = nullptr;
    TMemo* Memo = nullptr;
    TFuente* Fuente = nullptr;
    TOptar* Optar = nullptr;
    Tgrafo* grafo = nullptr;
    Tppio* ppio = nullptr;
    TOCTAL* OCTAL = nullptr;
    TDECIMAL* DECIMAL = nullptr;
    TPANTALLA* PANTALLA = nullptr;
    ConsoleWindow* Console = nullptr;
    // The splash created last at start-up; the main window holds the other one.
    QPointer<Tprimero> primero;
};

// What every window works on: the session (the program's one machine, the memory editor's
// text grid, the debugger, the last assembly), and what only the windows have: the dialogs,
// the other windows, the zoom, and the desktop's file names.
struct AppContext : Session {
    AppContext(TMachineState& s, MemoryGrid& g, Dialogs& d) : Session(s, g), dialogs(d) {}

    Dialogs& dialogs;
    Windows windows;

    // The classroom zoom that the windows showing text follow.
    Zoom zoom;

    // Told about every store to address 4095 (the screen window).
    ScreenListener* screen = nullptr;

    // Told when breakpoints change or the register window shows a new instruction.
    DebugEvents debugEvents;

    // The most recently created listing window (whether it is open is the session's).
    QPointer<QWidget> latestListing;

    // The object file last chosen for opening or saving; nothing clears it.
    QString ObjectFileName;

    // The help manual found at start-up; empty when there is none.
    QString helpFile;

    // The current source document's full path; empty while it is untitled.
    QString SourceFileName;

    // The program in memory is the object image of ObjectFileName (Yes to its question), not
    // the last assembly of the editor's source.
    bool programFromObject = false;
};

} // namespace kv4
