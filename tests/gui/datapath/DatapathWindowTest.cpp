#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "gui/kit/WindowFlags.h"
#include "gui/windows/datapath/Tgrafo.h"
#include "gui/windows/main/TAboutBox.h"
#include "support/TestProgram.h"

using namespace kv4;

namespace {

const QColor kBusBlue(0, 0, 255);
const QColor kLineWhite(255, 255, 255);
const QColor kFillAqua(0, 255, 255);
const QColor kActiveRed(255, 0, 0);
const QColor kHaltSilver(192, 192, 192);

// Points on the diagram, each on one element only.
const QPoint kInternalBus(340, 22);
const QPoint kAddressBus(576, 100);
const QPoint kDataBus(200, 390);
const QPoint kRiBar(240, 291);
const QPoint kIcpLine(360, 179);
const QPoint kReadLine(400, 210);
const QPoint kTrafe2Line(240, 120);
const QPoint kMpInside(510, 120);
const QPoint kScreenArrow(620, 305);
const QPoint kKeyboardArrow(590, 345);
const QPoint kSequencerInside(260, 195);

} // namespace

class DatapathWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { t.reset(); }

    void windowAndControls();
    void paintsTheIdleDiagram();
    void aCycleLightsItsLinesAndPathsInRed();
    void requestButtonsFillTheirArrowAndSayWhoAsks();
    void activationRestartsTheInstruction();
    void requestArrowIsOutlinedInTheLastPenColour();
    void haltSilversTheBlockUntilTheNextPaint();
    void interruptCaptionTurnsGreenAtTheEnableCycle();
    void pastMainMemoryTheStatusSaysSo();

private:
    Tgrafo* grafo() { return t->program.windows().grafo; }
    QColor pixel(QPoint at) { return grafo()->grab().toImage().pixelColor(at); }
    // The window's picture has each point in its colour.
    struct PointColour {
        QPoint at;
        QColor colour;
    };
    void expectColours(std::initializer_list<PointColour> points) {
        const QImage img = grafo()->grab().toImage();
        for (const PointColour& p : points)
            QVERIFY2(img.pixelColor(p.at) == p.colour,
                     qPrintable(QStringLiteral("(%1, %2) is %3, not %4")
                                    .arg(p.at.x())
                                    .arg(p.at.y())
                                    .arg(img.pixelColor(p.at).name(), p.colour.name())));
    }
    QLabel* label(const char* name) {
        return grafo()->findChild<QLabel*>(QString::fromLatin1(name));
    }
    void press(const char* button) {
        auto* b = grafo()->findChild<QPushButton*>(QString::fromLatin1(button));
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Makes `w` the window that has the focus, as the user's click on it does.
    void switchTo(QWidget* w) {
        ShowWindow(w);
        QVERIFY(
            QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == w->windowHandle(); }));
    }
    void cycles(int n) {
        for (int i = 0; i < n; ++i)
            press("Button1");
    }
    std::unique_ptr<TestProgram> t;
};

void DatapathWindowTest::init() {
    t = std::make_unique<TestProgram>();
    TMachineState& s = t->program.state();
    s.MP[20] = 01012; // LD A,/10
    s.CP = 20;
    ShowWindow(grafo());
    QVERIFY(QTest::qWaitForWindowActive(grafo()));
}

void DatapathWindowTest::windowAndControls() {
    QCOMPARE(grafo()->windowTitle(), QStringLiteral("RUTA DE DATOS"));
    // the diagram keeps its 644 x 441 at the left; the window grows to the right by the column
    // of the values and the automatic mode
    auto* side = grafo()->findChild<QWidget*>(QStringLiteral("DatapathSide"));
    QVERIFY(side);
    QCOMPARE(side->geometry().topLeft(), QPoint(644, 0));
    QCOMPARE(grafo()->size(), QSize(644 + side->width(), 441));
    QCOMPARE(grafo()->minimumSize(), grafo()->maximumSize());
    QCOMPARE(grafo()->pos(), QPoint(-6, 0));
    QVERIFY(grafo()->windowFlags() & Qt::WindowStaysOnTopHint);

    struct {
        const char* name;
        const char* text;
        QRect geometry;
    } buttons[] = {{"Button1", "ciclo siguiente", {456, 408, 89, 25}},
                   {"Button2", "Teclado", {576, 368, 57, 17}},
                   {"Button3", "Pantalla", {576, 280, 57, 17}}};
    for (const auto& b : buttons) {
        auto* w = grafo()->findChild<QPushButton*>(QString::fromLatin1(b.name));
        QVERIFY2(w, b.name);
        QCOMPARE(w->text(), QString::fromLatin1(b.text));
        QCOMPARE(w->geometry(), b.geometry);
    }
    QCOMPARE(label("Label6")->text(), QStringLiteral("U E\\S"));
    QCOMPARE(label("Label27")->text(), QStringLiteral(" SUM."));
    QCOMPARE(label("Label36")->pos(), QPoint(128, 416));
    QVERIFY(label("Label36")->autoFillBackground());
    QVERIFY(!label("Label5")->autoFillBackground());
    QCOMPARE(label("Label18")->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    QVERIFY(label("Label37")->text().isEmpty());
    QVERIFY(label("Label60")->text().isEmpty());
}

void DatapathWindowTest::paintsTheIdleDiagram() {
    expectColours({{kInternalBus, kBusBlue},
                   {kDataBus, kBusBlue},
                   {kRiBar, kBusBlue},
                   {kTrafe2Line, kLineWhite},
                   {kReadLine, kLineWhite},
                   {kMpInside, kFillAqua},
                   {QPoint(502, 150), kBusBlue}, // MP outline
                   // the right edge lies outside the rectangle
                   {QPoint(566, 150), grafo()->palette().color(QPalette::Window)},
                   {kScreenArrow, kFillAqua},
                   {kKeyboardArrow, kFillAqua}});
}

void DatapathWindowTest::aCycleLightsItsLinesAndPathsInRed() {
    press("Button1"); // FetchIncrement
    QCOMPARE(pixel(kIcpLine), kActiveRed);
    // the idle repaint fills the arrows blue
    QCOMPARE(pixel(kScreenArrow), kBusBlue);
    QCOMPARE(label("Label37")->text(), QStringLiteral("LD A,/10"));
    QCOMPARE(label("Label60")->text(), QStringLiteral("busqueda"));

    press("Button1"); // FetchRead: the whole data bus
    expectColours({{kIcpLine, kLineWhite},
                   {kReadLine, kActiveRed},
                   {kDataBus, kActiveRed},
                   {kRiBar, kActiveRed},
                   {kAddressBus, kActiveRed},
                   {kInternalBus, kBusBlue}});

    cycles(4); // 2, 3, 4, 5 -> MemoryRead at 11: the data bus without the RI bar
    press("Button1");
    expectColours({{kDataBus, kActiveRed}, {kRiBar, kBusBlue}});
    QCOMPARE(label("Label60")->text(), QStringLiteral("ejecuci\u00F3n"));
    // the animation executes nothing
    QCOMPARE(t->program.state().A, 0);
}

void DatapathWindowTest::requestButtonsFillTheirArrowAndSayWhoAsks() {
    press("Button2");
    QCOMPARE(pixel(kKeyboardArrow), kActiveRed);
    QCOMPARE(pixel(kScreenArrow), kFillAqua);
    QCOMPARE(label("Label60")->text(), QStringLiteral("solicita atenci\u00F3n de teclado"));
    QVERIFY(grafo()->sequencer().PeripheralRequest);

    press("Button3");
    QCOMPARE(pixel(kScreenArrow), kActiveRed);
    // both arrows can be red at once
    QCOMPARE(pixel(kKeyboardArrow), kActiveRed);
    QCOMPARE(label("Label60")->text(), QStringLiteral("solicita atenci\u00F3n de pantalla"));

    press("Button1");
    QCOMPARE(pixel(kScreenArrow), kBusBlue);
    QCOMPARE(pixel(kKeyboardArrow), kBusBlue);
    // still pending until the fetch reads
    QVERIFY(grafo()->sequencer().PeripheralRequest);
    QCOMPARE(label("Label60")->text(), QStringLiteral("busqueda"));
}

// Halfway through LD A,/10 and at its end, a visit to another window restarts its fetch.
void DatapathWindowTest::activationRestartsTheInstruction() {
    for (int done : {5, 11}) {
        init();
        cycles(done);
        QCOMPARE(int{grafo()->sequencer().CycleCounter}, done == 5 ? 5 : 18);
        switchTo(&t->program.mainWindow());
        QCOMPARE(int{grafo()->sequencer().CycleCounter}, done == 5 ? 5 : 18);
        switchTo(grafo());
        QCOMPARE(int{grafo()->sequencer().CycleCounter}, 0);
        press("Button1");
        QCOMPARE(pixel(kIcpLine), kActiveRed);
        QCOMPARE(t->program.state().CP, 20);
        QCOMPARE(label("Label60")->text(), QStringLiteral("busqueda"));
    }
}

void DatapathWindowTest::requestArrowIsOutlinedInTheLastPenColour() {
    const QPoint keyboardArrowTop(600, 338);
    press("Button2"); // after the paint: white
    QCOMPARE(pixel(keyboardArrowTop), kLineWhite);
    press("Button1");
    press("Button2"); // after a cycle: red
    QCOMPARE(pixel(keyboardArrowTop), kActiveRed);
}

void DatapathWindowTest::haltSilversTheBlockUntilTheNextPaint() {
    t->program.state().MP[20] = kHaltWord;
    cycles(7); // 0, 1, 2, 3, 16, 17 -> 30 Inhibited
    QCOMPARE(pixel(kSequencerInside), kHaltSilver);
    QCOMPARE(label("Label5")->palette().color(QPalette::WindowText), kActiveRed);
    QCOMPARE(label("Label60")->text(), QStringLiteral("secuenciador inivido"));

    grafo()->hide();
    ShowWindow(grafo());
    QVERIFY(QTest::qWaitForWindowExposed(grafo()));
    QCOMPARE(pixel(kSequencerInside), kFillAqua);
    QCOMPARE(pixel(kInternalBus), kBusBlue);
    // a paint leaves the caption colours alone
    QCOMPARE(label("Label5")->palette().color(QPalette::WindowText), kActiveRed);
}

void DatapathWindowTest::interruptCaptionTurnsGreenAtTheEnableCycle() {
    t->program.state().MP[20] = 07200; // EI
    press("Button1");
    QCOMPARE(t->program.state().EI, 1);
    QCOMPARE(label("Label6")->palette().color(QPalette::WindowText), QColor(Qt::black));
    cycles(3);
    QCOMPARE(label("Label6")->palette().color(QPalette::WindowText), QColor(0, 128, 0));
}

// With CP past main memory the fetch finds no word: from the decode on, the status says so
// rather than "busqueda" until the next fetch.
void DatapathWindowTest::pastMainMemoryTheStatusSaysSo() {
    const QString outside = QStringLiteral("direcci\u00F3n fuera de memoria");
    grafo()->hide();
    t->program.state().CP = 4092;
    ShowWindow(grafo());
    QVERIFY(QTest::qWaitForWindowActive(grafo()));
    cycles(2); // FetchIncrement, FetchRead
    QCOMPARE(label("Label60")->text(), QStringLiteral("busqueda"));
    // FetchDecode, the cycles without a picture, NextAddress and LoadRA
    for (int counter = 2; counter < 18; ++counter) {
        press("Button1");
        QCOMPARE(label("Label60")->text(), outside);
    }
    QCOMPARE(int{grafo()->sequencer().CycleCounter}, 18);
    // The next fetch, at 4093, starts as every fetch does.
    press("Button1");
    QCOMPARE(t->program.state().CP, 4093);
    QCOMPARE(label("Label60")->text(), QStringLiteral("busqueda"));

    // Inside main memory nothing changes: LD A,/10 at 4091 shows its execution.
    grafo()->hide();
    t->program.state().MP[4091] = 01012;
    t->program.state().CP = 4091;
    ShowWindow(grafo());
    QVERIFY(QTest::qWaitForWindowActive(grafo()));
    cycles(4);
    QCOMPARE(label("Label60")->text(), QStringLiteral("ejecuci\u00F3n"));
}

QTEST_MAIN(DatapathWindowTest)
#include "DatapathWindowTest.moc"
