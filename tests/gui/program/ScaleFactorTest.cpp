// Under QT_SCALE_FACTOR=2 (set for this test) every window of the program is still whole: no
// text cut at a side or at the bottom, at the normal zoom and at the largest one.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "EditorFixture.h"
#include "gui/kit/Zoom.h"
#include "gui/windows/datapath/Tgrafo.h"
#include "gui/windows/listing/TListado.h"
#include "gui/windows/main/TAboutBox.h"
#include "gui/windows/memory/TDECIMAL.h"
#include "gui/windows/memory/TMEMORIA.h"
#include "gui/windows/memory/TMemo.h"
#include "gui/windows/memory/TOCTAL.h"
#include "gui/windows/registers/TReg.h"
#include "gui/windows/run/ConsoleWindow.h"
#include "gui/windows/run/TReg2.h"
#include "gui/windows/run/Tppio.h"
#include "gui/windows/screen/TPANTALLA.h"
#include "gui/windows/trace/TTraces.h"
#include "gui/windows/trace/Tparametros.h"
#include "support/ClippedTexts.h"

using namespace kv4;

class ScaleFactorTest : public QObject {
    Q_OBJECT
private slots:
    void everyWindowIsWhole_data();
    void everyWindowIsWhole();
};

void ScaleFactorTest::everyWindowIsWhole_data() {
    // Each row is a zoom percentage, and the test function runs once per row with a fixture of its
    // own.
    QTest::addColumn<int>("percent");
    QTest::newRow("100 %") << 100;
    QTest::newRow("200 %") << 200;
    QTest::newRow("300 %") << 300;
}

void ScaleFactorTest::everyWindowIsWhole() {
    QFETCH(int, percent);
    // Stops at once when the scale factor did not reach the screen, since at ratio 1 the rest
    // could pass without testing a scaled display.
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
    EditorFixture f;
    // The zoom is set before the source is loaded and the windows are shown, so that what is
    // measured is laid out at the row's percentage.
    f.t.program.context().zoom.setPercent(percent);
    // A source assembled, with its listing, so that the windows show their texts.
    f.t.click("Nuevo1");
    f.editor().setEditorText("        .ORG 10\r\nINICIO: LD A,#5\r\n        ST A,/4095\r\n"
                             "        HALT\r\n        .END");
    // Assembling and opening the listing come before the list below, which reads latestListing
    // once and keeps that pointer.
    trigger(&f.editor(), "Ensamblar1");
    f.t.click("Listado1");

    const Windows& w = f.t.program.windows();
    // The labels only name a window in the failure message. A new window is measured only if it
    // gets an entry here.
    const std::vector<std::pair<const char*, QWidget*>> windows = {
        {"VPpal", &f.main()},
        {"Fuente", w.Fuente},
        {"Listado", f.t.program.context().latestListing},
        {"AboutBox", w.AboutBox},
        {"Reg", w.Reg},
        {"Reg2", w.Reg2},
        {"MEMORIA", w.MEMORIA},
        {"Memo", w.Memo},
        {"Traces", w.Traces},
        {"parametros", w.parametros},
        {"Optar", w.Optar},
        {"grafo", w.grafo},
        {"ppio", w.ppio},
        {"OCTAL", w.OCTAL},
        {"DECIMAL", w.DECIMAL},
        {"PANTALLA", w.PANTALLA},
        {"Console", w.Console},
    };
    for (auto [name, window] : windows) {
        // A window that was not created fails here under its label instead of crashing at show().
        QVERIFY2(window, name);
        window->show();
        // Handles the events that show() leaves pending, so that the layout has settled before the
        // texts are measured.
        QCoreApplication::processEvents();
        const QStringList clipped = ClippedTexts(window);
        QVERIFY2(clipped.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(
                                        name, clipped.join(QStringLiteral(" | ")))));
        if (window != &f.main())
            window->hide();
    }
    f.t.program.context().zoom.reset();
}

QTEST_MAIN(ScaleFactorTest)
#include "ScaleFactorTest.moc"
