#include <QCheckBox>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include "gui/kit/Settings.h"
#include "gui/kit/WindowFlags.h"
#include "gui/windows/datapath/Tgrafo.h"
#include "gui/windows/datapath/ValuesPanel.h"
#include "gui/windows/registers/TReg.h"
#include "gui/windows/run/Tppio.h"
#include "support/TestProgram.h"

using namespace kv4;

// The values beside the diagram, the tooltips of its elements and the automatic mode, driven
// through the window's own controls.
class ValuesPanelTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { t.reset(); }

    void panelShowsTheValuesOfEachClick();
    void panelFollowsTheRegisterWindowsBase();
    void panelFollowsTheMachineAfterARunAndAStep();
    void wordRowIsNamedAfterTheIoRegisterRANames();
    void valuesSwitchGrowsTheWindowAndIsRemembered();
    void tooltipsNameTheElementsAndTheirValues();
    void automaticAdvancesAndStopsAtTheFetchAfterHalt();
    void automaticStopsWhenHiddenOrPausedAndLeavesRequestsAndFocusAlone();
    void automaticAdmitsRequestsAndRestartsTheFetchOnActivation();

private:
    Tgrafo* grafo() { return t->program.windows().grafo; }
    ValuesPanel* panel() { return grafo()->findChild<ValuesPanel*>(); }
    template <class W> W* control(const char* name) {
        auto* w = grafo()->findChild<W*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    void press(const char* button) {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }
    void cycles(int n) {
        for (int i = 0; i < n; ++i)
            press("Button1");
    }
    void switchOn() {
        if (!control<QCheckBox>("ValuesBox")->isChecked())
            QTest::mouseClick(control<QCheckBox>("ValuesBox"), Qt::LeftButton);
        QVERIFY(panel()->isVisible());
    }
    QString row(ValueField f) { return panel()->text(f); }
    // The captions of the rows, top to bottom (the values' labels have object names).
    QStringList captions() {
        QStringList names;
        for (const QLabel* l : panel()->findChildren<QLabel*>())
            if (l->objectName().isEmpty() && !l->text().isEmpty())
                names << l->text();
        return names;
    }
    // Clicks until RA shows `ra`; false when an instruction's worth of clicks never does.
    bool cyclesUntilRA(const QString& ra) {
        for (int i = 0; i < 40 && row(ValueField::RA) != ra; ++i)
            press("Button1");
        return row(ValueField::RA) == ra;
    }
    std::unique_ptr<TestProgram> t;
};

void ValuesPanelTest::init() {
    OpenSettings()->clear();
    t = std::make_unique<TestProgram>();
    TMachineState& s = t->program.state();
    s.MP[20] = 01012; // LD A,/10
    s.MP[10] = 65;
    s.A = 7;
    s.CP = 20;
    ShowWindow(grafo());
    QVERIFY(QTest::qWaitForWindowActive(grafo()));
}

void ValuesPanelTest::panelShowsTheValuesOfEachClick() {
    switchOn();
    cycles(2); // FetchRead
    QCOMPARE(row(ValueField::RA), QStringLiteral("20"));
    QCOMPARE(row(ValueField::Datos), QStringLiteral("522"));
    QCOMPARE(row(ValueField::Dir), QStringLiteral("20"));
    QVERIFY(row(ValueField::Dirint).isEmpty());
    QVERIFY(row(ValueField::RI).isEmpty()); // RI is loaded by the next cycle's "eri"
    QVERIFY(panel()->emphasised(ValueField::Datos));
    QVERIFY(!panel()->emphasised(ValueField::A));

    press("Button1"); // FetchDecode
    QCOMPARE(row(ValueField::RI), QStringLiteral("522"));
    QCOMPARE(panel()->riBits(), QStringLiteral("001 0 0 0 001010"));
    QCOMPARE(panel()->riText(), QStringLiteral("LD A,/10"));
    QVERIFY(panel()->emphasised(ValueField::RI));
    QVERIFY(row(ValueField::Datos).isEmpty());

    cycles(4); // 3, 4, 5 and the operand's MemoryRead at 11
    QCOMPARE(row(ValueField::RA), QStringLiteral("10"));
    QCOMPARE(row(ValueField::Word), QStringLiteral("65"));
    QCOMPARE(row(ValueField::Datos), QStringLiteral("65"));
    QVERIFY(!panel()->emphasised(ValueField::RA)); // loaded the click before
    QCOMPARE(row(ValueField::A), QStringLiteral("7"));
    QCOMPARE(row(ValueField::Cycle), QStringLiteral("11"));
    QCOMPARE(row(ValueField::Counter), QStringLiteral("12"));

    press("Button1"); // AluTransfer
    QCOMPARE(row(ValueField::Alu), QStringLiteral("65"));
    cycles(4); // ... to the next word's FetchIncrement: CP advances
    QCOMPARE(row(ValueField::CP), QStringLiteral("21"));
    QVERIFY(panel()->emphasised(ValueField::CP));
}

// A run or a step changes the machine while the window is open: the panel shows the new
// values, none of them in red (no click of the diagram made them).
void ValuesPanelTest::panelFollowsTheMachineAfterARunAndAStep() {
    switchOn();
    cycles(2);
    QCOMPARE(row(ValueField::A), QStringLiteral("7"));
    TMachineState& s = t->program.state();
    s.MP[21] = 07164; // HALT
    s.MP[22] = 05001; // LD A,#1
    s.MP[23] = 07164;

    t->click("Pppioafin1");
    Tppio* start = t->program.windows().ppio;
    start->Edit1->setText(QStringLiteral("20"));
    QTest::mouseClick(start->Button1, Qt::LeftButton);
    QCOMPARE(s.A, 65);
    QTRY_COMPARE(row(ValueField::A), QStringLiteral("65"));
    QVERIFY(!panel()->emphasised(ValueField::A));
    QVERIFY(!panel()->emphasised(ValueField::Datos));

    s.StartAddress = 22;
    t->click("Pasoapaso1");
    TReg* reg = t->program.windows().Reg;
    QTest::mouseClick(reg->Button1, Qt::LeftButton);
    QTest::mouseClick(reg->Button1, Qt::LeftButton);
    QCOMPARE(s.A, 1);
    QCOMPARE(row(ValueField::A), QStringLiteral("1"));
    QCOMPARE(row(ValueField::CP), QString::number(s.CP));
}

void ValuesPanelTest::panelFollowsTheRegisterWindowsBase() {
    switchOn();
    cycles(7);
    trigger(t->program.windows().Reg, "octal1");
    // at once, without a click: the operand's read is still shown
    QCOMPARE(row(ValueField::A), QStringLiteral("0007"));
    QCOMPARE(row(ValueField::RA), QStringLiteral("0012"));
    QCOMPARE(row(ValueField::Word), QStringLiteral("0101"));
    QCOMPARE(row(ValueField::Datos), QStringLiteral("0101"));
    QVERIFY(panel()->emphasised(ValueField::Datos)); // still what the last click changed
    press("Button1");                                // and the next click writes in octal too
    QCOMPARE(row(ValueField::Alu), QStringLiteral("0101"));
    QCOMPARE(grafo()->tipAt({440, 170}), QStringLiteral("CP (contador de programa): 0024"));
    trigger(t->program.windows().Reg, "decimal1");
    QCOMPARE(row(ValueField::Word), QStringLiteral("65"));
    QCOMPARE(row(ValueField::Alu), QStringLiteral("65"));
}

// Where RA names an I/O register, its row is named after it and shows the register's value.
void ValuesPanelTest::wordRowIsNamedAfterTheIoRegisterRANames() {
    TMachineState& s = t->program.state();
    s.MP[20] = 01100 + 30; // LD A,(/30)
    s.MP[21] = 00100 + 31; // ST A,(/31)
    s.MP[30] = kTeclAddress;
    s.MP[31] = kPantAddress;
    s.TECL = 65;
    s.PANT = 66;
    switchOn();
    QCOMPARE(captions().count(QStringLiteral("MP[RA]")), 1);

    QVERIFY(cyclesUntilRA(QStringLiteral("4093")));
    QVERIFY(captions().contains(QStringLiteral("TECL")));
    QVERIFY(!captions().contains(QStringLiteral("MP[RA]")));
    QCOMPARE(row(ValueField::Word), QStringLiteral("65"));
    press("Button1"); // the operand's read carries TECL
    QCOMPARE(row(ValueField::Datos), QStringLiteral("65"));

    QVERIFY(cyclesUntilRA(QStringLiteral("21"))); // the next word's address: memory again
    QVERIFY(captions().contains(QStringLiteral("MP[RA]")));
    QVERIFY(!captions().contains(QStringLiteral("TECL")));

    QVERIFY(cyclesUntilRA(QStringLiteral("4095")));
    QVERIFY(captions().contains(QStringLiteral("PANT")));
    QVERIFY(!captions().contains(QStringLiteral("MP[RA]")));
    QCOMPARE(row(ValueField::Word), QStringLiteral("66"));
}

void ValuesPanelTest::valuesSwitchGrowsTheWindowAndIsRemembered() {
    QVERIFY(!control<QCheckBox>("ValuesBox")->isChecked());
    QVERIFY(!panel()->isVisible());
    const int narrow = grafo()->width();
    switchOn();
    QVERIFY(grafo()->width() > narrow);
    QCOMPARE(grafo()->height(), 441);
    // the panel lies right of the diagram
    QVERIFY(panel()->mapTo(grafo(), QPoint(0, 0)).x() >= 644);

    // a new start of the program finds the panel on
    t.reset();
    t = std::make_unique<TestProgram>();
    QVERIFY(control<QCheckBox>("ValuesBox")->isChecked());
    QTest::mouseClick(control<QCheckBox>("ValuesBox"), Qt::LeftButton);
    QCOMPARE(grafo()->width(), narrow);
    t.reset();
    t = std::make_unique<TestProgram>();
    QVERIFY(!control<QCheckBox>("ValuesBox")->isChecked());
}

void ValuesPanelTest::tooltipsNameTheElementsAndTheirValues() {
    cycles(7); // the operand's MemoryRead: the data bus carries 65
    QCOMPARE(grafo()->tipAt({200, 390}), QStringLiteral("BUS DATOS: 65 (en uso en este ciclo)"));
    QCOMPARE(grafo()->tipAt({340, 22}), QStringLiteral("BUS DIRECCIONES INTERNO: libre"));
    QCOMPARE(grafo()->tipAt({440, 170}), QStringLiteral("CP (contador de programa): 20"));
    QCOMPARE(grafo()->tipAt({400, 210}),
             QStringLiteral("read: lectura de MP o de la U E\\S (en uso en este ciclo)"));
    QCOMPARE(grafo()->tipAt({56, 105}), QStringLiteral("puerta op-a: A al bucle de registros"));
    QVERIFY(grafo()->tipAt({100, 430}).isEmpty()); // plain background
    QVERIFY(grafo()->tipAt({470, 415}).isEmpty()); // "ciclo siguiente" has none
    QVERIFY(grafo()->tipAt({700, 200}).isEmpty()); // right of the diagram

    // A real tooltip event on a caption reaches the window, which names the caption's element.
    QLabel* ra = grafo()->findChild<QLabel*>(QStringLiteral("Label26"));
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), ra->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(ra, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("RA (registro de direcciones): 10"));
    QToolTip::hideText();
}

void ValuesPanelTest::automaticAdvancesAndStopsAtTheFetchAfterHalt() {
    t->program.state().MP[20] = kHaltWord;
    auto* speed = control<QComboBox>("SpeedBox");
    speed->setCurrentIndex(speed->findData(50));
    press("AutoButton");
    QVERIFY(grafo()->autoRunning());
    QVERIFY(!control<QPushButton>("AutoButton")->isEnabled());
    QTRY_VERIFY(grafo()->sequencer().CycleCounter >= 2); // it advances by itself

    // Every tick is a click; after the HALT and its 225 empty clicks the HALT is fetched again
    // and the mode stops there.
    int ticks = 0;
    while (grafo()->autoRunning() && ticks < 400) {
        grafo()->AutoTimerTimer();
        ++ticks;
    }
    QVERIFY(!grafo()->autoRunning());
    QVERIFY(ticks > 225);
    QCOMPARE(int{grafo()->sequencer().CycleCounter}, 1); // FetchIncrement shown
    QCOMPARE(t->program.state().CP, 20);
    QVERIFY(control<QPushButton>("AutoButton")->isEnabled());
    QVERIFY(!control<QPushButton>("PauseButton")->isEnabled());
    // the speed is remembered
    QCOMPARE(OpenSettings()->value(QStringLiteral("datapath/velocidad")).toInt(), 50);
}

void ValuesPanelTest::automaticStopsWhenHiddenOrPausedAndLeavesRequestsAndFocusAlone() {
    press("AutoButton");
    press("PauseButton");
    QVERIFY(!grafo()->autoRunning());
    const int counter = grafo()->sequencer().CycleCounter;
    QTest::qWait(700);
    QCOMPARE(int{grafo()->sequencer().CycleCounter}, counter);

    press("AutoButton");
    press("Button2"); // "Teclado" while it runs
    QVERIFY(grafo()->sequencer().PeripheralRequest);
    QVERIFY(grafo()->autoRunning());

    // The ticks do not take the focus: the main window keeps it, and the counter is not reset.
    ShowWindow(&t->program.mainWindow());
    QTRY_VERIFY(QGuiApplication::focusWindow() == t->program.mainWindow().windowHandle());
    const int before = grafo()->sequencer().CycleCounter;
    grafo()->AutoTimerTimer();
    grafo()->AutoTimerTimer();
    QCOMPARE(QGuiApplication::focusWindow(), t->program.mainWindow().windowHandle());
    QVERIFY(grafo()->sequencer().CycleCounter != before || before >= 16);

    grafo()->hide();
    QVERIFY(!grafo()->autoRunning());
}

// While it runs, a press of "Pantalla" is admitted at the end of the instruction as with clicks
// by hand, and switching back to the window restarts the fetch of the same word and runs on.
void ValuesPanelTest::automaticAdmitsRequestsAndRestartsTheFetchOnActivation() {
    TMachineState& s = t->program.state();
    s.EI = 1;
    switchOn();
    press("AutoButton");
    grafo()->AutoTimerTimer(); // FetchIncrement
    grafo()->AutoTimerTimer(); // FetchRead
    press("Button3");          // "Pantalla"
    QCOMPARE(control<QLabel>("Label60")->text(),
             QStringLiteral("solicita atenci\u00F3n de pantalla"));
    QCOMPARE(grafo()->canvas().pixelColor(600, 314), QColor(255, 0, 0));
    QVERIFY(grafo()->autoRunning());
    while (grafo()->sequencer().CycleCounter != 18)
        grafo()->AutoTimerTimer();
    grafo()->AutoTimerTimer(); // SaveCPOut: CP goes to the data bus's gate
    QCOMPARE(control<QLabel>("Label60")->text(),
             QStringLiteral("habilita rutina atenci\u00F3n de perif\u00E9rico"));
    QVERIFY(grafo()->autoRunning());
    for (int i = 0; i < 3; ++i) // Const63, LoadRA, MemoryWrite: the return address leaves
        grafo()->AutoTimerTimer();
    QCOMPARE(row(ValueField::RA), QStringLiteral("63"));
    QCOMPARE(row(ValueField::Datos), QStringLiteral("21"));
    QCOMPARE(s.MP[63], 0); // shown, not executed

    // Away to the main window and back, halfway through the attention: the fetch of the word at
    // CP starts again, CP stays, and the automatic mode goes on from there.
    ShowWindow(&t->program.mainWindow());
    QTRY_VERIFY(QGuiApplication::focusWindow() == t->program.mainWindow().windowHandle());
    QVERIFY(grafo()->autoRunning());
    ShowWindow(grafo());
    QTRY_VERIFY(QGuiApplication::focusWindow() == grafo()->windowHandle());
    QCOMPARE(int{grafo()->sequencer().CycleCounter}, 0);
    QVERIFY(grafo()->autoRunning());
    grafo()->AutoTimerTimer();
    QCOMPARE(control<QLabel>("Label60")->text(), QStringLiteral("busqueda"));
    QCOMPARE(s.CP, 20);
    QCOMPARE(int{grafo()->sequencer().CycleCounter}, 1);
    QVERIFY(grafo()->autoRunning());
    press("PauseButton");
}

QTEST_MAIN(ValuesPanelTest)
#include "ValuesPanelTest.moc"
