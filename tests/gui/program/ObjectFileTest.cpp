/*
 * Drives the main window's open, save and close commands for object files and checks the outcome
 * in memory, the editor's grid, the disk, the menu and the title. Replies are arranged beforehand:
 * the file and question dialogs take theirs from ScriptedDialogs, and a zero timer clicks the
 * file-kind chooser while it is up, so both must be set before the menu entry is clicked. An open
 * puts the file's words into both MP and the grid, while a save reads the grid's decimal column.
 * Each test, and each data row, starts with a new program and an empty folder.
 */
#include <sys/stat.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "gui/windows/main/TVPpal.h"
#include "gui/windows/memory/TMEMORIA.h"
#include "gui/windows/source/TOptar.h"
#include "support/QtFiles.h"
#include "support/TestProgram.h"

namespace kv4 {

namespace {

// An image of words, low byte first, one record unless more words are given.
QByteArray image(const std::vector<std::pair<int, std::uint16_t>>& words, int records = 1) {
    // One record is 8184 bytes, that is 4092 words of two bytes, for addresses 0 to 4091. Words
    // not listed stay zero, so comparing a file with an image also checks that every other word is
    // zero.
    QByteArray bytes(8184 * records, '\0');
    for (const auto& [at, word] : words) {
        // Word 3700 is 0x0E74, so 0x74 goes to the even offset and 0x0E to the odd one after it.
        bytes[2 * at] = static_cast<char>(word & 0xFF);
        bytes[2 * at + 1] = static_cast<char>(word >> 8);
    }
    return bytes;
}

// Open and save dialogs must both pass this exact text, including the run of spaces before the
// bracket.
const QString kFilter = QStringLiteral("KORVALE+i4     (*.ob4)|*.ob4");

} // namespace

class ObjectFileTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgram> m_test;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Filled in by answerChooser; it stays empty if the chooser was not visible when the timer
    // fired.
    QString m_chooserCaption;
    bool m_chooserModal = false;

    TMachineState& s() { return m_test->program.state(); }
    MemoryGrid& grid() { return m_test->program.grid(); }
    const Windows& w() { return m_test->program.windows(); }
    TVPpal& main() { return m_test->program.mainWindow(); }
    ScriptedDialogs& dialogs() { return m_test->dialogs; }
    QString file(const QString& name) const { return m_dir->filePath(name); }

    // Finds a control by its object name. The result is null for an unknown name or type, and the
    // callers here use it unchecked.
    template <typename T> T* chooser(const char* name) {
        return w().Optar->findChild<T*>(QString::fromLatin1(name));
    }
    QRadioButton* fuente() { return chooser<QRadioButton>("RadioButtonFte"); }
    QRadioButton* objeto() { return chooser<QRadioButton>("RadioButtonObj"); }

    // The chooser that the next command shows gets `option` clicked (none when null), then OK
    // or Cancel.
    void answerChooser(const char* option, bool ok = true) {
        // The timer cannot fire before an event loop runs, which is the chooser's own once the
        // command has opened it. The arguments are captured by value because answerChooser has
        // returned by then.
        QTimer::singleShot(0, [this, option, ok] {
            TOptar* optar = w().Optar;
            m_chooserCaption = optar->isVisible() ? optar->windowTitle() : QString();
            m_chooserModal = QApplication::activeModalWidget() == optar;
            if (option)
                chooser<QRadioButton>(option)->click();
            chooser<QPushButton>(ok ? "BitBtn1" : "BitBtn2")->click();
        });
    }

    // Leave out the answer when the load is expected to fail, since the question comes only after
    // a successful load. Both replies are queued ahead of the click because the dialogs run within
    // it.
    void openObject(const QString& path, std::optional<Dialogs::Button> answer = {}) {
        dialogs().answerFile(path);
        if (answer)
            dialogs().answer(*answer);
        answerChooser("RadioButtonObj");
        m_test->click("Abrir1");
    }

    // The event changes the menu and the chooser just as choosing a file to open does, so a test
    // that checks the state from before a save must do so before calling this.
    void saveObject(const QString& path, const char* item = "Guardar1") {
        main().applyMenuEvent(MenuEvent::ObjectFileChosen); // "&Guardar" usable
        dialogs().answerFile(path);
        answerChooser("RadioButtonObj");
        m_test->click(item);
    }

    bool enabled(MenuEntry e) { return main().menuEntry(e)->isEnabled(); }
    // N&uevo, A&brir, &Guardar, Guar&dar como, &Cerrar, &Fuente, &Ejecutar, &Memoria, &Ruta.
    QString menuState() {
        // One digit for each entry in MenuEntry order, 1 for enabled: "110000000" means that only
        // N&uevo and A&brir can be used.
        QString r;
        for (std::size_t i = 0; i < kMenuEntries; ++i)
            r += main().menuEntry(static_cast<MenuEntry>(i))->isEnabled() ? u'1' : u'0';
        return r;
    }
    // Takes a memory address from 0, whereas setCell counts rows from 1.
    QStringList gridRow(int address) {
        return {QString::fromStdString(grid().cellAt(MemoryGrid::kDec, address)),
                QString::fromStdString(grid().cellAt(MemoryGrid::kOctal, address)),
                QString::fromStdString(grid().cellAt(MemoryGrid::kBinario, address))};
    }

private slots:
    void init() {
        m_test = std::make_unique<TestProgram>();
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_test->program.showMainWindow();
        // A caption left from an earlier data row could otherwise pass for one seen in this row.
        m_chooserCaption.clear();
    }
    void cleanup() {
        // The program goes first, while the folder it may have files in still exists.
        m_test.reset();
        m_dir.reset();
    }

    void chooserLayoutAndStartUpChoice() {
        TOptar* optar = w().Optar;
        QVERIFY(optar->isModal());
        QCOMPARE(optar->size(), QSize(197, 176));
        QCOMPARE(chooser<QGroupBox>("RadioGroup1")->title(), QString("Archivo"));
        QCOMPARE(fuente()->text(), QString("&Fuente"));
        QCOMPARE(objeto()->text(), QString("&Objeto"));
        QVERIFY(!fuente()->isChecked());
        QVERIFY(!objeto()->isChecked());
        QVERIFY(fuente()->isEnabled());
    }

    void eachCommandNamesTheChooser_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::newRow("open") << "Abrir1"
                              << "ABRIR";
        QTest::newRow("save") << "Guardar1"
                              << "GUARDAR";
        QTest::newRow("save as") << "Guardarcomo1"
                                 << "GUARDAR COMO";
    }
    void eachCommandNamesTheChooser() {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        // Enables the two save entries, which the rows for Guardar1 and Guardarcomo1 need.
        main().applyMenuEvent(MenuEvent::ObjectFileChosen);
        answerChooser(nullptr, false);
        m_test->click(item.toLatin1().constData());
        QCOMPARE(m_chooserCaption, caption);
        QVERIFY(m_chooserModal);
        QVERIFY(!w().Optar->isVisible());
        QVERIFY(dialogs().shown().empty());
    }

    // OK with nothing checked and Cancel with a choice both do nothing; the choice stays.
    void noChoiceOrCancelDoesNothingAndTheChoiceIsKept() {
        answerChooser(nullptr);
        m_test->click("Abrir1");
        QVERIFY(dialogs().shown().empty());
        answerChooser("RadioButtonObj", false);
        m_test->click("Abrir1");
        QVERIFY(dialogs().shown().empty());
        QVERIFY(objeto()->isChecked());

        // This timer presses OK without choosing, so it sees the choice left by the cancelled run.
        // The local can be captured by reference because the timer fires during the click below,
        // while this function is still active.
        bool checkedWhenShown = false;
        QTimer::singleShot(0, [&] {
            checkedWhenShown = objeto()->isChecked();
            chooser<QPushButton>("BitBtn1")->click();
        });
        m_test->click("Abrir1");
        QVERIFY(checkedWhenShown);
        // One dialog in total proves that the two earlier commands stopped at the chooser. No file
        // name was scripted, so this one ends as cancelled.
        QCOMPARE(dialogs().shown().size(), std::size_t(1));
        QCOMPARE(dialogs().shown()[0].text, QString("ABRIR - Archivo Objeto"));
    }

    void openDialogAndCancel() {
        const QString before = menuState();
        answerChooser("RadioButtonObj");
        m_test->click("Abrir1"); // the file dialog is cancelled
        QCOMPARE(dialogs().shown().size(), std::size_t(1));
        const ScriptedDialogs::Shown& d = dialogs().shown()[0];
        QCOMPARE(d.kind, ScriptedDialogs::Kind::OpenFile);
        QCOMPARE(d.request.title, QString("ABRIR - Archivo Objeto"));
        QCOMPARE(d.request.filter, kFilter);
        QCOMPARE(d.request.fileName, QString("*.ob4"));
        QVERIFY(d.request.directory.isEmpty());
        QCOMPARE(d.request.options, unsigned(Dialogs::PathMustExist | Dialogs::FileMustExist));
        // Cancelling the file dialog leaves the menu and the chooser alone; they change only once
        // a file has been chosen.
        QCOMPARE(menuState(), before);
        QVERIFY(fuente()->isEnabled());
        QVERIFY(!w().Optar->isVisible());
    }

    void loadAnsweredYes() {
        s().StartAddress = 0;
        // A leftover value at an address the image leaves at zero: the load must overwrite it, not
        // merge the image into the old memory.
        s().MP[7] = 99;
        const QString path = file("PROG.ob4");
        // Covers the first and last addresses, a word with all 16 bits set, and 4096, the first
        // value that needs more than 12 bits.
        WriteAll(path, image({{0, 05005}, {1, 0xFFFF}, {2, 4096}, {4091, 0}}));
        m_test->click("Modificar1");
        openObject(path, Dialogs::Button::Yes);

        const QString question =
            QString::fromUtf8("      Programa Objeto PROG.ob4 cargado con éxito\n"
                              "       en la MP de KORVALE+i4.\n\n"
                              "      ¿ Desea continuar ?");
        QCOMPARE(dialogs().texts(), (QStringList{"ABRIR - Archivo Objeto", question}));
        QCOMPARE(dialogs().shown()[1].kind, ScriptedDialogs::Kind::Confirmation);
        QCOMPARE(dialogs().shown()[1].buttons, Dialogs::Question::YesNo);
        QVERIFY(!dialogs().shown()[1].busyPointer);

        QCOMPARE(s().MP[0], 05005);
        QCOMPARE(s().MP[1], 0xFFFF);
        QCOMPARE(s().MP[2], 4096);
        QCOMPARE(s().MP[7], 0);
        QCOMPARE(s().MP[4091], 0);
        QCOMPARE(s().StartAddress, 0);
        // The decimal column shows the whole word as a signed 16-bit number, the other two only
        // its low 12 bits. So 0xFFFF reads -1 and 7777, and 4096 reads 0000 in octal.
        QCOMPARE(gridRow(1), (QStringList{"-1", "7777", "111111111111"}));
        QCOMPARE(gridRow(2), (QStringList{"4096", "0000", "000000000000"}));
        QCOMPARE(gridRow(4091), (QStringList{"0", "0000", "000000000000"}));
        // The shown editor shows the loaded image.
        QTableView* view = w().MEMORIA->StringGrid2;
        // Octal 05005 is 5 * 512 + 5 = 2565.
        QCOMPARE(view->model()->index(0, MemoryGrid::kDec).data().toString(), QString("2565"));

        QCOMPARE(main().windowTitle(), QString("KORVALE+i4 - PROG.ob4"));
        // After Yes, new, open and source are off, while save, save as, close, run, memory and
        // data path are on.
        QCOMPARE(menuState(), QString("001110111"));
        QVERIFY(!fuente()->isEnabled());
        QCOMPARE(w().Optar->isVisible(), false);
    }

    void loadAnsweredNoKeepsTheImageButNotTheMode() {
        const QString path = file("uno.ob4");
        WriteAll(path, image({{10, 1234}}));
        openObject(path, Dialogs::Button::No);
        QCOMPARE(s().MP[10], 1234);
        QCOMPARE(gridRow(10), (QStringList{"1234", "2322", "010011010010"}));
        QCOMPARE(main().windowTitle(), QString("KORVALE+i4"));
        // Only the choice of a file changed the menu.
        QCOMPARE(menuState(), QString("111100000"));
        QVERIFY(!fuente()->isEnabled());
    }

    void twoRecordsLeaveTheSecond() {
        const QString path = file("dos.ob4");
        // Address 6 is 2 in the first record and 0 in the second. Ending at 0 shows that the
        // second record replaces the first entirely.
        QByteArray bytes = image({{5, 1}, {6, 2}}) + image({{5, 3}});
        WriteAll(path, bytes);
        openObject(path, Dialogs::Button::No);
        QCOMPARE(s().MP[5], 3);
        QCOMPARE(s().MP[6], 0);
        QCOMPARE(gridRow(5)[0], QString("3"));
    }

    // A size that is not a whole number of records is refused before memory changes; the
    // menu and the chooser keep what the choice of the file did.
    void refusedFilesChangeNothing_data() {
        // A negative size stands for a special case: -1 creates no file and -2 creates a FIFO.
        // 8184 + 4092 bytes hold one good record, yet the whole file is refused.
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << 0 << "Read beyond end of file";
        QTest::newRow("short") << 100 << "Read beyond end of file";
        QTest::newRow("record and a half") << 8184 + 4092 << "Read beyond end of file";
        QTest::newRow("missing") << -1 << "File not found";
        // A FIFO is refused at once instead of freezing the window until a writer comes.
        QTest::newRow("fifo") << -2 << QString::fromUtf8("%1 no es un archivo común");
    }
    void refusedFilesChangeNothing() {
        QFETCH(int, size);
        QFETCH(QString, message);
        const QString path = file("malo.ob4");
        if (size >= 0)
            WriteAll(path, QByteArray(size, '\x11'));
        if (size == -2) {
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
            message = message.arg(path);
        }
        s().MP[3] = 77;
        grid().setWordTexts(3, 77);
        const auto memoryBefore = s().MP;
        // Taken after setWordTexts, so that a later difference can only come from the refused
        // load.
        const std::uint64_t gridBefore = grid().revision();
        openObject(path);
        QCOMPARE(dialogs().texts(), (QStringList{"ABRIR - Archivo Objeto", message}));
        QCOMPARE(dialogs().shown()[1].kind, ScriptedDialogs::Kind::Error);
        QVERIFY(!dialogs().shown()[1].busyPointer);
        // The busy pointer must be gone on the failure path too, both while the error shows and
        // afterwards.
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(s().MP == memoryBefore);
        QCOMPARE(grid().revision(), gridBefore);
        QCOMPARE(main().windowTitle(), QString("KORVALE+i4"));
        QCOMPARE(menuState(), QString("111100000"));
        QVERIFY(!fuente()->isEnabled());
    }

    void cerrarEndsObjectMode() {
        const QString path = file("prog.ob4");
        WriteAll(path, image({}));
        openObject(path, Dialogs::Button::Yes);
        QVERIFY(!fuente()->isEnabled());
        m_test->click("Cerrar1");
        QVERIFY(fuente()->isEnabled());
        // Closing clears the choice as well as enabling the source option again, unlike Cancel in
        // the chooser, which keeps the choice.
        QVERIFY(!fuente()->isChecked());
        QVERIFY(!objeto()->isChecked());
        QCOMPARE(menuState(), QString("110000000"));
    }

    void saveDialogForBothSaveCommands_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("save") << "Guardar1";
        QTest::newRow("save as") << "Guardarcomo1";
    }
    void saveDialogForBothSaveCommands() {
        QFETCH(QString, item);
        const QString path = file("uno.ob4");
        saveObject(path, item.toLatin1().constData());
        QCOMPARE(dialogs().shown().size(), std::size_t(1));
        const ScriptedDialogs::Shown& d = dialogs().shown()[0];
        QCOMPARE(d.kind, ScriptedDialogs::Kind::SaveFile);
        QCOMPARE(d.request.title, QString("GUARDAR COMO - Archivo Objeto"));
        QCOMPARE(d.request.filter, kFilter);
        QCOMPARE(d.request.fileName, QString("*.ob4"));
        QVERIFY(d.request.directory.isEmpty());
        QCOMPARE(d.request.options, unsigned(Dialogs::OverwritePrompt | Dialogs::FileMustExist));
        // The size is a full record even though nothing was loaded or edited.
        QCOMPARE(ReadAll(path).size(), 8184);
        QCOMPARE(main().windowTitle(), QString("KORVALE+i4"));
        QVERIFY(!w().Optar->isVisible());
    }

    // The image comes from the editor's "dec" column, which starts as "0000" everywhere
    // although memory holds the HALT guard at 4091.
    void saveAfterStartUpAndAfterModificar() {
        const QString path = file("cero.ob4");
        saveObject(path);
        QCOMPARE(ReadAll(path), QByteArray(8184, '\0'));

        // Modificar1 brings memory into the grid, so the guard word 3700 now reaches the file.
        m_test->click("Modificar1");
        saveObject(path);
        QCOMPARE(ReadAll(path), image({{4091, 3700}}));
        // Checks the byte order against literal bytes, independently of image().
        QCOMPARE(ReadAll(path).right(2), QByteArray("\x74\x0E", 2));
    }

    void saveKeepsTheLow16BitsOfEachCell() {
        // Grid row 1 is address 0, so these four cells become words 0 to 3. -1 is stored as
        // 0xFFFF, 70000 as 70000 - 65536 = 4464, $FFF is read as hexadecimal 4095, and leading
        // spaces are skipped.
        grid().setCell(MemoryGrid::kDec, 1, "-1");
        grid().setCell(MemoryGrid::kDec, 2, "70000");
        grid().setCell(MemoryGrid::kDec, 3, "$FFF");
        grid().setCell(MemoryGrid::kDec, 4, "  12");
        const QString path = file("bits.ob4");
        saveObject(path);
        QCOMPARE(ReadAll(path), image({{0, 0xFFFF}, {1, 4464}, {2, 4095}, {3, 12}}));
    }

    void roundTripIsByteExact() {
        QByteArray bytes(8184, '\0');
        // 37 is odd, so every run of 256 bytes holds each byte value once. Many words therefore
        // exceed 12 bits or read as negative, and a save limited to the 12 bits shown in octal
        // would fail.
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>((i * 37 + 11) & 0xFF);
        const QString in = file("in.ob4");
        const QString out = file("out.ob4");
        WriteAll(in, bytes);
        openObject(in, Dialogs::Button::Yes);
        // Drops the open dialog and its question, so the list below holds only what the save
        // showed.
        dialogs().clear();
        saveObject(out);
        QCOMPARE(dialogs().texts(), QStringList{"GUARDAR COMO - Archivo Objeto"});
        QCOMPARE(ReadAll(out), bytes);
    }

    // A cell that is not a number stops the save before the file is touched.
    void badCellKeepsTheOldFileWhole_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("message");
        QTest::newRow("word") << "abc"
                              << "'abc' is not a valid integer value";
        // An empty cell is an error too; it does not count as zero.
        QTest::newRow("empty") << ""
                               << "'' is not a valid integer value";
        QTest::newRow("accented") << QString::fromUtf8("ñ")
                                  << QString::fromUtf8("'ñ' is not a valid integer value");
    }
    void badCellKeepsTheOldFileWhole() {
        QFETCH(QString, cell);
        QFETCH(QString, message);
        m_test->click("Modificar1");
        QTableView* view = w().MEMORIA->StringGrid2;
        // Address 300 has good cells before it, so a save that wrote while converting would
        // already have damaged the old file.
        view->model()->setData(view->model()->index(300, MemoryGrid::kDec), cell);
        const QString path = file("viejo.ob4");
        const QByteArray old = image({{1, 1}});
        WriteAll(path, old);
        saveObject(path);
        QCOMPARE(dialogs().texts(), (QStringList{"GUARDAR COMO - Archivo Objeto", message}));
        QCOMPARE(ReadAll(path), old);
        // The old file must be the only one in the folder, so a failed save may not leave a
        // temporary file behind.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"viejo.ob4"});
    }

    void missingFolderIsReported() {
        // The save does not create the missing folders; it reports the same message as opening a
        // missing file.
        saveObject(file("no/hay/x.ob4"));
        QCOMPARE(dialogs().texts(),
                 (QStringList{"GUARDAR COMO - Archivo Objeto", "File not found"}));
    }
};

} // namespace kv4

QTEST_MAIN(kv4::ObjectFileTest)
#include "ObjectFileTest.moc"
