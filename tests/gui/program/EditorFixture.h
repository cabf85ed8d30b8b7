#pragma once

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "gui/windows/source/TFuente.h"
#include "gui/windows/source/TOptar.h"
#include "support/QtFiles.h"
#include "support/TestProgram.h"

namespace kv4 {

// A program with its editor, files in a fresh folder, and the chooser answered by clicks.
struct EditorFixture {
    TestProgram t;
    QTemporaryDir dir;

    // A program whose editor holds a new, empty text ("N&uevo"), with no dialog left over.
    static std::unique_ptr<EditorFixture> withNewText() {
        auto f = std::make_unique<EditorFixture>();
        f->t.click("Nuevo1");
        f->t.dialogs.clear();
        return f;
    }

    TFuente& editor() { return *t.program.windows().Fuente; }
    QPlainTextEdit& memo() { return *editor().memo(); }
    TVPpal& main() { return t.program.mainWindow(); }
    QString file(const QString& name) const { return dir.filePath(name); }

    // The chooser that the next command shows gets `option` ("RadioButtonFte",
    // "RadioButtonObj") checked and OK, or Cancel when `option` is null.
    void answerChooser(const char* option) {
        QTimer::singleShot(0, [this, option] {
            TOptar* optar = t.program.windows().Optar;
            QVERIFY(optar->isVisible());
            if (option)
                optar->findChild<QRadioButton*>(QString::fromLatin1(option))->click();
            optar
                ->findChild<QPushButton*>(option ? QStringLiteral("BitBtn1")
                                                 : QStringLiteral("BitBtn2"))
                ->click();
        });
    }

    // A main-menu file command with "&Fuente" chosen.
    void sourceCommand(const char* item) {
        answerChooser("RadioButtonFte");
        t.click(item);
    }

    void open(const QString& path) {
        t.dialogs.answerFile(path);
        sourceCommand("Abrir1");
    }

    // Types at the end of the text, as the user does.
    void type(const QString& text) {
        memo().moveCursor(QTextCursor::End);
        QTest::keyClicks(&memo(), text);
    }
};

} // namespace kv4
