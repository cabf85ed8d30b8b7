// kv4-snapshots OUTDIR: draws every window of the program on the offscreen platform in a
// typical state and writes one PNG per window, named after the window, for review.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextStream>
#include <functional>
#include <vector>

#include "core/Screen.h"
#include "exec/Trace.h"
#include "gui/app/Program.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/QtDialogs.h"
#include "gui/kit/WindowFlags.h"
#include "gui/windows/datapath/Tgrafo.h"
#include "gui/windows/help/HelpWindow.h"
#include "gui/windows/listing/TListado.h"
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
#include "gui/windows/source/TFuente.h"
#include "gui/windows/source/TOptar.h"
#include "gui/windows/trace/TTraces.h"
#include "gui/windows/trace/Tparametros.h"

namespace {

using kv4::Program;

// Renders the program's windows to image files from a table of named shots. One Program serves the
// whole table: main walks it in order, calls each entry's function to bring a window into its
// state, then shows, grabs and saves what it returns. Machine memory, editor text and window
// settings therefore carry over from one shot to the next, so an entry has to set whatever it
// depends on, and moving one can change later pictures. The returned pointer is borrowed, and null
// means there is nothing to draw.
struct Shot {
    const char* name;
    // Brings the window into the state to show and returns it.
    std::function<QWidget*(Program&)> prepare;
};

// Sends the text through the machine's own output path, one character at a time: each code goes
// into PANT and ScreenOutput takes it from there. The window is refreshed once, after the last
// character. The text ends at its first zero byte, so code 0 cannot be sent.
void typeOnScreen(Program& p, const char* text) {
    for (const char* c = text; *c; ++c) {
        // The cast keeps bytes above 127 positive where char is signed.
        p.state().PANT = static_cast<unsigned char>(*c);
        kv4::ScreenOutput(p.state());
    }
    p.windows().PANTALLA->refresh();
}

// The datapath window after `clicks` cycles of `word` at address 20, "Teclado" pressed before
// click `requestBefore` (counting from 1; 0 for none).
QWidget* datapathCycle(Program& p, std::uint16_t word, int clicks, int requestBefore = 0) {
    kv4::Tgrafo* g = p.windows().grafo;
    kv4::ShowWindow(g);
    // Lets the events of showing the window run before the machine is set up and the form's
    // handlers are called by hand.
    QApplication::processEvents();
    // Only the machine's word is written here; the memory grid keeps its old texts for address 20.
    p.state().MP[20] = word;
    p.state().CP = 20;
    p.state().EI = 1;
    g->FormActivate();
    g->FormPaint();
    // With 9 clicks and a request before click 4, this makes three clicks, presses the other
    // button, then makes six more. A request of 0 never matches because i starts at 1, and 0
    // clicks leaves the window as first painted.
    for (int i = 1; i <= clicks; ++i) {
        if (i == requestBefore)
            g->Button2Click();
        g->Button1Click();
    }
    return g;
}

// A few words at the start of memory, written as the memory entry windows write them.
void loadSample(Program& p) {
    // The leading zeros make these octal, but 63 is decimal: 03000 + 63 is 03077, or 1599.
    const std::uint16_t words[] = {05005, 02012, 00013, 01312, 03000 + 63, kv4::kHaltWord, 0xFFFF};
    for (int a = 0; a < static_cast<int>(std::size(words)); ++a) {
        // The grid holds its own texts for each word, so both copies are written; with only MP
        // set, the grid would go on giving the old contents.
        p.state().MP[static_cast<std::size_t>(a)] = words[a];
        p.grid().setWordTexts(a, words[a]);
    }
}

// The register window after four clicks through LD A,#9 / LD X,#3 / ADD A,/20 / ST A,/21
// at 5, in decimal or in octal.
QWidget* stepThrough(Program& p, bool decimal) {
    // Both register shots run this in full, each writing the program and the start address again,
    // so neither depends on how far the other one stepped.
    kv4::TMachineState& s = p.state();
    const std::uint16_t program[] = {05011, 05403, 02024, 00025, kv4::kHaltWord};
    // The bound is the length of the program array and has to change with it; the words land at
    // addresses 5 to 9.
    for (std::uint16_t i = 0; i < 5; ++i)
        s.MP[5 + i] = program[i];
    // The operand is decimal: 9 + 4000 leaves 4009 in A, which is 07651 in octal, so the two shots
    // show clearly different digits.
    s.MP[20] = 4000;
    s.StartAddress = 5;
    kv4::TReg* reg = p.windows().Reg;
    reg->Pasoapaso1Click();
    for (int i = 0; i < 4; ++i)
        reg->Button1Click();
    // The base is chosen in both cases because the two shots share one window, which could
    // otherwise keep the base of the earlier shot.
    if (decimal)
        reg->decimal1Click();
    else
        reg->octal1Click();
    return reg;
}

// The counting example, with an accented comment and a tab.
const char* const kSampleProgram = "; cuenta atr\xC3\xA1s desde 5\r\n"
                                   ".ORG 10;\r\n"
                                   "N .DATA 5;\r\n"
                                   "UNO .EQU 1;\r\n"
                                   "INICIO: LD A,/N;\t; el contador\r\n"
                                   "SUB A,#1;\r\n"
                                   "ST A,/N;\r\n"
                                   "BZ /FIN;\r\n"
                                   "BR /INICIO;\r\n"
                                   "FIN: HALT;\r\n"
                                   ".END;\r\n";

// Gives null when the menu bar has no menu of that name; main then counts the shot as failed
// instead of stopping.
QMenu* menuNamed(Program& p, const char* name) {
    return p.mainWindow().menuBar()->findChild<QMenu*>(QString::fromLatin1(name));
}

// One line per window.
const std::vector<Shot>& shots() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The functions capture nothing and reach the windows only through their Program
    // argument.
    static const std::vector<Shot> list = {
        {"VPpal", [](Program& p) -> QWidget* { return &p.mainWindow(); }},
        {"VPpal-Archivo1", [](Program& p) -> QWidget* { return menuNamed(p, "Archivo1"); }},
        {"VPpal-Ayuda2", [](Program& p) -> QWidget* { return menuNamed(p, "Ayuda2"); }},
        {"primero", [](Program& p) -> QWidget* { return p.mainWindow().splash(); }},
        {"AboutBox", [](Program& p) -> QWidget* { return p.windows().AboutBox; }},
        {"Comprobar",
         [](Program& p) -> QWidget* {
             // The table of a program that fails one test of two, as the check shows it.
             kv4::TComprobar* check = p.windows().Comprobar;
             check->fileLabel()->setText(QStringLiteral("Pruebas: eco.toml"));
             // The table is fixed text, not the result of a check, so its figures must be kept
             // consistent by hand: one test passed of two gives 1/2 and a mean of 1,00.
             check->table()->setPlainText(
                 QString::fromUtf8("entrega  hola  intro  puntos\n"
                                   "eco      \u2717     \u2713      1/2\n"
                                   "media de la clase: 1,00 de 2\n\n"
                                   "prueba  superada por\n"
                                   "hola    0 de 1 (0 %)\n"
                                   "intro   1 de 1 (100 %)\n\n"
                                   "eco, hola: PANT: se esperaba 13, se obtuvo 0\n"));
             return check;
         }},
        {"Help",
         [](Program& p) -> QWidget* {
             p.mainWindow().Contenido1Click();
             return p.mainWindow().helpWindow();
         }},
        {"Fuente",
         [](Program& p) -> QWidget* {
             p.windows().Fuente->setEditorText(kSampleProgram);
             return p.windows().Fuente;
         }},
        {"Listado",
         [](Program& p) -> QWidget* {
             kv4::TFuente* editor = p.windows().Fuente;
             editor->setEditorText(kSampleProgram);
             // Assembles the lines just put in the editor, before the listing is asked for. This
             // also writes to the shared machine and grid, which later shots start from.
             p.context().assembler.AssembleSource(p.state(), p.grid(), editor->modelLines(), "");
             return kv4::TListado::Listado1Click(p.context());
         }},
        {"Fuente-error",
         [](Program& p) -> QWidget* {
             // A wrong register on line 7, marked as "&Ensamblar" marks it.
             kv4::TFuente* editor = p.windows().Fuente;
             std::string text = kSampleProgram;
             // The 8 is the length of the text replaced. That text must stay in the sample, since
             // replace throws when find comes back with no position.
             text.replace(text.find("ST A,/N;"), 8, "ST B,/N;");
             editor->setEditorText(text);
             // Lines count from 0 here, so 6 is the seventh line, the one holding ST. The cast is
             // unchecked and relies on memo() being a NumberedTextEdit.
             static_cast<kv4::NumberedTextEdit*>(editor->memo())->markLine(6);
             return editor;
         }},
        {"Fuente-buscar",
         [](Program& p) -> QWidget* {
             kv4::TFuente* editor = p.windows().Fuente;
             // Puts the correct program back, as the previous shot left "ST B" in this same
             // editor.
             editor->setEditorText(kSampleProgram);
             editor->Reemplazar1Click();
             return editor;
         }},
        {"Fuente-Editar1",
         [](Program& p) -> QWidget* {
             kv4::TFuente* editor = p.windows().Fuente;
             // Sets no text of its own: the selection covers what the earlier editor shots left.
             editor->memo()->selectAll();
             editor->fuentemnu_Editar1Click();
             return editor->findChild<QMenu*>(QStringLiteral("fuentemnu_Editar1"));
         }},
        {"TPANTALLA",
         [](Program& p) -> QWidget* {
             // There are 51 characters before the carriage return, more than the 40 columns the
             // text names, so it does not fit on one row.
             typeOnScreen(p, "HOLA KORVALE+i4, ESTA ES LA PANTALLA DE 40 COLUMNAS\r");
             return p.windows().PANTALLA;
         }},
        {"grafo", [](Program& p) { return datapathCycle(p, 01012, 0); }},
        {"grafo-busqueda", [](Program& p) { return datapathCycle(p, 01012, 2); }},
        {"grafo-direccion", [](Program& p) { return datapathCycle(p, 01312, 9); }},
        {"grafo-operando", [](Program& p) { return datapathCycle(p, 02012, 8); }},
        {"grafo-escritura", [](Program& p) { return datapathCycle(p, 00012, 9); }},
        {"grafo-siguiente", [](Program& p) { return datapathCycle(p, 05005, 7); }},
        {"grafo-atencion", [](Program& p) { return datapathCycle(p, 05005, 9, 4); }},
        {"grafo-inhibido", [](Program& p) { return datapathCycle(p, kv4::kHaltWord, 7); }},
        {"Tppio",
         [](Program& p) -> QWidget* {
             p.state().StartAddress = 10;
             p.windows().ppio->Pppioafin1Click();
             return p.windows().ppio;
         }},
        {"TReg", [](Program& p) { return stepThrough(p, true); }},
        {"TReg-octal", [](Program& p) { return stepThrough(p, false); }},
        {"TReg2",
         [](Program& p) -> QWidget* {
             // Filled in by hand, without a run. The codes 97 and 65 are the characters "a" and
             // "A".
             kv4::RunResult r;
             r.X = 3;
             r.CP = 15;
             r.Z = 1;
             r.TECL = 97;
             r.PANT = 65;
             p.windows().Reg2->showResult(r);
             return p.windows().Reg2;
         }},
        {"Console",
         [](Program& p) -> QWidget* {
             p.windows().Console->open(kv4::kConsoleTitle);
             return p.windows().Console;
         }},
        {"Tparametros",
         [](Program& p) -> QWidget* {
             p.windows().parametros->Trace1Click();
             // Written after the click, so these values replace anything the click itself puts in
             // the boxes.
             p.windows().parametros->Edit1->setText("0");
             p.windows().parametros->Edit2->setText("4");
             return p.windows().parametros;
         }},
        {"TTraces",
         [](Program& p) -> QWidget* {
             // LD A,#5 / ADD A,/10 / HALT with 2 at 10, four steps.
             kv4::TMachineState s;
             // A separate machine, so the trace leaves the program's own memory alone. It is
             // initialised before the words go in; the run loads 5 and adds the 2 at address 10,
             // giving 7.
             kv4::InitialiseMachine(s);
             s.MP[0] = 05005;
             s.MP[1] = 02012;
             s.MP[2] = kv4::kHaltWord;
             s.MP[10] = 2;
             p.windows().Traces->writeLines(kv4::TraceRun(s, {0, 4}).lines);
             return p.windows().Traces;
         }},
        {"TMemo",
         [](Program& p) -> QWidget* {
             loadSample(p);
             p.windows().Memo->VerClick();
             return p.windows().Memo;
         }},
        {"TMEMORIA",
         [](Program& p) -> QWidget* {
             // Loaded again so that this shot does not rely on the previous one; writing the same
             // words twice changes nothing.
             loadSample(p);
             p.windows().MEMORIA->Modificar1Click();
             return p.windows().MEMORIA;
         }},
        {"TDECIMAL",
         [](Program& p) -> QWidget* {
             p.windows().MEMORIA->decimal1Click();
             p.windows().DECIMAL->Edit1->setText("100");
             p.windows().DECIMAL->Edit2->setText("4095");
             return p.windows().DECIMAL;
         }},
        {"TOCTAL",
         [](Program& p) -> QWidget* {
             p.windows().MEMORIA->octal1Click();
             p.windows().OCTAL->Edit1->setText("100");
             // Octal digits: 100 is 64 and 7164 is 3700 in decimal.
             p.windows().OCTAL->Edit2->setText("7164");
             return p.windows().OCTAL;
         }},
        {"Optar",
         [](Program& p) -> QWidget* {
             kv4::TOptar* optar = p.windows().Optar;
             optar->setWindowTitle("ABRIR");
             optar->findChild<QRadioButton*>("RadioButtonObj")->setChecked(true);
             return optar;
         }},
    };
    return list;
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication, which picks its platform when constructed. A value already
    // set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream err(stderr);
    // Counted after QApplication has taken out the options it recognises, so 2 means the program
    // name and the folder.
    if (argc != 2) {
        err << "usage: kv4-snapshots OUTDIR\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Creates missing parent folders too, and succeeds when the folder already exists.
    if (!QDir().mkpath(out.path())) {
        err << "Cannot create folder " << out.path() << "\n";
        return 2;
    }
    // Must precede the first window: one that measures a font earlier keeps the wrong one.
    kv4::InstallFontSubstitutions();
    // Declared before the program that uses it, so it is destroyed after it.
    kv4::QtDialogs dialogs;
    Program program(dialogs, QApplication::applicationDirPath());
    program.showMainWindow();

    int failures = 0;
    for (const Shot& shot : shots()) {
        QWidget* w = shot.prepare(program);
        if (!w) {
            err << shot.name << ": no window\n";
            ++failures;
            continue;
        }
        // A menu is drawn without being popped up, so it is given the size of its contents here;
        // other windows are shown.
        if (auto* menu = qobject_cast<QMenu*>(w))
            menu->adjustSize();
        else
            w->show();
        // Delivers pending show and layout events, so the grab sees the window in its final
        // arrangement.
        QApplication::processEvents();
        // The suffix makes save choose PNG. Shot names must be unique, or a later picture
        // overwrites an earlier one.
        const QString file = out.filePath(QString::fromLatin1(shot.name) + ".png");
        if (!w->grab().save(file)) {
            err << "Cannot create file " << file << "\n";
            ++failures;
        }
    }
    // One failed shot does not stop the rest, but it makes the exit code 1; code 2 is kept for a
    // wrong call or an output folder that cannot be created.
    return failures == 0 ? 0 : 1;
}
