// Source documents through the main menu and the editor: new, open, save, save as, the
// save question on close and quit, encodings, line ends, the size limit and failed writes.
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <sys/stat.h>
#include <unistd.h>

#include "EditorFixture.h"
#include "gui/windows/main/TVPpal.h"
#include "gui/windows/registers/TReg.h"

using namespace kv4;
using Kind = ScriptedDialogs::Kind;
using Button = Dialogs::Button;

namespace {

// The blanks around the name and at both ends are part of the text, because the tests compare it
// exactly.
QString question(const QString& name) {
    return QStringLiteral(" \u00BF Guardar los cambios hechos en \"  %1  \" ? ").arg(name);
}

// Runs `body` with the rights of an ordinary user, so that folder permissions hold even when
// the tests run as root.
template <typename Body> void AsOrdinaryUser(Body body) {
    // Only the effective user changes. The real one stays root, which is what allows the second
    // call to go back to 0. For any other user the body simply runs as it is.
    const bool root = ::geteuid() == 0;
    if (root)
        QVERIFY(::seteuid(65534) == 0);
    body();
    if (root)
        QVERIFY(::seteuid(0) == 0);
}

} // namespace

class SourceDocumentTest : public QObject {
    Q_OBJECT
private slots:
    // Each test and each data row gets a new program, so the source name, the menu state and the
    // recorded dialogs start afresh. cleanup() also runs after a failed test, before the next
    // fixture is made.
    void init() { f = std::make_unique<EditorFixture>(); }
    void cleanup() { f.reset(); }

    void newDocumentClearsAndShowsTheEditor();
    void openLoadsTheFileAndLeavesTheMenu();
    void openDialogSettingsAndCancel();
    void newAfterOpenThenSaveAsksForAName();
    void saveOnANamedDocumentWritesWithoutDialog();
    void saveAsAlwaysShowsItsDialog();
    void roundTrips_data();
    void roundTrips();
    void paragraphSeparatorStaysACharacter();
    void sizeLimit_data();
    void sizeLimit();
    void unreadableFileChangesNothing();
    void failedWriteKeepsTheOldFile();
    void closeQuestionNamesTheDocument_data();
    void closeQuestionNamesTheDocument();
    void closeQuestionYesSavesTheSourceWhateverTheChooserHolds();
    void closeQuestionCancelKeepsTheEditorWithTheMenuChanged();
    void closeWithoutChangesAsksNothing();
    void newOrOpenAfterACancelledCloseAsksBeforeReplacingTheText();
    void cerrarCancelClosesTheOtherWindows();
    void cerrarStopsWhenTheSaveFails();
    void exitAsksAboutUnsavedText_data();
    void exitAsksAboutUnsavedText();
    void chooserCancelOrObjectLeavesTheSourceAlone();
    void quitAsksOnce_data();
    void quitAsksOnce();

private:
    std::unique_ptr<EditorFixture> f;
};

void SourceDocumentTest::newDocumentClearsAndShowsTheEditor() {
    f->editor().setEditorText("viejo\r\n");
    f->t.program.context().SourceFileName = f->file("viejo.kv4");
    // setEditorText() does not count as an edit, so the flag is set by hand to make the save
    // question appear.
    f->memo().document()->setModified(true);
    // Dialog answers are queued before the command that needs them, because the command runs to
    // its end inside click().
    f->t.dialogs.answer(Button::No);
    f->t.click("Nuevo1");
    QCOMPARE(f->t.dialogs.texts(), QStringList(question(QStringLiteral("viejo.kv4"))));
    // Forgets the question just checked, so that the count of zero at the end covers only what
    // came after it.
    f->t.dialogs.clear();
    QCOMPARE(f->editor().editorText(), std::string());
    QVERIFY(!f->editor().hasUnsavedChanges());
    QVERIFY(f->t.program.context().SourceFileName.isEmpty());
    QVERIFY(f->editor().isVisible());
    QCOMPARE(f->main().windowTitle(), QStringLiteral("KORVALE+i4 - [Sin T\u00EDtulo]"));
    QCOMPARE(enabledFlags(f->main()), QStringLiteral("001110000"));
    QCOMPARE(f->t.dialogs.shown().size(), std::size_t{0});
}

void SourceDocumentTest::openLoadsTheFileAndLeavesTheMenu() {
    const QString path = f->file("UNO.KV4");
    WriteAll(path, "LD A,/N;\r\nHALT;\r\n");
    f->open(path);
    QCOMPARE(f->editor().editorText(), std::string("LD A,/N;\r\nHALT;\r\n"));
    QCOMPARE(f->t.program.context().SourceFileName, path);
    QCOMPARE(f->main().windowTitle(), QStringLiteral("KORVALE+i4 - UNO.KV4"));
    QVERIFY(f->editor().isVisible());
    QVERIFY(!f->editor().hasUnsavedChanges());
    // Loading leaves the cursor at the start of the text, not behind the last character inserted.
    QCOMPARE(f->memo().textCursor().position(), 0);
    QCOMPARE(f->t.program.windows().Optar->windowTitle(), QStringLiteral("ABRIR"));
    QVERIFY(!f->t.program.windows().Optar->isVisible());
    // Right after start-up "&Guardar" waits for an assembly.
    QCOMPARE(enabledFlags(f->main()), QStringLiteral("110000000"));
    // No override cursor may be left once the file is loaded, or the whole program would go on
    // showing it.
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void SourceDocumentTest::openDialogSettingsAndCancel() {
    f->editor().setEditorText("se queda\r\n");
    // An empty optional plays the user cancelling the file dialog.
    f->t.dialogs.answerFile(std::nullopt);
    f->sourceCommand("Abrir1");
    // The file dialog is the only one: text put in by setEditorText() is not an unsaved change, so
    // no save question comes before it.
    QCOMPARE(f->t.dialogs.shown().size(), std::size_t{1});
    const auto& shown = f->t.dialogs.shown()[0];
    QCOMPARE(shown.kind, Kind::OpenFile);
    QCOMPARE(shown.request.title, QStringLiteral("ABRIR - Archivo Fuente"));
    QCOMPARE(shown.request.filter,
             QStringLiteral("KORVALE+i4     (*.kv4)|*.kv4|Archivo de Texto  (*.txt)|*.txt"));
    QCOMPARE(shown.request.fileName, QStringLiteral("*.kv4"));
    // Compared as a whole, so these two options must be set and no others.
    QCOMPARE(shown.request.options, unsigned{Dialogs::PathMustExist | Dialogs::FileMustExist});
    QCOMPARE(f->editor().editorText(), std::string("se queda\r\n"));
    QCOMPARE(f->main().windowTitle(), QStringLiteral("KORVALE+i4"));
}

void SourceDocumentTest::newAfterOpenThenSaveAsksForAName() {
    const QString path = f->file("uno.kv4");
    WriteAll(path, "HALT;\r\n");
    f->open(path);
    // The opened text is unchanged, so this asks nothing and adds no dialog to the record.
    f->t.click("Nuevo1");
    f->type(QStringLiteral("LD A,#1;"));
    f->t.dialogs.answerFile(std::nullopt);
    f->sourceCommand("Guardar1");
    QCOMPARE(f->t.program.windows().Optar->windowTitle(), QStringLiteral("GUARDAR"));
    const auto& shown = f->t.dialogs.shown();
    // Entry 0 is the dialog of open() above and entry 1 the one that "Guardar1" had to show,
    // because the new document has no name.
    QCOMPARE(shown.size(), std::size_t{2});
    QCOMPARE(shown[1].kind, Kind::SaveFile);
    QCOMPARE(shown[1].request.title, QStringLiteral("GUARDAR COMO - Archivo Fuente"));
    QCOMPARE(shown[1].request.filter, QStringLiteral("KORVALE+i4     (*.kv4)|*.kv4"));
    QCOMPARE(shown[1].request.fileName, QStringLiteral("*.kv4"));
    // Only this bit is tested; the dialog may carry other options too.
    QVERIFY(shown[1].request.options & Dialogs::OverwritePrompt);
    // The new document no longer belongs to uno.kv4, so a save must not reach that file. With the
    // dialog cancelled, the typed text also stays unsaved.
    QCOMPARE(ReadAll(path), QByteArray("HALT;\r\n"));
    QVERIFY(f->editor().hasUnsavedChanges());
}

void SourceDocumentTest::saveOnANamedDocumentWritesWithoutDialog() {
    const QString path = f->file("dos.kv4");
    f->t.click("Nuevo1");
    f->type(QStringLiteral("HALT;"));
    f->t.dialogs.answerFile(path);
    // Gives the document its name, which the later "Guardar1" uses without asking.
    f->sourceCommand("Guardarcomo1");
    f->type(QStringLiteral(" .END;"));
    QVERIFY(f->editor().hasUnsavedChanges());
    f->t.dialogs.clear();
    f->sourceCommand("Guardar1");
    QCOMPARE(f->t.dialogs.shown().size(), std::size_t{0});
    // The file holds the whole text, not just the part typed since the last save, and no line
    // break is added at its end.
    QCOMPARE(ReadAll(path), QByteArray("HALT; .END;"));
    QVERIFY(!f->editor().hasUnsavedChanges());
    QCOMPARE(f->main().windowTitle(), QStringLiteral("KORVALE+i4 - dos.kv4"));
}

void SourceDocumentTest::saveAsAlwaysShowsItsDialog() {
    const QString first = f->file("uno.kv4");
    const QString second = f->file("otro.kv4");
    f->t.click("Nuevo1");
    f->type(QStringLiteral("HALT;"));
    f->t.dialogs.answerFile(first);
    f->sourceCommand("Guardarcomo1");
    f->t.dialogs.clear();
    // The document is already named uno.kv4, and still the dialog must come; its answer becomes
    // the new name and caption.
    f->t.dialogs.answerFile(second);
    f->sourceCommand("Guardarcomo1");
    QCOMPARE(f->t.program.windows().Optar->windowTitle(), QStringLiteral("GUARDAR COMO"));
    QCOMPARE(f->t.dialogs.shown().size(), std::size_t{1});
    QCOMPARE(f->t.dialogs.shown()[0].kind, Kind::SaveFile);
    QCOMPARE(ReadAll(second), QByteArray("HALT;"));
    QCOMPARE(f->t.program.context().SourceFileName, second);
    QCOMPARE(f->main().windowTitle(), QStringLiteral("KORVALE+i4 - otro.kv4"));
}

void SourceDocumentTest::roundTrips_data() {
    // The bytes on disk, the text the editor shows with LF between lines, and the bytes expected
    // after saving it under another name.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("saved");
    // Every line break is saved as CR LF, whatever the file had.
    QTest::newRow("lone LF become CR LF")
        << QByteArray("LD A,/N;\nHALT;\n") << QStringLiteral("LD A,/N;\nHALT;\n")
        << QByteArray("LD A,/N;\r\nHALT;\r\n");
    // A lone CR and a CR LF count as one break each, giving three lines. The last line has no
    // break, and saving must not add one.
    QTest::newRow("lone CR and no final break")
        << QByteArray("; uno\r; dos\r\n; tres") << QStringLiteral("; uno\n; dos\n; tres")
        << QByteArray("; uno\r\n; dos\r\n; tres");
    // Accents, a no-break space and the euro sign, one byte each in Windows-1252.
    QTest::newRow("Windows-1252 comments")
        << QByteArray("; canci\xF3n del a\xF1o\xA0\x80\r\nHALT;\r\n")
        << QStringLiteral("; canci\u00F3n del a\u00F1o\u00A0\u20AC\nHALT;\n")
        << QByteArray("; canci\xF3n del a\xF1o\xA0\x80\r\nHALT;\r\n");
    // Characters Windows-1252 lacks keep the file in UTF-8.
    QTest::newRow("UTF-8 beyond Windows-1252")
        << QByteArray("; \xC3\xB1"
                      "and\xC3\xBA \xE2\x86\x92 \xCE\xA9\r\nHALT;\r\n")
        << QStringLiteral("; \u00F1and\u00FA \u2192 \u03A9\nHALT;\n")
        << QByteArray("; \xC3\xB1"
                      "and\xC3\xBA \xE2\x86\x92 \xCE\xA9\r\nHALT;\r\n");
    // The explicit length is needed because the bytes hold a NUL: 15 up to and including "HALT;",
    // the NUL and the 6 of "basura" make 22. Without it the array would end at the NUL and the row
    // would not test the cut.
    QTest::newRow("tabs and a NUL that ends the text")
        << QByteArray("LD\tA,#1;\r\nHALT;\0basura", 22) << QStringLiteral("LD\tA,#1;\nHALT;")
        << QByteArray("LD\tA,#1;\r\nHALT;");
}

void SourceDocumentTest::roundTrips() {
    QFETCH(QByteArray, file);
    QFETCH(QString, shown);
    QFETCH(QByteArray, saved);
    const QString in = f->file("entrada.kv4");
    const QString out = f->file("salida.kv4");
    WriteAll(in, file);
    f->open(in);
    // QPlainTextEdit turns a no-break space into a plain space in toPlainText(), so the expected
    // text is changed the same way. That the character itself survives is shown by the saved bytes
    // and by editorText() below.
    QCOMPARE(f->memo().toPlainText(), QString(shown).replace(u'\u00A0', u' '));
    // Each break starts a new block: two breaks make three blocks, and a break at the very end
    // leaves an empty last one.
    QCOMPARE(f->memo().document()->blockCount(), shown.count(u'\n') + 1);
    f->t.dialogs.answerFile(out);
    f->editor().SaveSourceFileAs();
    QCOMPARE(ReadAll(out), saved);
    // Loaded again, the saved file gives the same text.
    f->open(out);
    // editorText() gives UTF-8 with CR LF between lines, so the LF of the shown text is widened
    // before comparing. A no-break space is kept here.
    QCOMPARE(f->editor().editorText(), QString(shown).replace(u'\n', "\r\n").toStdString());
}

// U+2029 ends a block of Qt's documents; in a source it is a character like any other, and a
// pilcrow typed beside it stays a pilcrow.
void SourceDocumentTest::paragraphSeparatorStaysACharacter() {
    const QString in = f->file("parrafo.kv4");
    const QString out = f->file("salida.kv4");
    // E2 80 A9 is U+2029 in UTF-8 and C2 B6 is the pilcrow. The literal is split before "b"
    // because a hexadecimal escape would otherwise take that letter as one more digit.
    const QByteArray bytes("; a\xE2\x80\xA9"
                           "b \xC2\xB6\r\nHALT;\r\n");
    WriteAll(in, bytes);
    f->open(in);
    // Two CR LF make three blocks, the last one empty. Had the separator ended a block too, there
    // would be four.
    QCOMPARE(f->memo().document()->blockCount(), 3);
    // Unlike the block count, this leaves out the empty text after the final break.
    QCOMPARE(f->editor().textLines().size(), 2);
    f->t.dialogs.answerFile(out);
    f->editor().SaveSourceFileAs();
    QCOMPARE(ReadAll(out), bytes);

    // The pilcrow is typed after the last break, so the file must be the old bytes followed by C2
    // B6. The separator and the first pilcrow have to come through the second save unchanged.
    QTextCursor end = f->memo().textCursor();
    end.movePosition(QTextCursor::End);
    f->memo().setTextCursor(end);
    f->type(QString(u'\u00B6'));
    f->t.dialogs.answerFile(out);
    f->editor().SaveSourceFileAs();
    QCOMPARE(ReadAll(out), bytes + "\xC2\xB6");
}

void SourceDocumentTest::sizeLimit_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("accepted");
    // 32758 is the largest size that opens and 32759 the smallest that is refused; the last row is
    // well past the limit.
    QTest::newRow("32758 bytes") << 32758 << true;
    QTest::newRow("32759 bytes") << 32759 << false;
    QTest::newRow("64 KiB") << 65536 << false;
}

void SourceDocumentTest::sizeLimit() {
    QFETCH(int, size);
    QFETCH(bool, accepted);
    const QString small = f->file("corto.kv4");
    WriteAll(small, "HALT;\r\n");
    f->open(small);
    // Leaves unsaved text in the editor, so that a refused file can be seen to cost the user
    // nothing.
    f->type(QStringLiteral("; editado"));
    const QString big = f->file("largo.kv4");
    // Lines of 60 semicolons and a CR LF, 62 bytes each: the first break falls on bytes 60 and 61,
    // the next on 122 and 123. The total stays exactly `size`.
    QByteArray bytes(size, ';');
    for (int i = 60; i < size; i += 62) {
        bytes[i] = '\r';
        // When i is the last index there is no room for a pair; the LF then replaces the CR
        // instead of being written past the end.
        bytes[i + 1 < size ? i + 1 : i] = '\n';
    }
    WriteAll(big, bytes);
    f->t.dialogs.clear();
    // The edited text is not kept: No to the save question, then the open goes on.
    f->t.dialogs.answer(Button::No);
    f->open(big);
    if (accepted) {
        // The save question and the open dialog, with no error message after them.
        QCOMPARE(f->t.dialogs.shown().size(), std::size_t{2});
        QCOMPARE(f->t.program.context().SourceFileName, big);
        return;
    }
    // File dialogs are recorded by their title, so the order reads: question, open dialog, error.
    QCOMPARE(f->t.dialogs.texts(), QStringList({question(QStringLiteral("corto.kv4")),
                                                QStringLiteral("ABRIR - Archivo Fuente"),
                                                QStringLiteral("Text greater than 32K")}));
    // Answering No does not throw the text away yet. It is replaced only once the new file has
    // been accepted, so after a refusal the text, its flag, the name and the caption are as
    // before.
    QCOMPARE(f->editor().editorText(), std::string("HALT;\r\n; editado"));
    QVERIFY(f->editor().hasUnsavedChanges());
    QCOMPARE(f->t.program.context().SourceFileName, small);
    QCOMPARE(f->main().windowTitle(), QStringLiteral("KORVALE+i4 - corto.kv4"));
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void SourceDocumentTest::unreadableFileChangesNothing() {
    f->editor().setEditorText("HALT;\r\n");
    const QString missing = f->file("no-existe.kv4");
    f->open(missing);
    // The message is the last text because the open dialog, which supplied the name, was recorded
    // before it.
    QCOMPARE(f->t.dialogs.texts().last(), QStringLiteral("Cannot open file ") + missing);
    QCOMPARE(f->editor().editorText(), std::string("HALT;\r\n"));
    // The name of a file that could not be opened is not taken over, so a later save cannot go to
    // it.
    QVERIFY(f->t.program.context().SourceFileName.isEmpty());
    QCOMPARE(f->main().windowTitle(), QStringLiteral("KORVALE+i4"));
}

void SourceDocumentTest::failedWriteKeepsTheOldFile() {
    // A folder where nobody may create files, holding a file anybody may write.
    QVERIFY(::chmod(qPrintable(f->dir.path()), 0755) == 0);
    // The folder above was opened to everybody first, as QTemporaryDir gives access to its owner
    // only. Otherwise the ordinary user could not even reach the file, and the failure would have
    // another cause.
    const QString folder = f->file("solo-lectura");
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/UNO.KV4");
    f->t.click("Nuevo1");
    f->type(QStringLiteral("HALT;"));
    f->t.dialogs.answerFile(path);
    f->sourceCommand("Guardarcomo1");
    // With the file writable and its folder not, writing over the old file in place would succeed.
    // The error expected below therefore shows that a save needs to create a file in the folder.
    QVERIFY(::chmod(qPrintable(path), 0666) == 0);
    QVERIFY(::chmod(qPrintable(folder), 0555) == 0);

    f->type(QStringLiteral("; cambio"));
    f->t.dialogs.clear();
    // Only the command runs with reduced rights; the checks and the permission changes around it
    // keep those of the test.
    AsOrdinaryUser([&] { f->sourceCommand("Guardar1"); });
    QCOMPARE(f->t.dialogs.texts(),
             QStringList(QStringLiteral("Cannot create file ") + path + "\nFile access denied"));
    // The old content is whole, neither emptied nor partly overwritten, and the edit is still
    // marked as unsaved.
    QCOMPARE(ReadAll(path), QByteArray("HALT;"));
    QVERIFY(f->editor().hasUnsavedChanges());
    QCOMPARE(f->main().windowTitle(), QStringLiteral("KORVALE+i4 - UNO.KV4"));
    // Nothing but the old file may be in the folder, so a failed save leaves no temporary file
    // behind.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList(QStringLiteral("UNO.KV4")));

    // "Guar&dar como" into that folder: the name is taken, the caption is not.
    const QString other = folder + QStringLiteral("/DOS.KV4");
    f->t.dialogs.clear();
    f->t.dialogs.answerFile(other);
    AsOrdinaryUser([&] { f->sourceCommand("Guardarcomo1"); });
    QCOMPARE(f->t.dialogs.texts().last(),
             QStringLiteral("Cannot create file ") + other + "\nFile access denied");
    // The context already holds the new name though nothing was written, while the caption goes on
    // naming UNO.KV4.
    QCOMPARE(f->t.program.context().SourceFileName, other);
    QCOMPARE(f->main().windowTitle(), QStringLiteral("KORVALE+i4 - UNO.KV4"));
    QVERIFY(!QFile::exists(other));
    // Makes the folder writable again, so that the temporary folder can be removed with its
    // content when the tests do not run as root.
    QVERIFY(::chmod(qPrintable(folder), 0755) == 0);
}

void SourceDocumentTest::closeQuestionNamesTheDocument_data() {
    QTest::addColumn<bool>("named");
    QTest::addColumn<QString>("name");
    // A named document appears in the question by its file name without the folder, an untitled
    // one as in the caption.
    QTest::newRow("opened from UNO.KV4") << true << QStringLiteral("UNO.KV4");
    QTest::newRow("untitled") << false << QStringLiteral("Sin T\u00EDtulo");
}

void SourceDocumentTest::closeQuestionNamesTheDocument() {
    QFETCH(bool, named);
    QFETCH(QString, name);
    if (named) {
        WriteAll(f->file("UNO.KV4"), "HALT;\r\n");
        f->open(f->file("UNO.KV4"));
    } else {
        f->t.click("Nuevo1");
    }
    f->type(QStringLiteral("; cambio"));
    // open() has recorded its own dialog in the named case; without clearing it the count below
    // would be 2 there and 1 in the other.
    f->t.dialogs.clear();
    f->t.dialogs.answer(Button::No);
    f->editor().close();
    QCOMPARE(f->t.dialogs.shown().size(), std::size_t{1});
    QCOMPARE(f->t.dialogs.shown()[0].kind, Kind::Confirmation);
    QCOMPARE(f->t.dialogs.shown()[0].buttons, Dialogs::Question::YesNoCancel);
    QCOMPARE(f->t.dialogs.shown()[0].text, question(name));
    // No: the editor hides with its text and its flag.
    QVERIFY(!f->editor().isVisible());
    QVERIFY(f->editor().hasUnsavedChanges());
    QVERIFY(f->editor().editorText().ends_with("; cambio"));
    // The editor was only hidden, so it can be shown again with the text that was not saved.
    f->t.click("Editar1");
    QVERIFY(f->editor().isVisible());
}

void SourceDocumentTest::closeQuestionYesSavesTheSourceWhateverTheChooserHolds() {
    f->t.click("Nuevo1");
    f->type(QStringLiteral("HALT;"));
    // "&Objeto" is the chooser's last choice.
    f->answerChooser("RadioButtonObj");
    // Makes the object the chooser's last choice. The close question below must still save the
    // source, not what was chosen here.
    f->t.click("Guardar1");
    f->t.dialogs.clear();
    const QString path = f->file("fuente.kv4");
    // The answers are used in the order of the dialogs: Yes for the question, then a path for the
    // save dialog that follows because the document has no name.
    f->t.dialogs.answer(Button::Yes);
    f->t.dialogs.answerFile(path);
    f->editor().close();
    QCOMPARE(f->t.dialogs.shown().size(), std::size_t{2});
    QCOMPARE(f->t.dialogs.shown()[1].request.title,
             QStringLiteral("GUARDAR COMO - Archivo Fuente"));
    QCOMPARE(ReadAll(path), QByteArray("HALT;"));
    QVERIFY(!f->editor().isVisible());
    QVERIFY(!f->editor().hasUnsavedChanges());
    QCOMPARE(f->main().windowTitle(), QStringLiteral("KORVALE+i4 - fuente.kv4"));

    // Yes with the save dialog cancelled still closes.
    f->t.click("Editar1");
    f->type(QStringLiteral(" ;otra vez"));
    // The document was just saved as fuente.kv4, and with that name Yes would write without a
    // dialog. Clearing it brings the save dialog back, so that it can be cancelled.
    f->t.program.context().SourceFileName.clear();
    f->t.dialogs.answer(Button::Yes);
    f->t.dialogs.answerFile(std::nullopt);
    f->editor().close();
    QVERIFY(!f->editor().isVisible());
    // The window closes although nothing was saved, so the flag has to stay for a later question
    // to be asked.
    QVERIFY(f->editor().hasUnsavedChanges());
}

void SourceDocumentTest::closeQuestionCancelKeepsTheEditorWithTheMenuChanged() {
    f->t.click("Nuevo1");
    f->type(QStringLiteral("HALT;"));
    // The state while a new document is being edited, for comparison with the one after the
    // refused close.
    QCOMPARE(enabledFlags(f->main()), QStringLiteral("001110000"));
    f->t.dialogs.answer(Button::Cancel);
    f->editor().close();
    QVERIFY(f->editor().isVisible());
    QVERIFY(f->editor().hasUnsavedChanges());
    // The same flags as after a close that went through, although the editor is still open with
    // its text.
    QCOMPARE(enabledFlags(f->main()), QStringLiteral("110000000"));
}

// A Cancel in the close question leaves "N&uevo" and "A&brir" enabled while the text is unsaved:
// they ask the same question before replacing it, and Cancel keeps the student's text.
void SourceDocumentTest::newOrOpenAfterACancelledCloseAsksBeforeReplacingTheText() {
    WriteAll(f->file(QStringLiteral("otro.kv4")), "HALT;\r\n");
    f->t.click("Nuevo1");
    f->type(QStringLiteral("LD A,#5;"));
    f->t.dialogs.answer(Button::Cancel);
    f->editor().close();

    // Drops the question of the refused close, so that each check below sees exactly the one its
    // own command asked.
    f->t.dialogs.clear();
    f->t.dialogs.answer(Button::Cancel);
    f->t.click("Nuevo1");
    QCOMPARE(f->t.dialogs.texts(), QStringList(question(QStringLiteral("Sin T\u00EDtulo"))));
    QCOMPARE(f->memo().toPlainText(), QStringLiteral("LD A,#5;"));

    f->t.dialogs.clear();
    f->t.dialogs.answer(Button::Cancel);
    f->sourceCommand("Abrir1");
    // The question is the only text recorded: after Cancel the file dialog is not shown.
    QCOMPARE(f->t.dialogs.texts(), QStringList(question(QStringLiteral("Sin T\u00EDtulo"))));
    QCOMPARE(f->memo().toPlainText(), QStringLiteral("LD A,#5;"));

    // No discards the changes and goes on.
    f->t.dialogs.answer(Button::No);
    // Used only after the No; the question comes first and the file dialog second.
    f->t.dialogs.answerFile(f->file(QStringLiteral("otro.kv4")));
    f->sourceCommand("Abrir1");
    QCOMPARE(f->memo().toPlainText(), QStringLiteral("HALT;\n"));
    QVERIFY(!f->editor().hasUnsavedChanges());
}

void SourceDocumentTest::closeWithoutChangesAsksNothing() {
    f->t.click("Nuevo1");
    f->editor().close();
    QVERIFY(!f->editor().isVisible());
    // Typing is what makes a new document unsaved. Without it close() hides the editor with no
    // question.
    QCOMPARE(f->t.dialogs.shown().size(), std::size_t{0});
    QCOMPARE(enabledFlags(f->main()), QStringLiteral("110000000"));
}

void SourceDocumentTest::cerrarCancelClosesTheOtherWindows() {
    f->t.click("Nuevo1");
    f->type(QStringLiteral("HALT;"));
    TReg* reg = f->t.program.windows().Reg;
    reg->show();
    f->t.dialogs.answer(Button::Cancel);
    // The Cancel holds for the editor alone; the command still goes on to close the register
    // window.
    f->t.click("Cerrar1");
    QCOMPARE(f->t.dialogs.texts(), QStringList(question(QStringLiteral("Sin T\u00EDtulo"))));
    // "&Cerrar" shows the hourglass; the question comes with the normal pointer.
    QVERIFY(!f->t.dialogs.shown()[0].busyPointer);
    QVERIFY(f->editor().isVisible());
    QVERIFY(!reg->isVisible());
    // The caption loses the document's name although the editor stays open with its text.
    QCOMPARE(f->main().windowTitle(), QStringLiteral("KORVALE+i4"));
    QCOMPARE(enabledFlags(f->main()), QStringLiteral("110000000"));
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void SourceDocumentTest::cerrarStopsWhenTheSaveFails() {
    // The ordinary user must be able to enter the temporary folder, so that it is the inner
    // folder, made read-only below, that refuses the file.
    QVERIFY(::chmod(qPrintable(f->dir.path()), 0755) == 0);
    const QString folder = f->file("solo-lectura");
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(::chmod(qPrintable(folder), 0555) == 0);
    f->t.click("Nuevo1");
    f->type(QStringLiteral("HALT;"));
    // With a name already set, Yes saves straight to it. No file dialog comes in between, and the
    // texts below are just the question and the error.
    f->t.program.context().SourceFileName = folder + QStringLiteral("/UNO.KV4");
    TReg* reg = f->t.program.windows().Reg;
    reg->show();
    f->t.dialogs.answer(Button::Yes);
    AsOrdinaryUser([&] { f->t.click("Cerrar1"); });
    QCOMPARE(f->t.dialogs.texts(),
             QStringList({question(QStringLiteral("UNO.KV4")),
                          QStringLiteral("Cannot create file ") + folder +
                              "/UNO.KV4\nFile access denied"}));
    // The command ends there: the editor and the other windows stay open.
    QVERIFY(f->editor().isVisible());
    // Here lies the difference from a Cancel, after which the command goes on and closes this
    // window.
    QVERIFY(reg->isVisible());
    QVERIFY(f->editor().hasUnsavedChanges());
    // The command ends early on this path, and the busy pointer must be taken back there too.
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QVERIFY(::chmod(qPrintable(folder), 0755) == 0);
}

void SourceDocumentTest::exitAsksAboutUnsavedText_data() {
    QTest::addColumn<QList<int>>("answers"); // question, then save dialog (1 = a file)
    QTest::addColumn<bool>("quits");
    QTest::addColumn<bool>("written");
    // Each row gives the answers, whether the program ends and whether the file exists afterwards.
    // Yes is the only answer that leads to a save dialog, so only those rows have a second value.
    QTest::newRow("Yes saves and quits") << QList<int>{int(Button::Yes), 1} << true << true;
    QTest::newRow("Yes, save dialog cancelled, stays")
        << QList<int>{int(Button::Yes), 0} << false << false;
    QTest::newRow("No quits") << QList<int>{int(Button::No)} << true << false;
    QTest::newRow("Cancel stays") << QList<int>{int(Button::Cancel)} << false << false;
}

void SourceDocumentTest::exitAsksAboutUnsavedText() {
    QFETCH(QList<int>, answers);
    QFETCH(bool, quits);
    QFETCH(bool, written);
    f->t.program.showMainWindow();
    f->t.click("Nuevo1");
    f->type(QStringLiteral("HALT;"));
    const QString path = f->file("salir.kv4");
    f->t.dialogs.answer(static_cast<Button>(answers[0]));
    // A second value of 1 answers the save dialog with the path and 0 cancels it. Rows without one
    // queue nothing, because no save dialog is expected.
    if (answers.size() > 1)
        f->t.dialogs.answerFile(answers[1] ? std::optional<QString>(path) : std::nullopt);
    // Made before the command, since a spy counts only signals sent after its creation. A refused
    // exit must not send closed() at all.
    QSignalSpy closed(&f->main(), &TVPpal::closed);
    f->t.click("Salir1");
    // Only the first text is compared, because in the Yes rows the title of the save dialog
    // follows it.
    QCOMPARE(f->t.dialogs.texts().first(), question(QStringLiteral("Sin T\u00EDtulo")));
    QCOMPARE(closed.size(), quits ? 1 : 0);
    QCOMPARE(f->main().isVisible(), !quits);
    QCOMPARE(QFile::exists(path), written);
    if (written)
        QCOMPARE(ReadAll(path), QByteArray("HALT;"));
}

void SourceDocumentTest::chooserCancelOrObjectLeavesTheSourceAlone() {
    f->t.click("Nuevo1");
    f->type(QStringLiteral("HALT;"));
    // A null name cancels the chooser; the next answer picks the object instead. Neither may lead
    // to the source.
    f->answerChooser(nullptr);
    f->t.click("Guardar1");
    f->answerChooser("RadioButtonObj");
    f->t.click("Guardarcomo1");
    // Other dialogs, such as those for the object, are allowed here. What must not appear is a
    // dialog with a title used for the source file.
    for (const auto& shown : f->t.dialogs.shown())
        QVERIFY(shown.request.title != QStringLiteral("ABRIR - Archivo Fuente") &&
                shown.request.title != QStringLiteral("GUARDAR COMO - Archivo Fuente"));
    QVERIFY(f->editor().hasUnsavedChanges());
    QCOMPARE(f->editor().editorText(), std::string("HALT;"));
}

void SourceDocumentTest::quitAsksOnce_data() {
    QTest::addColumn<bool>("fromTheMenu"); // "&Salir", else the main window's close button
    QTest::addColumn<int>("answer");
    QTest::newRow("Salir, No ends the program") << true << int(Button::No);
    QTest::newRow("close, No ends the program") << false << int(Button::No);
    QTest::newRow("Salir, Cancel keeps everything") << true << int(Button::Cancel);
}

// The program's quit as it starts from the main window (main.cpp): one question, and its
// answer holds for the whole program.
void SourceDocumentTest::quitAsksOnce() {
    QFETCH(bool, fromTheMenu);
    QFETCH(int, answer);
    f->t.program.showMainWindow();
    f->t.click("Nuevo1");
    f->type(QStringLiteral("HALT;"));
    // Queued, so that quit() runs from the event loop after the main window has finished closing,
    // not in the middle of it.
    QObject::connect(&f->main(), &TVPpal::closed, qApp, &QApplication::quit, Qt::QueuedConnection);
    // A second question would be answered Cancel, refusing the quit: this ends the wait.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
    // The single answer given. A program that asks twice has none left for the second question.
    f->t.dialogs.answer(static_cast<Button>(answer));
    // The value tells how the loop ended: 0 by the program's own quit, 1 by the time limit above
    // and 2 by the timer of the Cancel row.
    int ended = -1;
    // Runs the command from inside the event loop. Started before exec(), a quit would have no
    // loop to end.
    QTimer::singleShot(0, qApp, [&] {
        if (fromTheMenu)
            f->t.click("Salir1");
        else
            f->main().close();
        // After a Cancel nothing ends the loop by itself. The short delay gives a wrongly queued
        // quit time to arrive first, which would give 0 instead of 2.
        if (answer == int(Button::Cancel))
            QTimer::singleShot(100, qApp, [] { QCoreApplication::exit(2); });
    });
    ended = QApplication::exec();
    // Exactly one question for the whole quit, whichever way it was started.
    QCOMPARE(f->t.dialogs.texts(), QStringList{question(QStringLiteral("Sin T\u00EDtulo"))});
    if (answer == int(Button::No)) {
        QCOMPARE(ended, 0);
        QVERIFY(!f->main().isVisible());
        QVERIFY(!f->editor().isVisible());
    } else {
        QCOMPARE(ended, 2);
        QVERIFY(f->main().isVisible());
        QVERIFY(f->editor().isVisible());
        QVERIFY(f->editor().hasUnsavedChanges());
        // A refused quit must also take back the closing state, or the main window would go on as
        // if it were ending.
        QVERIFY(!f->main().isClosing());
    }
}

QTEST_MAIN(SourceDocumentTest)
#include "SourceDocumentTest.moc"
