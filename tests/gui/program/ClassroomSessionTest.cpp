// A student's whole session through the real menus and buttons: a new program typed into the
// editor, assembled with Ctrl+F2, run to the end, listed, stepped, looked at in memory, closed.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "gui/windows/listing/TListado.h"
#include "gui/windows/memory/TMemo.h"
#include "gui/windows/registers/TReg.h"
#include "gui/windows/run/TReg2.h"
#include "gui/windows/run/Tppio.h"
#include "gui/windows/screen/TPANTALLA.h"
#include "gui/windows/source/TFuente.h"
#include "support/TestProgram.h"

using namespace kv4;

namespace {

// Prints "K", then "@" (75 - 11), and halts; its data sit at 0 and 1, the code from 10.
const char* const kProgram = "        .ORG 10;\n"
                             "PPANT   .DATA 4095;\n"
                             "LETRA   .DATA 75;\n"
                             "INICIO: LD A,/LETRA;\n"
                             "        ST A,(/PPANT);\n"
                             "        SUB A,#11;\n"
                             "        ST A,(/PPANT);\n"
                             "        HALT;\n"
                             "        .END;";

} // namespace

class ClassroomSessionTest : public QObject {
    Q_OBJECT
private slots:
    void newProgramAssembledRunListedSteppedAndClosed();
};

void ClassroomSessionTest::newProgramAssembledRunListedSteppedAndClosed() {
    TestProgram t;
    const Windows& w = t.program.windows();
    TVPpal& main = t.program.mainWindow();
    t.program.showMainWindow();

    t.click("Nuevo1");
    QVERIFY(w.Fuente->isVisible());
    QCOMPARE(main.windowTitle(), QStringLiteral("KORVALE+i4 - [Sin T\u00EDtulo]"));

    QPlainTextEdit* memo = w.Fuente->memo();
    // Menu shortcuts reach only the active window.
    w.Fuente->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.Fuente));
    memo->setFocus();
    const QStringList typed = QString::fromLatin1(kProgram).split(u'\n');
    for (qsizetype i = 0; i < typed.size(); ++i) {
        if (i > 0)
            QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, typed[i]);
    }
    QCOMPARE(memo->toPlainText(), QString::fromLatin1(kProgram));
    QTest::keyClick(memo, Qt::Key_F2, Qt::ControlModifier);

    // The success box (answered OK by the test's dialogs), the editor closed, the menus open.
    QCOMPARE(t.dialogs.texts(), QStringList{QStringLiteral(
                                    "      Programa Fuente \n       ensamblado con \u00E9xito.")});
    QVERIFY(w.Fuente->isHidden());
    QCOMPARE(enabledFlags(main), QStringLiteral("001111111"));
    QCOMPARE(t.program.state().StartAddress, std::uint16_t(10));

    // "&Pppio. a fin" proposes the start; "entrar" runs to the HALT and shows the screen.
    t.click("Pppioafin1");
    QCOMPARE(w.ppio->Edit1->text(), QStringLiteral("10"));
    QTest::mouseClick(w.ppio->Button1, Qt::LeftButton);
    QCOMPARE(w.Reg2->Label3->text(), QStringLiteral("proceso detenido"));
    QCOMPARE(w.Reg2->ConPro->text(), QStringLiteral("14"));
    QCOMPARE(w.Reg2->Acumulador->text(), QStringLiteral("64"));
    QCOMPARE(w.Reg2->RegPant->text(), QStringLiteral("64"));
    // The screen window shows itself when events are next dispatched.
    QTRY_VERIFY(w.PANTALLA->isVisible());
    QCOMPARE(w.PANTALLA->Memo1()->toPlainText().split(u'\n').value(1), QStringLiteral("K@"));

    // The listing: one line per source line, the code lines with their address and octal word.
    t.click("Listado1");
    auto* listing = qobject_cast<TListado*>(t.program.context().latestListing.data());
    QVERIFY(listing);
    const QStringList lines = listing->memolist()->toPlainText().split(u'\n');
    QCOMPARE(lines.size(), 9);
    QCOMPARE(lines[3], QStringLiteral("   4 -\t(0010)  1001\tINICIO: LD A,/LETRA;"));
    QCOMPARE(lines[7], QStringLiteral("   8 -\t(0014)  7000\t        HALT;"));

    // Step by step: the first click fetches the start, the next ones execute.
    t.click("Pasoapaso1");
    QTest::mouseClick(w.Reg->Button1, Qt::LeftButton);
    QCOMPARE(w.Reg->ConPro->text(), QStringLiteral("10"));
    QTest::mouseClick(w.Reg->Button1, Qt::LeftButton);
    QCOMPARE(w.Reg->ConPro->text(), QStringLiteral("11"));
    QCOMPARE(t.program.state().A, std::uint16_t(75));

    // "&Ver" lists memory with the assembled words.
    t.click("Ver");
    QAbstractItemModel* view = w.Memo->StringGrid1->model();
    QCOMPARE(view->data(view->index(10, 3)).toString(), QStringLiteral("LD A,/1"));

    // "&Cerrar": nothing unsaved was asked about (assembling cleared the modified flag), the
    // windows of the document are closed and the menus are back to the start-up state.
    const auto boxesBefore = t.dialogs.shown().size();
    t.click("Cerrar1");
    QCOMPARE(t.dialogs.shown().size(), boxesBefore);
    QVERIFY(!w.Reg->isVisible());
    QVERIFY(!w.Memo->isVisible());
    QVERIFY(!listing->isVisible());
    QCOMPARE(enabledFlags(main), QStringLiteral("110000000"));
    QCOMPARE(main.windowTitle(), QStringLiteral("KORVALE+i4"));
    // Only the success box was left to the default answer.
    QCOMPARE(t.dialogs.unanswered(), 1);
}

QTEST_MAIN(ClassroomSessionTest)
#include "ClassroomSessionTest.moc"
