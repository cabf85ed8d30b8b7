/*
 * Stands in for real dialogs: each request is first recorded with the pointer's state, then
 * answered from the front of a queue. Errors, information boxes and confirmations share one queue,
 * open and save dialogs another, so answers must be queued in the order the code under test will
 * ask. An empty queue gives a default answer and raises the unanswered count.
 */
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QPrinter>
#include <QStringList>

#include "gui/kit/QtDialogs.h"

namespace kv4 {

// Font and print requests add an empty text, so positions match those in shown().
QStringList ScriptedDialogs::texts() const {
    QStringList result;
    for (const Shown& s : m_shown)
        result << s.text;
    return result;
}

void ScriptedDialogs::record(Shown shown) {
    // Read before the pointer is restored, or the busy state would be lost; it replaces the false
    // that callers pass.
    shown.busyPointer = QApplication::overrideCursor() != nullptr;
    RestoreNormalPointer();
    m_shown.push_back(std::move(shown));
}

void ScriptedDialogs::clear() {
    // Answers still queued are dropped too, so queue new ones after this call.
    m_shown.clear();
    m_buttons.clear();
    m_files.clear();
    m_fonts.clear();
    m_prints.clear();
    m_unanswered = 0;
}

// After dismiss() the front entry holds nothing and `dismissed` is returned without counting; with
// no entry at all, `fallback` is returned and counted.
Dialogs::Button ScriptedDialogs::nextButton(Button fallback, Button dismissed) {
    if (m_buttons.empty()) {
        ++m_unanswered;
        return fallback;
    }
    const std::optional<Button> b = m_buttons.front();
    m_buttons.pop_front();
    return b.value_or(dismissed);
}

std::optional<QString> ScriptedDialogs::nextFile() {
    if (m_files.empty()) {
        ++m_unanswered;
        return std::nullopt;
    }
    std::optional<QString> path;
    // Takes the path out before pop_front destroys its slot; a queued nullopt cancels without
    // being counted.
    path.swap(m_files.front());
    m_files.pop_front();
    return path;
}

Dialogs::Button ScriptedDialogs::error(QWidget*, const QString& text) {
    record({Kind::Error, text, Question::YesNo, {}, false});
    return nextButton(Button::Ok, Button::Ok);
}

Dialogs::Button ScriptedDialogs::information(QWidget*, const QString& text) {
    record({Kind::Information, text, Question::YesNo, {}, false});
    return nextButton(Button::Ok, Button::Ok);
}

Dialogs::Button ScriptedDialogs::confirmation(QWidget*, const QString& text, Question buttons) {
    record({Kind::Confirmation, text, buttons, {}, false});
    // Unanswered, a question is closed without a choice.
    const Button dismissed = buttons == Question::YesNo ? Button::No : Button::Cancel;
    return nextButton(dismissed, dismissed);
}

std::optional<QString> ScriptedDialogs::openFile(QWidget*, const FileRequest& request) {
    record({Kind::OpenFile, request.title, Question::YesNo, request, false});
    return nextFile();
}

std::optional<QString> ScriptedDialogs::saveFile(QWidget*, const FileRequest& request) {
    record({Kind::SaveFile, request.title, Question::YesNo, request, false});
    return nextFile();
}

std::optional<QFont> ScriptedDialogs::chooseFont(QWidget*, const QFont&) {
    record({Kind::Font, {}, Question::YesNo, {}, false});
    if (m_fonts.empty()) {
        ++m_unanswered;
        return std::nullopt;
    }
    auto font = m_fonts.front();
    m_fonts.pop_front();
    return font;
}

bool ScriptedDialogs::print(QWidget*, QPrinter& printer) {
    record({Kind::Print, {}, Question::YesNo, {}, false});
    if (m_prints.empty()) {
        ++m_unanswered;
        return false;
    }
    const auto [accept, pdfFile] = m_prints.front();
    m_prints.pop_front();
    // A refused print leaves the printer's settings alone, as does an accepted one with no file
    // name.
    if (accept && !pdfFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile);
    }
    return accept;
}

} // namespace kv4
