/*
 * Finds, replaces and jumps to a line in the editor it is given, from a strip whose rows depend on
 * the mode. start chooses the rows and fills the first box; after that the buttons and the Enter
 * key lead to the same methods. A search starts at the editor's cursor and leaves its match
 * selected there, and replaceOne relies on that selection to know what to replace. Messages go
 * through say, and close gives the keyboard back to the editor.
 */
#include "gui/windows/source/FindPanel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

namespace kv4 {

namespace {

// The row must already have its layout, as Row gives it. With TabFocus a mouse click does not take
// the keyboard away from the text box.
QPushButton* Button(QWidget* row, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, row);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    row->layout()->addWidget(b);
    return b;
}

// Returns the row and hands its text box back through `box`; the stretch of 1 gives the box the
// spare width.
QWidget* Row(QWidget* parent, const QString& caption, QLineEdit*& box, const char* boxName) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 2, 4, 2);
    auto* label = new QLabel(caption, row);
    box = new QLineEdit(row);
    box->setObjectName(QString::fromLatin1(boxName));
    label->setBuddy(box);
    layout->addWidget(label);
    layout->addWidget(box, 1);
    return row;
}

} // namespace

FindPanel::FindPanel(QPlainTextEdit* edit, QWidget* parent) : QWidget(parent), m_edit(edit) {
    setObjectName(QStringLiteral("FindPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_findRow = Row(this, QStringLiteral("&Buscar:"), m_find, "FindText");
    m_case = new QCheckBox(QStringLiteral("&May\u00FAsculas"), m_findRow);
    m_case->setObjectName(QStringLiteral("MatchCase"));
    m_findRow->layout()->addWidget(m_case);
    connect(Button(m_findRow, "FindPrevious", QStringLiteral("&Anterior")), &QPushButton::clicked,
            this, [this] { findNext(true); });
    // The lambda drops the bool that clicked carries, which would otherwise arrive as `backwards`.
    connect(Button(m_findRow, "FindNext", QStringLiteral("&Siguiente")), &QPushButton::clicked,
            this, [this] { findNext(); });
    column->addWidget(m_findRow);

    m_replaceRow = Row(this, QStringLiteral("&Reemplazar por:"), m_replace, "ReplaceText");
    connect(Button(m_replaceRow, "ReplaceOne", QStringLiteral("Reem&plazar")),
            &QPushButton::clicked, this, [this] { replaceOne(); });
    connect(Button(m_replaceRow, "ReplaceAll", QStringLiteral("Reemplazar &todo")),
            &QPushButton::clicked, this, [this] { replaceAll(); });
    column->addWidget(m_replaceRow);

    m_lineRow = Row(this, QStringLiteral("Ir a la &l\u00EDnea:"), m_line, "LineNumber");
    // The validator limits typing but lets an empty box through, so goToLine checks the number
    // again.
    m_line->setValidator(new QIntValidator(1, 999999, m_line));
    connect(Button(m_lineRow, "GoToLine", QStringLiteral("&Ir")), &QPushButton::clicked, this,
            [this] { goToLine(); });
    column->addWidget(m_lineRow);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("FindStatus"));
    m_status->setContentsMargins(6, 0, 6, 2);
    column->addWidget(m_status);

    for (QLineEdit* box : {m_find, m_replace, m_line})
        box->installEventFilter(this);
    // textEdited fires for the user's typing only, not for the setText in start. An old "not
    // found" message goes away as soon as the search text is edited.
    connect(m_find, &QLineEdit::textEdited, this, [this] { say({}); });
    say({});
    hide();
}

void FindPanel::start(Mode mode) {
    m_mode = mode;
    // Find shows the first row, Replace the first two, and GoToLine the line row alone.
    m_findRow->setVisible(mode != Mode::GoToLine);
    m_replaceRow->setVisible(mode == Mode::Replace);
    m_lineRow->setVisible(mode == Mode::GoToLine);
    say({});
    QLineEdit* first = mode == Mode::GoToLine ? m_line : m_find;
    if (mode == Mode::GoToLine) {
        // Blocks count from 0 and the box from 1: with the cursor in the first line it proposes 1.
        m_line->setText(QString::number(m_edit->textCursor().blockNumber() + 1));
    } else {
        // A selection within one line is what the user wants to look for.
        const QString selected = m_edit->textCursor().selectedText();
        // selectedText separates lines with ParagraphSeparator, not with a newline. A selection
        // over several lines leaves the previous search text in place.
        if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
            m_find->setText(selected);
    }
    show();
    first->setFocus();
    first->selectAll();
}

bool FindPanel::findNext(bool backwards) {
    const QString text = m_find->text();
    // With nothing to look for, the panel opens for the user to type it, and no search is made.
    if (text.isEmpty()) {
        start(Mode::Find);
        return false;
    }
    QTextDocument::FindFlags flags;
    if (backwards)
        flags |= QTextDocument::FindBackward;
    if (m_case->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    const QTextDocument* doc = m_edit->document();
    // A forward search starts at the end of the current selection and a backward one at its start,
    // so repeated calls move on from match to match.
    QTextCursor found = doc->find(text, m_edit->textCursor(), flags);
    if (found.isNull()) {
        // Round the end (or the start) of the text, once.
        QTextCursor from(m_edit->document());
        if (backwards)
            from.movePosition(QTextCursor::End);
        found = doc->find(text, from, flags);
    }
    // The editor's cursor has not been touched yet, so a failed search leaves the user's place and
    // selection as they were.
    if (found.isNull()) {
        say(QStringLiteral("No se encontr\u00F3 \"%1\".").arg(text));
        return false;
    }
    say({});
    m_edit->setTextCursor(found);
    m_edit->centerCursor();
    return true;
}

// Replaces only when the selection is already a match, so the first click may merely find one and
// the second replaces it and moves to the next. The result tells whether another match was found,
// not whether anything was replaced.
bool FindPanel::replaceOne() {
    const Qt::CaseSensitivity cs = m_case->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QTextCursor c = m_edit->textCursor();
    if (c.hasSelection() && c.selectedText().compare(m_find->text(), cs) == 0 &&
        !m_find->text().isEmpty())
        c.insertText(m_replace->text());
    return findNext();
}

int FindPanel::replaceAll() {
    const QString text = m_find->text();
    if (text.isEmpty())
        return 0;
    QTextDocument::FindFlags flags;
    if (m_case->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    QTextDocument* doc = m_edit->document();
    int count = 0;
    // One step for "Deshacer".
    QTextCursor edit(doc);
    edit.beginEditBlock();
    // The search goes on from behind the inserted text, so a replacement that contains the search
    // text is not searched again: "a" by "aa" turns "aba" into "aabaa" with two replacements. It
    // starts at 0 and never wraps, which makes it end.
    for (QTextCursor c = doc->find(text, 0, flags); !c.isNull(); c = doc->find(text, c, flags)) {
        c.insertText(m_replace->text());
        ++count;
    }
    edit.endEditBlock();
    if (count == 0)
        say(QStringLiteral("No se encontr\u00F3 \"%1\".").arg(text));
    else
        say(count == 1 ? QStringLiteral("1 reemplazo.")
                       : QStringLiteral("%1 reemplazos.").arg(count));
    return count;
}

bool FindPanel::goToLine() {
    bool ok = false;
    const int line = m_line->text().toInt(&ok);
    const QTextBlock block = m_edit->document()->findBlockByNumber(line - 1);
    if (!ok || line < 1 || !block.isValid()) {
        say(QStringLiteral("L\u00EDnea fuera de rango (1 a %1).").arg(m_edit->blockCount()));
        return false;
    }
    m_edit->setTextCursor(QTextCursor(block));
    m_edit->centerCursor();
    close();
    return true;
}

void FindPanel::close() {
    hide();
    m_edit->setFocus();
}

void FindPanel::say(const QString& text) {
    m_status->setText(text);
    // Hidden when empty, so that the strip keeps no blank line for it.
    m_status->setVisible(!text.isEmpty());
}

void FindPanel::keyPressEvent(QKeyEvent* event) {
    // Serves Escape while a button or the check box has the focus; for the three text boxes
    // eventFilter takes the key first.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool FindPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    // Enter acts according to the box it is typed in; in the search box, Shift+Enter searches
    // backwards. Returning true keeps the key from the box itself.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (watched == m_line)
            goToLine();
        else if (watched == m_replace)
            replaceOne();
        else
            findNext(key->modifiers() & Qt::ShiftModifier);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kv4
