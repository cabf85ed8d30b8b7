#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "asm/Assembler.h"
#include "core/MachineState.h"
#include "core/MemoryGrid.h"
#include "exec/Debugger.h"
#include "ui/DebugEvents.h"
#include "ui/Zoom.h"

namespace kv4 {

class Dialogs;
class ScreenListener;

class TVPpal;
class Tprimero;
class TAboutBox;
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

// What every window works on: the program's one machine, the memory editor's text grid, the
// dialogs and the other windows.
struct AppContext {
    AppContext(TMachineState& s, MemoryGrid& g, Dialogs& d) : state(s), grid(g), dialogs(d) {}

    TMachineState& state;
    MemoryGrid& grid;
    Dialogs& dialogs;
    Windows windows;

    // The classroom zoom that the windows showing text follow.
    Zoom zoom;

    // Told about every store to address 4095 (the screen window).
    ScreenListener* screen = nullptr;

    // Breakpoints, watches and the history of "paso atrás", kept with the machine.
    Debugger debugger;
    DebugEvents debugEvents;

    // The symbols and records of the last assembly, which the listing reads.
    Assembler assembler;

    // Whether the most recently created listing window is open, and that window.
    bool ListingOpen = false;
    QPointer<QWidget> latestListing;

    // The object file last chosen for opening or saving; nothing clears it.
    QString ObjectFileName;

    // The help manual found at start-up; empty when there is none.
    QString helpFile;

    // The current source document's full path; empty while it is untitled.
    QString SourceFileName;

    // The register window's choice of decimal or octal, which the datapath's values follow.
    bool DecimalMode = true;
};

} // namespace kv4
