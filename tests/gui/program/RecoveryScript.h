#pragma once

#include <QStringList>
#include <QTest>
#include <QWidget>

namespace kv4 {

// What the recovery tests type into the editor: a tab, runs of blanks, a letter beyond ASCII, an
// empty line and no line end after the last one.
inline const QStringList kTypedLines = {
    QStringLiteral("        .ORG 10"),
    QStringLiteral("INICIO\tLD A,#5   ; ca\u00F1\u00F3n"),
    QString(),
    QStringLiteral("        HALT"),
};

// The editor's text after typing them.
inline QString TypedText() {
    return kTypedLines.join(QStringLiteral("\r\n"));
}

// Types the lines with keys, as the user does; keyClicks takes only ASCII.
inline void TypeLines(QWidget* editor) {
    for (qsizetype i = 0; i < kTypedLines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(editor, Qt::Key_Return);
        for (const QChar c : kTypedLines[i]) {
            if (c.unicode() < 0x80)
                QTest::keyClicks(editor, QString(c));
            else
                QTest::sendKeyEvent(QTest::KeyAction::Click, editor, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        }
    }
}

} // namespace kv4
