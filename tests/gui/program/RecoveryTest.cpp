// Typed work that was never saved survives a killed program: the recovery file, the question at
// the next start, and the cases that leave no file behind.
#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <limits>

#include "EditorFixture.h"
#include "RecoveryScript.h"
#include "files/Recovery.h"
#include "gui/windows/source/SourceRecovery.h"
#include "gui/kit/Settings.h"

using namespace kv4;
using Button = Dialogs::Button;

namespace {

QStringList RecoveryFiles() {
    return QDir(StateFolder()).entryList({QStringLiteral("*.recovery")}, QDir::Files);
}

// A recovery file as a program that ended without saving leaves it.
void LeaveRecoveryFile(const RecoveredSource& source) {
    auto slot = RecoverySlot::Create(QFile::encodeName(StateFolder()).toStdString());
    QVERIFY(slot && slot->write(source));
}

QString Question(const QString& name, qint64 savedAt) {
    return RecoveryQuestion({QFile::encodeName(name).toStdString(), {}, savedAt});
}

} // namespace

class RecoveryTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QDir(StateFolder()).removeRecursively(); }

    void aKilledProgramsTypingIsRecoveredExactly();
    void noDeletesTheFileAndNothingIsAskedAgain();
    void aDismissedQuestionKeepsTheFileForTheNextStart();
    void anOversizedFileGivesBackItsStartAndGoes();
    void aDamagedFileGoesOnlyWhenTheUserSaysSo();
    void theQuestionNamesTheFileAndTheTime();
    void aRecoveredTextIsSavedToItsOwnFile();
    void savingClosingAndQuittingLeaveNoFile();
    void assemblingKeepsTheFileOfAnUnsavedText();
    void severalFilesAreOfferedOldestFirst();

private:
    // Starts the whole program in a process of its own, types the script into a new source and
    // returns the recovery file it wrote; the process is left running.
    QString typeInAnotherProgram(QProcess& typist);
};

QString RecoveryTest::typeInAnotherProgram(QProcess& typist) {
    typist.setProgram(QCoreApplication::applicationDirPath() + "/kv4-recovery-typist");
    typist.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    typist.start();
    if (!typist.waitForStarted(10000))
        return {};
    // The file comes a few seconds after the last key.
    while (!typist.canReadLine())
        if (!typist.waitForReadyRead(30000))
            return {};
    return QString::fromLocal8Bit(typist.readLine()).trimmed();
}

void RecoveryTest::aKilledProgramsTypingIsRecoveredExactly() {
    QProcess typist;
    const QString written = typeInAnotherProgram(typist);
    QVERIFY2(!written.isEmpty(), "no recovery file was written");
    {
        // A second program started meanwhile neither asks about the file nor takes it.
        EditorFixture other;
        OfferRecoveredSources(other.t.program.context());
        QVERIFY(other.t.dialogs.shown().empty());
        QVERIFY(QFile::exists(written));
    }

    ::kill(static_cast<pid_t>(typist.processId()), SIGKILL);
    QVERIFY(typist.waitForFinished(10000));
    QCOMPARE(typist.exitStatus(), QProcess::CrashExit);

    EditorFixture f;
    f.t.dialogs.answer(Button::Yes);
    OfferRecoveredSources(f.t.program.context());
    QCOMPARE(f.t.dialogs.texts().size(), 1);
    QVERIFY(f.t.dialogs.texts()[0].startsWith(QStringLiteral(
        "Se encontr\u00F3 un programa fuente sin guardar: \"  Sin T\u00EDtulo  \", del ")));
    QCOMPARE(QString::fromStdString(f.editor().editorText()), TypedText());
    QVERIFY(f.editor().isVisible());
    QVERIFY(f.editor().hasUnsavedChanges());
    QVERIFY(f.t.program.context().SourceFileName.isEmpty());
    // The file is this program's now, named after it, kept until the text is saved or given up.
    QCOMPARE(RecoveryFiles().size(), 1);
    QVERIFY(RecoveryFiles()[0].startsWith(
        QStringLiteral("fuente-%1-").arg(QCoreApplication::applicationPid())));
    QCOMPARE(RecoverySlot::TakeOrphans(QFile::encodeName(StateFolder()).toStdString()).size(), 0u);

    QCOMPARE(enabledFlags(f.main()), QStringLiteral("001110000"));
    f.t.dialogs.answer(Button::No);
    f.editor().close();
    QCOMPARE(f.t.dialogs.texts().size(), 2);
    QVERIFY(RecoveryFiles().isEmpty());
}

void RecoveryTest::noDeletesTheFileAndNothingIsAskedAgain() {
    QProcess typist;
    const QString written = typeInAnotherProgram(typist);
    QVERIFY(!written.isEmpty());
    ::kill(static_cast<pid_t>(typist.processId()), SIGKILL);
    QVERIFY(typist.waitForFinished(10000));
    {
        EditorFixture f;
        f.t.dialogs.answer(Button::No);
        OfferRecoveredSources(f.t.program.context());
        QCOMPARE(f.t.dialogs.texts().size(), 1);
        QVERIFY(!f.editor().isVisible());
        QCOMPARE(f.editor().editorText(), std::string());
    }
    QVERIFY(!QFile::exists(written));
    QCOMPARE(QDir(StateFolder()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    EditorFixture again;
    OfferRecoveredSources(again.t.program.context());
    QVERIFY(again.t.dialogs.shown().empty());
}

void RecoveryTest::aDismissedQuestionKeepsTheFileForTheNextStart() {
    LeaveRecoveryFile({"/a/prog.kv4", "LD A,#1", 100});
    const QStringList left = RecoveryFiles();
    QCOMPARE(left.size(), 1);
    // Escape or the close button, and then a question nobody answered at all.
    for (int start = 0; start < 2; ++start) {
        EditorFixture f;
        if (start == 0)
            f.t.dialogs.dismiss();
        OfferRecoveredSources(f.t.program.context());
        QCOMPARE(f.t.dialogs.texts().size(), 1);
        QVERIFY(!f.editor().isVisible());
        QCOMPARE(RecoveryFiles(), left);
    }
    EditorFixture f;
    f.t.dialogs.answer(Button::No);
    OfferRecoveredSources(f.t.program.context());
    QCOMPARE(f.t.dialogs.texts().size(), 1);
    QVERIFY(RecoveryFiles().isEmpty());
}

void RecoveryTest::anOversizedFileGivesBackItsStartAndGoes() {
    // 80 MiB of text, all but its first lines a hole in the file.
    const QString path = StateFolder() + QStringLiteral("/fuente-99999999-1-1.recovery");
    QByteArray lines;
    while (lines.size() < qsizetype(kRecoveredTextLimit) + 100)
        lines += "        LD A,#1\r\n";
    const qint64 size = qint64(80) << 20;
    const QByteArray head = "KV4 recuperacion 1\nsaved=2\n17\nfile=0\n\ntext=" +
                            QByteArray::number(size) + "\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(head + lines);
        QVERIFY(file.resize(head.size() + size + 1));
        QVERIFY(file.seek(head.size() + size));
        file.write("\n");
    }
    EditorFixture f;
    f.t.dialogs.answer(Button::Yes);
    OfferRecoveredSources(f.t.program.context());
    const std::string text = f.editor().editorText();
    QVERIFY(text.size() <= kRecoveredTextLimit && text.size() > kRecoveredTextLimit - 20);
    QCOMPARE(QByteArray::fromStdString(text), lines.left(qsizetype(text.size())));
    QCOMPARE(f.t.dialogs.texts().size(), 2);
    QCOMPARE(f.t.dialogs.texts()[1],
             QStringLiteral("S\u00F3lo se recuperaron los primeros %1 bytes del programa fuente; "
                            "los %2 bytes siguientes no caben en el editor y no se recuperaron.")
                 .arg(text.size())
                 .arg(size - qint64(text.size())));
    // The program keeps what it shows; the oversized file is gone.
    f.editor().recovery().update();
    QCOMPARE(RecoveryFiles().size(), 1);
    QVERIFY(!QFile::exists(path));
    QVERIFY(QFileInfo(StateFolder() + u'/' + RecoveryFiles()[0]).size() <
            2 * qint64(kRecoveredTextLimit));
}

void RecoveryTest::aDamagedFileGoesOnlyWhenTheUserSaysSo() {
    const QString path = StateFolder() + QStringLiteral("/fuente-99999999-1-1.recovery");
    WriteAll(path, "KV4 recuperacion 1\nsaved=1\n");
    const QString question =
        QStringLiteral("El archivo de recuperaci\u00F3n \"  %1  \" est\u00E1 da\u00F1ado y no se "
                       "puede recuperar. \u00BF Borrarlo ? ")
            .arg(path);
    for (const bool dismissed : {true, false}) {
        EditorFixture f;
        if (dismissed)
            f.t.dialogs.dismiss();
        else
            f.t.dialogs.answer(Button::No);
        OfferRecoveredSources(f.t.program.context());
        QCOMPARE(f.t.dialogs.texts(), QStringList{question});
        QVERIFY(QFile::exists(path));
    }
    EditorFixture f;
    f.t.dialogs.answer(Button::Yes);
    OfferRecoveredSources(f.t.program.context());
    QCOMPARE(f.t.dialogs.texts(), QStringList{question});
    QVERIFY(!QFile::exists(path));
}

void RecoveryTest::theQuestionNamesTheFileAndTheTime() {
    const QDateTime when(QDate(2026, 3, 9), QTime(8, 5));
    const qint64 at = when.toSecsSinceEpoch();
    QCOMPARE(Question("/home/ana/prueba.kv4", at),
             QStringLiteral("Se encontr\u00F3 un programa fuente sin guardar: \"  prueba.kv4  \", "
                            "del 09/03/2026 a las 08:05. \u00BF Recuperarlo ? "));
    QCOMPARE(Question("", at),
             QStringLiteral("Se encontr\u00F3 un programa fuente sin guardar: \"  Sin T\u00EDtulo  "
                            "\", del 09/03/2026 a las 08:05. \u00BF Recuperarlo ? "));
    // A time no clock gives is left out.
    for (const qint64 impossible : {std::numeric_limits<qint64>::max(),
                                    std::numeric_limits<qint64>::min(), qint64(1) << 50,
                                    -(qint64(1) << 50)})
        QCOMPARE(Question("/home/ana/prueba.kv4", impossible),
                 QStringLiteral("Se encontr\u00F3 un programa fuente sin guardar: \"  prueba.kv4  "
                                "\". \u00BF Recuperarlo ? "));
    // The earliest and the latest the question shows whole.
    QVERIFY(Question("", 0).contains(QStringLiteral(" a las ")));
    QVERIFY(Question("", QDateTime(QDate(9999, 12, 30), QTime(12, 0)).toSecsSinceEpoch())
                .contains(QStringLiteral("del 30/12/9999 a las 12:00.")));
}

void RecoveryTest::aRecoveredTextIsSavedToItsOwnFile() {
    EditorFixture f;
    const QString path = f.file("prog.kv4");
    WriteAll(path, "        HALT\r\n");
    LeaveRecoveryFile({QFile::encodeName(path).toStdString(), "  LD A,#1\r\n  HALT", 7});

    f.t.dialogs.answer(Button::Yes);
    OfferRecoveredSources(f.t.program.context());
    QCOMPARE(f.t.program.context().SourceFileName, path);
    QCOMPARE(f.main().windowTitle(), QStringLiteral("KORVALE+i4 - prog.kv4"));
    // "&Guardar" writes the file it belongs to, without asking for a name.
    f.sourceCommand("Guardar1");
    QCOMPARE(f.t.dialogs.texts().size(), 1);
    QCOMPARE(ReadAll(path), QByteArray("  LD A,#1\r\n  HALT"));
    QVERIFY(!f.editor().hasUnsavedChanges());
    QVERIFY(RecoveryFiles().isEmpty());
}

void RecoveryTest::savingClosingAndQuittingLeaveNoFile() {
    EditorFixture f;
    f.t.click("Nuevo1");
    SourceRecovery& recovery = f.editor().recovery();
    f.type(QStringLiteral("LD A,#1"));
    // A few seconds after the last change, without anything else happening.
    QTRY_VERIFY_WITH_TIMEOUT(!RecoveryFiles().isEmpty(), 3 * SourceRecovery::kDelayMs);

    const QString path = f.file("uno.kv4");
    f.t.dialogs.answerFile(path);
    f.sourceCommand("Guardarcomo1");
    QVERIFY(RecoveryFiles().isEmpty());
    f.type(QStringLiteral(" ; x"));
    recovery.update();
    const QString written = recovery.filePath();
    QVERIFY(QFile::exists(written));
    QCOMPARE(RecoverySlot::TakeOrphans(QFile::encodeName(StateFolder()).toStdString()).size(), 0u);
    // Typed back to what the file holds: nothing is left to recover.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(f.editor().memo(), Qt::Key_Backspace);
    recovery.update();
    QVERIFY(RecoveryFiles().isEmpty());

    // Closing the editor without saving.
    f.type(QStringLiteral(" ; y"));
    recovery.update();
    QVERIFY(!RecoveryFiles().isEmpty());
    f.t.dialogs.answer(Button::No);
    f.editor().close();
    QVERIFY(!f.editor().isVisible());
    QVERIFY(RecoveryFiles().isEmpty());

    // Quitting without saving.
    f.editor().show();
    f.type(QStringLiteral(" ; z"));
    recovery.update();
    QVERIFY(!RecoveryFiles().isEmpty());
    f.t.dialogs.answer(Button::No);
    QVERIFY(f.main().close());
    QVERIFY(RecoveryFiles().isEmpty());
    f.type(QStringLiteral("!"));
    recovery.update();
    QVERIFY(RecoveryFiles().isEmpty());
    QCOMPARE(QDir(StateFolder()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
}

void RecoveryTest::assemblingKeepsTheFileOfAnUnsavedText() {
    EditorFixture f;
    f.t.click("Nuevo1");
    f.type(QStringLiteral("        HALT"));
    trigger(&f.editor(), "Ensamblar1");
    // The save question no longer comes, but no file holds the text.
    QVERIFY(!f.editor().hasUnsavedChanges());
    f.editor().recovery().update();
    QCOMPARE(RecoveryFiles().size(), 1);
}

void RecoveryTest::severalFilesAreOfferedOldestFirst() {
    LeaveRecoveryFile({"/a/primero.kv4", "uno", 100});
    QTest::qWait(20);
    LeaveRecoveryFile({"/a/segundo.kv4", "dos", 200});
    QTest::qWait(20);
    LeaveRecoveryFile({"/a/tercero.kv4", "tres", 300});

    EditorFixture f;
    // Yes to the first; No to the second deletes it; Yes to the third asks the save question
    // for the first, whose Cancel keeps the third for the next start.
    for (Button b : {Button::Yes, Button::No, Button::Yes, Button::Cancel})
        f.t.dialogs.answer(b);
    OfferRecoveredSources(f.t.program.context());
    const QStringList texts = f.t.dialogs.texts();
    QCOMPARE(texts.size(), 4);
    QVERIFY(texts[0].contains(QStringLiteral("\"  primero.kv4  \"")));
    QVERIFY(texts[1].contains(QStringLiteral("\"  segundo.kv4  \"")));
    QVERIFY(texts[2].contains(QStringLiteral("\"  tercero.kv4  \"")));
    QCOMPARE(texts[3],
             QStringLiteral(" \u00BF Guardar los cambios hechos en \"  primero.kv4  \" ? "));
    QCOMPARE(f.editor().editorText(), std::string("uno"));
    QCOMPARE(RecoveryFiles().size(), 2);

    // The first is this program's; only the third is offered to another start.
    EditorFixture next;
    next.t.dialogs.answer(Button::No);
    OfferRecoveredSources(next.t.program.context());
    QCOMPARE(next.t.dialogs.texts().size(), 1);
    QVERIFY(next.t.dialogs.texts()[0].contains(QStringLiteral("tercero.kv4")));
    QCOMPARE(RecoveryFiles().size(), 1);
}

QTEST_MAIN(RecoveryTest)
#include "RecoveryTest.moc"
