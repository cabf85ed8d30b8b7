/*
 * Drives the memory windows of the kv4 program through their real widgets and checks each result
 * in three places: the machine's words, the shared MemoryGrid texts and what the table views
 * display. The words and the grid texts are separate stores, so most tests change one side, run an
 * action and check which side followed. QtTest builds a fresh program before each test and each
 * data row and drops it afterwards, so no state passes between tests. The entry-window cases are a
 * table of inputs that all run through one shared checker.
 */
#include <QAbstractItemModel>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <memory>

#include "gui/app/Program.h"
#include "gui/windows/memory/MemoryEntryWindow.h"
#include "gui/windows/memory/TDECIMAL.h"
#include "gui/windows/memory/TMEMORIA.h"
#include "gui/windows/memory/TMemo.h"
#include "gui/windows/memory/TOCTAL.h"
#include "support/TestProgram.h"

namespace kv4 {

// QtTest runs the functions under "private slots" as tests, so the helpers stay in the plain
// private sections before and after them. The accessors reach through m_test, which holds a
// program only between init() and cleanup(); references taken from them must not outlive the test.
class MemoryWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgram> m_test;

    TMachineState& s() { return m_test->program.state(); }
    MemoryGrid& grid() { return m_test->program.grid(); }
    const Windows& w() { return m_test->program.windows(); }
    ScriptedDialogs& dialogs() { return m_test->dialogs; }

    // What a window's grid shows in a column for an address (row address + 1 of the grid).
    static QString shown(QTableView* view, int column, int address) {
        // The model has no row for the headings, so its row number is the address itself.
        // MemoryGrid::setCell counts the heading row, which is why the tests pass address + 1
        // there: setCell(..., 21, ...) shows up here at address 20.
        return view->model()->index(address, column).data().toString();
    }
    static QStringList headers(QTableView* view) {
        QStringList h;
        for (int c = 0; c < view->model()->columnCount(); ++c)
            h << view->model()->headerData(c, Qt::Horizontal).toString();
        return h;
    }
    QString memo(int column, int address) { return shown(w().Memo->StringGrid1, column, address); }
    QString editor(int column, int address) {
        return shown(w().MEMORIA->StringGrid2, column, address);
    }
    // Leaves out column 0, "dir", so a row can be compared as its "dec", "octal" and "binario"
    // texts in that order; the row lists of memoryEntry_data() use the same order.
    QStringList editorRow(int address) {
        return {editor(1, address), editor(2, address), editor(3, address)};
    }

    // Types both boxes of an entry window and presses its button.
    void enter(MemoryEntryWindow* window, QPushButton* button, const QString& address,
               const QString& value) {
        // Clearing first matters because keyClicks inserts at the cursor and would otherwise
        // extend whatever the boxes hold. Typing also goes through the boxes' limit of four
        // characters, so no test input may be longer than that.
        window->Edit1->clear();
        window->Edit2->clear();
        QTest::keyClicks(window->Edit1, address);
        QTest::keyClicks(window->Edit2, value);
        QTest::mouseClick(button, Qt::LeftButton);
    }

private slots:
    // Runs before each row of a data-driven test as well, so every memoryEntry() row starts from a
    // new program with no earlier dialogs or stored words.
    void init() {
        m_test = std::make_unique<TestProgram>();
        m_test->program.showMainWindow();
    }
    void cleanup() { m_test.reset(); }

    // Checks the view on a program that has run nothing: "dec" and "codigo" come from the
    // machine's words, while "octal" comes from the editor's grid, and the registers end up reset.
    void verAfterStartUpShowsZeroStoresAndTheHalt() {
        // Nonzero values, so that the reset checked at the end cannot pass merely because the
        // registers were zero from the start.
        s().A = 5;
        s().X = 6;
        s().CP = 7;
        m_test->click("Ver");
        TMemo* view = w().Memo;
        QVERIFY(view->isVisible());
        QCOMPARE(view->windowTitle(), QString("Memoria"));
        QCOMPARE(headers(view->StringGrid1), (QStringList{"dir", "dec", "octal", "codigo"}));
        QCOMPARE(view->StringGrid1->model()->rowCount(), 4092);
        for (int a : {0, 1, 63, 4000, 4090}) {
            QCOMPARE(memo(0, a), QString::number(a));
            QCOMPARE(memo(1, a), QString("0"));
            QCOMPARE(memo(2, a), QString("0000"));
            QCOMPARE(memo(3, a), QString("ST A,/0"));
        }
        // The last word is 3700, octal 7164, which is listed as HALT. Its octal column still reads
        // "0000" because that text is taken from the editor's grid, which nobody has filled for
        // this address. The instruction text ends in a blank, and the comparison includes it.
        QCOMPARE(memo(0, 4091), QString("4091"));
        QCOMPARE(memo(1, 4091), QString("3700"));
        QCOMPARE(memo(2, 4091), QString("0000"));
        QCOMPARE(memo(3, 4091), QString("HALT "));
        QCOMPARE(s().A, 0);
        QCOMPARE(s().X, 0);
        // 4092 is one past the last address, 4091, where the HALT word stands.
        QCOMPARE(s().CP, 4092);
        // The widths, as the columns were laid out.
        QHeaderView* columns = view->StringGrid1->horizontalHeader();
        QCOMPARE((QList<int>{columns->sectionSize(0), columns->sectionSize(1),
                             columns->sectionSize(2), columns->sectionSize(3)}),
                 (QList<int>{36, 48, 35, 81}));
    }

    // What a running program stores reaches the view's "dec" and "codigo" through "&Ver" and
    // "dec" through "&actualizar"; "octal" stays what the memory editor's grid holds.
    void verAndActualizarAfterAProgramStoredIntoMemory() {
        // The leading 0 makes this an octal literal: 5 * 512 + 5 = 2565, the text expected in
        // "dec".
        s().MP[10] = 05005; // LD A,#5, as a run would leave it
        m_test->click("Ver");
        QCOMPARE(memo(1, 10), QString("2565"));
        QCOMPARE(memo(2, 10), QString("0000"));
        QCOMPARE(memo(3, 10), QString("LD A,#5"));

        // "dec" reads the 16-bit word as signed, so 0xFFFF is shown as -1. The next word, octal
        // 07164, is 3700.
        s().MP[10] = 0xFFFF;
        s().MP[11] = 07164;
        w().Memo->actualizar1->trigger();
        QCOMPARE(memo(1, 10), QString("-1"));
        QCOMPARE(memo(1, 11), QString("3700"));
        // "codigo" still shows the instructions from the last "Ver": address 10 keeps LD A,#5
        // although its word is now 0xFFFF, and address 11 keeps the text of a zero word although
        // it now holds HALT.
        QCOMPARE(memo(3, 10), QString("LD A,#5"));
        QCOMPARE(memo(3, 11), QString("ST A,/0"));

        w().Memo->cerrar1->trigger();
        QVERIFY(!w().Memo->isVisible());
    }

    void verCopiesTheEditorsOctalColumn() {
        grid().setCell(MemoryGrid::kOctal, 21, "abc"); // typed into the editor at address 20
        m_test->click("Ver");
        QCOMPARE(memo(2, 20), QString("abc"));
    }

    // Opening the editor rewrites two columns from the machine's words and leaves "octal" and
    // "binario" alone, so a row can show a decimal value that its other two texts do not match.
    void modificarRefreshesDirAndDecOnly() {
        s().MP[100] = 0xFFFF;
        m_test->click("Modificar1");
        TMEMORIA* ed = w().MEMORIA;
        QVERIFY(ed->isVisible());
        QCOMPARE(ed->windowTitle(), QString("MEMORIA"));
        QCOMPARE(headers(ed->StringGrid2), (QStringList{"dir", "dec", "octal", "binario"}));
        QCOMPARE(editor(0, 100), QString("100"));
        QCOMPARE(editorRow(100), (QStringList{"-1", "0000", "000000000000"}));
        QCOMPARE(editorRow(4091), (QStringList{"3700", "0000", "000000000000"}));
        // The refresh is visible even for a zero word: "dec" starts out as "0000" and becomes "0"
        // once it is written from memory.
        QCOMPARE(editorRow(0), (QStringList{"0", "0000", "000000000000"}));
        QVERIFY(ed->StringGrid2->font().bold());
        // Columns of 38, 44, 45 and 115 pixels, wider where the widest value needs it: every
        // value is shown whole.
        QHeaderView* columns = ed->StringGrid2->horizontalHeader();
        // Text widths depend on the font in use, so the specified widths are checked as minimums,
        // and the widest text of each column must fit with 8 pixels to spare.
        const QFontMetrics metrics(ed->StringGrid2->font());
        const int specified[] = {38, 44, 45, 115};
        const char* widest[] = {"4091", "-32768", "7777", "000000000000"};
        for (int c = 0; c < 4; ++c) {
            QVERIFY(columns->sectionSize(c) >= specified[c]);
            QVERIFY2(metrics.horizontalAdvance(widest[c]) + 8 < columns->sectionSize(c), widest[c]);
        }
        // The menu's last entry stands clear of the window's edge.
        QVERIFY(ed->menuBar()->actionGeometry(ed->salir1).right() + 8 < ed->width());
    }

    void editorStartsWithItsCreationTexts() {
        // Nothing has filled "dir" yet; every value cell holds its creation text.
        QCOMPARE(grid().cellAt(MemoryGrid::kDir, 0), std::string());
        // cellAt takes the address directly, without the + 1 that setCell needs.
        QCOMPARE(grid().cellAt(MemoryGrid::kDec, 4091), std::string("0000"));
        QCOMPARE(grid().cellAt(MemoryGrid::kBinario, 4091), std::string("000000000000"));
    }

    // Text typed into a cell stays plain text: it is neither converted nor range checked when it
    // is committed, and the machine's word does not follow it.
    void typingIntoTheEditorChangesTheGridOnly() {
        m_test->click("Modificar1");
        QTableView* view = w().MEMORIA->StringGrid2;
        const QModelIndex cell = view->model()->index(10, MemoryGrid::kDec);
        view->setFocus();
        view->setCurrentIndex(cell);
        // Making a cell current opens its line edit as a child of the view. The check that follows
        // stops the test before a null pointer would be used.
        auto* box = view->findChild<QLineEdit*>();
        QVERIFY2(box, "the current cell shows its editor");
        box->selectAll();
        // 70000 does not fit in a 16-bit word, so finding it unchanged in the grid shows that no
        // number conversion took place.
        QTest::keyClicks(box, "70000");
        QTest::keyClick(box, Qt::Key_Return);
        // The view commits a typed cell once its events are dispatched.
        QTRY_COMPARE(grid().cellAt(MemoryGrid::kDec, 10), std::string("70000"));
        QCOMPARE(editor(1, 10), QString("70000"));
        QCOMPARE(s().MP[10], 0);

        // The address column is not typed into.
        QVERIFY(!(view->model()->flags(view->model()->index(10, MemoryGrid::kDir)) &
                  Qt::ItemIsEditable));
    }

    // An editor left open on a cell must not write its old text back over a word that another
    // writer (the assembler, the object loader) stored meanwhile.
    void anUntouchedEditorKeepsWhatWasStoredMeanwhile() {
        m_test->click("Modificar1");
        QTableView* view = w().MEMORIA->StringGrid2;
        view->setFocus();
        view->setCurrentIndex(view->model()->index(100, MemoryGrid::kDec));
        QVERIFY(view->findChild<QLineEdit*>());
        // Memory and grid are both written here, as setWordTexts concerns the grid's texts. 4095
        // differs from the "0" that the open line edit was created with, so writing that old text
        // back would show.
        s().MP[100] = 4095;
        grid().setWordTexts(100, 4095);
        // Moving to another cell closes the line edit on address 100, which is the moment an
        // unchanged text could be written back.
        view->setCurrentIndex(view->model()->index(200, MemoryGrid::kDec));
        QCOMPARE(editorRow(100), (QStringList{"4095", "7777", "111111111111"}));
    }

    // Both entry windows: "ENTRADA DE DATOS EN DECIMAL" (radix 10) and "... EN OCTAL" (8).
    void memoryEntry_data() {
        QTest::addColumn<int>("radix");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");   // empty: stored
        QTest::addColumn<QStringList>("boxes"); // the two boxes afterwards
        QTest::addColumn<int>("storedAt");      // -1: nothing stored
        QTest::addColumn<QStringList>("row");   // "dec", "octal", "binario" of that address

        QTest::newRow("decimal: largest word")
            << 10 << "100"
            << "4095"
            << "" << QStringList{"", ""} << 100 << QStringList{"4095", "7777", "111111111111"};
        QTest::newRow("decimal: last address")
            << 10 << "4091"
            << "5"
            << "" << QStringList{"", ""} << 4091 << QStringList{"5", "0005", "000000000101"};
        // The decimal boxes accept hexadecimal with a "$" prefix, in the address as well as the
        // value: $A is address 10 and $FFF is 4095.
        QTest::newRow("decimal: hexadecimal")
            << 10 << "$A"
            << "$FFF"
            << "" << QStringList{"", ""} << 10 << QStringList{"4095", "7777", "111111111111"};
        QTest::newRow("decimal: leading blank")
            << 10 << " 7"
            << " 0"
            << "" << QStringList{"", ""} << 7 << QStringList{"0", "0000", "000000000000"};
        // Too large and negative values are refused with different messages: 4096 gets the
        // window's own text, while -1 in the next row gets the range check error.
        QTest::newRow("decimal: above twelve bits")
            << 10 << "100"
            << "4096"
            << " Fuera de rango.(DECIMAL)" << QStringList{"100", "4096"} << -1 << QStringList{};
        QTest::newRow("decimal: negative value")
            << 10 << "100"
            << "-1"
            << "Range check error" << QStringList{"100", "-1"} << -1 << QStringList{};
        QTest::newRow("decimal: address 4092")
            << 10 << "4092"
            << "1"
            << "Range check error" << QStringList{"4092", "1"} << -1 << QStringList{};
        QTest::newRow("decimal: negative address")
            << 10 << "-1"
            << "1"
            << "Range check error" << QStringList{"-1", "1"} << -1 << QStringList{};
        // Both boxes are wrong here, and the message about 'x' shows that the address is converted
        // before the value's range is looked at.
        QTest::newRow("decimal: address before value")
            << 10 << "x"
            << "9999"
            << "'x' is not a valid integer value" << QStringList{"x", "9999"} << -1
            << QStringList{};
        QTest::newRow("decimal: value not a number")
            << 10 << "5"
            << "1a"
            << "'1a' is not a valid integer value" << QStringList{"5", "1a"} << -1 << QStringList{};
        // A lone blank is not treated as an empty box: it reaches the number conversion and fails
        // there, although a blank before a digit is accepted.
        QTest::newRow("decimal: blank value")
            << 10 << "5"
            << " "
            << "' ' is not a valid integer value" << QStringList{"5", " "} << -1 << QStringList{};
        QTest::newRow("decimal: empty address") << 10 << ""
                                                << "5"
                                                << "ingrese un valor para modificar memoria."
                                                << QStringList{"0", "0"} << -1 << QStringList{};
        // The address is out of range too, but the message is the one for an empty box, so
        // emptiness is tested before any number. This refusal also overwrites both boxes with "0"
        // where the others keep the typed text.
        QTest::newRow("decimal: empty value") << 10 << "4092"
                                              << ""
                                              << "ingrese un valor para modificar memoria."
                                              << QStringList{"0", "0"} << -1 << QStringList{};
        // The address is decimal in the octal window too: "100" means word 100, not 64. The value
        // is octal, and its texts are padded to four octal and twelve binary digits.
        QTest::newRow("octal: one digit")
            << 8 << "100"
            << "7"
            << "" << QStringList{"", ""} << 100 << QStringList{"7", "0007", "000000000111"};
        // 7 * 512 + 1 * 64 + 6 * 8 + 4 = 3700, the same word the machine holds at 4091 after
        // start-up.
        QTest::newRow("octal: halt word")
            << 8 << "4091"
            << "7164"
            << "" << QStringList{"", ""} << 4091 << QStringList{"3700", "7164", "111001110100"};
        QTest::newRow("octal: largest word")
            << 8 << "0"
            << "7777"
            << "" << QStringList{"", ""} << 0 << QStringList{"4095", "7777", "111111111111"};
        // A digit 8 or 9 gets the range message, while a letter or a sign, as in "7a" and "-7"
        // below, is reported as an invalid integer.
        QTest::newRow("octal: digit 8")
            << 8 << "100"
            << "78"
            << " Fuera de rango." << QStringList{"100", "78"} << -1 << QStringList{};
        QTest::newRow("octal: digit 9 first")
            << 8 << "100"
            << "9000"
            << " Fuera de rango." << QStringList{"100", "9000"} << -1 << QStringList{};
        QTest::newRow("octal: address 4092")
            << 8 << "4092"
            << "7"
            << "Range check error" << QStringList{"4092", "7"} << -1 << QStringList{};
        QTest::newRow("octal: address not a number")
            << 8 << "1.5"
            << "78"
            << "'1.5' is not a valid integer value" << QStringList{"1.5", "78"} << -1
            << QStringList{};
        QTest::newRow("octal: letter among digits")
            << 8 << "5"
            << "7a"
            << "'7a' is not a valid integer value" << QStringList{"5", "7a"} << -1 << QStringList{};
        QTest::newRow("octal: sign")
            << 8 << "5"
            << "-7"
            << "'-7' is not a valid integer value" << QStringList{"5", "-7"} << -1 << QStringList{};
        // Here the value box is reset to "0000", where the decimal window puts "0".
        QTest::newRow("octal: empty value") << 8 << "5"
                                            << ""
                                            << "ingrese un valor para modificar memoria."
                                            << QStringList{"0", "0000"} << -1 << QStringList{};
        QTest::newRow("octal: empty address") << 8 << ""
                                              << ""
                                              << "ingrese un valor para modificar memoria."
                                              << QStringList{"0", "0000"} << -1 << QStringList{};
    }
    // The radix chooses the window, its load button and the editor's menu entry that opens it; the
    // checks themselves are the same for both.
    void memoryEntry() {
        QFETCH(int, radix);
        QFETCH(QString, address);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(QStringList, boxes);
        QFETCH(int, storedAt);
        QFETCH(QStringList, row);
        if (radix == 10)
            checkEntry(w().DECIMAL, w().DECIMAL->cargar2, w().MEMORIA->decimal1, address, value,
                       message, boxes, storedAt, row);
        else
            checkEntry(w().OCTAL, w().OCTAL->Button1, w().MEMORIA->octal1, address, value, message,
                       boxes, storedAt, row);
    }

    void entryWindowsCaptionsAndBoxes() {
        TDECIMAL* d = w().DECIMAL;
        TOCTAL* o = w().OCTAL;
        QCOMPARE(d->windowTitle(), QString("ENTRADA DE DATOS EN DECIMAL"));
        QCOMPARE(o->windowTitle(), QString("ENTRADA DE DATOS EN OCTAL"));
        QCOMPARE((QStringList{d->Label1->text(), d->Label2->text(), d->Label3->text(),
                              d->Label4->text(), d->cargar2->text()}),
                 (QStringList{QString::fromUtf8("dirección(decimal)"), "dato(decimal)",
                              "'0...4091'", "'0...4095'", " cargar memoria"}));
        QCOMPARE((QStringList{o->Label1->text(), o->Label2->text(), o->Label3->text(),
                              o->Label4->text(), o->Button1->text()}),
                 (QStringList{QString::fromUtf8("dirección (decimal)"), "dato(octal)", "'0...4091'",
                              "'0000...7777'", "cargar memoria"}));
        // The casts give the braced list a single element type; without them the two pointer types
        // differ and the loop would not compile.
        for (MemoryEntryWindow* win :
             {static_cast<MemoryEntryWindow*>(d), static_cast<MemoryEntryWindow*>(o)}) {
            QTest::keyClicks(win->Edit1, "123456");
            QCOMPARE(win->Edit1->text(), QString("1234"));
            QCOMPARE(win->Edit2->maxLength(), 4);
        }
    }

    // Return in the value box must do what the load button does. The same text "12" is entered in
    // both windows and gives 12 in decimal and 1 * 8 + 2 = 10 in octal.
    void enterInAnEntryWindowLoadsMemory() {
        m_test->click("Modificar1");
        const struct {
            MemoryEntryWindow* window;
            QAction* item;
            std::uint16_t stored;
        } cases[] = {{w().DECIMAL, w().MEMORIA->decimal1, 12},
                     {w().OCTAL, w().MEMORIA->octal1, 10}};
        for (const auto& c : cases) {
            c.item->trigger();
            c.window->Edit1->setText("7");
            c.window->Edit2->setText("12");
            QTest::keyClick(c.window->Edit2, Qt::Key_Return);
            QCOMPARE(s().MP[7], c.stored);
            QCOMPARE(c.window->Edit1->text(), QString());
            // Puts the word back to zero so that the octal case cannot pass on something left by
            // the decimal one.
            s().MP[7] = 0;
        }
    }

    void resetMemoriaKeepsTheGuardRow() {
        m_test->click("Modificar1");
        s().MP[5] = 77;
        s().MP[4091] = 1;
        grid().setWordTexts(5, 77);
        grid().setWordTexts(4091, 1);
        // This text exists in the grid alone, with no matching word, so the reset has to rewrite
        // the row's texts whatever memory holds.
        grid().setCell(MemoryGrid::kDec, 4, "typed"); // address 3
        w().MEMORIA->resetmemoria1->trigger();
        // The reset goes ahead without asking or reporting anything.
        QVERIFY(dialogs().shown().empty());
        for (int a : {0, 3, 5, 4090}) {
            QCOMPARE(s().MP[static_cast<std::size_t>(a)], 0);
            QCOMPARE(editorRow(a), (QStringList{"0", "0000", "000000000000"}));
        }
        // At 4091 the two stores part: memory gets its HALT word, 3700, back, but the grid row
        // keeps the texts of the 1 written above.
        QCOMPARE(s().MP[4091], 3700);
        QCOMPARE(editorRow(4091), (QStringList{"1", "0001", "000000000001"}));
        QCOMPARE(editor(0, 5), QString("5"));
    }

    void salirClosesTheEditorAndBothEntryWindows() {
        m_test->click("Modificar1");
        w().MEMORIA->octal1->trigger();
        w().MEMORIA->decimal1->trigger();
        // Both windows are checked as open first, otherwise finding them hidden after "salir"
        // would prove nothing.
        QVERIFY(w().OCTAL->isVisible());
        QVERIFY(w().DECIMAL->isVisible());
        w().MEMORIA->salir1->trigger();
        QVERIFY(!w().MEMORIA->isVisible());
        QVERIFY(!w().OCTAL->isVisible());
        QVERIFY(!w().DECIMAL->isVisible());
        // Shown again, the editor still holds what it held.
        m_test->click("Modificar1");
        QCOMPARE(editor(0, 4091), QString("4091"));
    }

private:
    // Performs one entry from start to end. The caller passes the window's base type along with
    // its button and menu entry, because those two are named differently for each radix.
    void checkEntry(MemoryEntryWindow* window, QPushButton* button, QAction* menuItem,
                    const QString& address, const QString& value, const QString& message,
                    const QStringList& boxes, int storedAt, const QStringList& row) {
        m_test->click("Modificar1");
        menuItem->trigger();
        QVERIFY(window->isVisible());
        // Both snapshots are taken after the editor has opened, since opening it rewrites "dir"
        // and "dec" and would otherwise be mistaken for an effect of the entry.
        const auto memoryBefore = s().MP;
        const std::uint64_t gridBefore = grid().revision();
        enter(window, button, address, value);
        // An empty message stands for no dialog at all, not for a dialog with empty text.
        QCOMPARE(dialogs().texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE((QStringList{window->Edit1->text(), window->Edit2->text()}), boxes);
        if (storedAt < 0) {
            // A refused entry must leave every word as it was and the grid's revision number where
            // it stood.
            QVERIFY(s().MP == memoryBefore);
            QCOMPARE(grid().revision(), gridBefore);
            return;
        }
        QCOMPARE(s().MP[static_cast<std::size_t>(storedAt)], row[0].toInt());
        QCOMPARE(editorRow(storedAt), row);
        auto expected = memoryBefore;
        // The stored word has already been checked against the row, so copying it into the
        // snapshot leaves the comparison below to show that no other address changed.
        expected[static_cast<std::size_t>(storedAt)] = s().MP[static_cast<std::size_t>(storedAt)];
        QVERIFY(s().MP == expected);
    }
};

} // namespace kv4

// Supplies main(), which creates the application object the widgets need and runs the tests. The
// .moc include has to follow because a Q_OBJECT class defined in a source file gets its generated
// code that way.
QTEST_MAIN(kv4::MemoryWindowsTest)
#include "MemoryWindowsTest.moc"
