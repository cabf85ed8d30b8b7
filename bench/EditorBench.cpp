// The source editor with a full-size source (about 32 000 bytes): opening it, colouring the
// whole text, and one keystroke, each with the colouring attached and, side by side, without it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <string>

#include "GuiBench.h"
#include "gui/app/Program.h"
#include "gui/kit/WindowFlags.h"
#include "gui/shared/SourceHighlighter.h"
#include "gui/windows/source/TFuente.h"

namespace kv4 {
namespace {

TFuente& editor() {
    return *program().windows().Fuente;
}

// A program of every kind of line, repeated up to the editor's size limit.
std::string FullSizeSource() {
    const std::string part = "; una vuelta del bucle: carga, resta, guarda y salta\r\n"
                             "DATO1   .DATA 4095;     dirección del registro de pantalla\r\n"
                             "UNO     .EQU 1;\r\n"
                             "OTRA:   LD A,/CIFRA;    lee la cifra\r\n"
                             "        ST A,(/PPANT);  escribe la cifra en la pantalla\r\n"
                             "        SUB A,#1;       el código de la cifra anterior\r\n"
                             "        ADD X,/12(.X);\r\n"
                             "        BZ /FIN;\r\n"
                             "        LD A,/70;       valor fuera de rango\r\n";
    std::string text = ".ORG 20;\r\n";
    while (text.size() + part.size() < 32000)
        text += part;
    return text + "FIN:    HALT;\r\n        .END;";
}

QSyntaxHighlighter* highlighter() {
    return editor().memo()->document()->findChild<QSyntaxHighlighter*>();
}

// Runs the benchmark with the colouring attached (arg 1) or detached (arg 0).
struct Colouring {
    explicit Colouring(bool on) {
        QSyntaxHighlighter* h = highlighter();
        h->setDocument(on ? editor().memo()->document() : nullptr);
    }
    ~Colouring() { highlighter()->setDocument(editor().memo()->document()); }
};

void BM_OpenFullSizeSource(benchmark::State& state) {
    const std::string text = FullSizeSource();
    ShowWindow(&editor());
    Colouring colouring(state.range(0) != 0);
    // Until the first picture; lines out of sight are coloured later, while the program idles
    // (BM_ColourWholeSource is all of that work at once).
    for (auto _ : state) {
        editor().setEditorText(text);
        // Drawn for certain: an offscreen window that is not exposed skips a repaint().
        benchmark::DoNotOptimize(editor().memo()->viewport()->grab());
        state.PauseTiming();
        while (static_cast<SourceHighlighter*>(highlighter())->colouringPending())
            QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetLabel(state.range(0) ? "coloured" : "plain");
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_OpenFullSizeSource)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ColourWholeSource(benchmark::State& state) {
    editor().setEditorText(FullSizeSource());
    QCoreApplication::processEvents();
    for (auto _ : state)
        highlighter()->rehighlight();
}
BENCHMARK(BM_ColourWholeSource)->Unit(benchmark::kMillisecond);

void sendKey(QWidget* w, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// A character typed in the middle of the text and taken back, painting included.
void BM_Keystroke(benchmark::State& state) {
    editor().setEditorText(FullSizeSource());
    ShowWindow(&editor());
    Colouring colouring(state.range(0) != 0);
    QPlainTextEdit* memo = editor().memo();
    QTextCursor c(memo->document()->findBlockByNumber(memo->document()->blockCount() / 2));
    c.movePosition(QTextCursor::EndOfBlock);
    memo->setTextCursor(c);
    while (static_cast<SourceHighlighter*>(highlighter())->colouringPending())
        QCoreApplication::processEvents();
    bool typed = false;
    for (auto _ : state) {
        if (typed)
            sendKey(memo, Qt::Key_Backspace, {});
        else
            sendKey(memo, Qt::Key_X, QStringLiteral("x"));
        typed = !typed;
        QCoreApplication::processEvents();
    }
    state.SetLabel(state.range(0) ? "coloured" : "plain");
}
BENCHMARK(BM_Keystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kv4
