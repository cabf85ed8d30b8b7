#include "support/ScriptedDialogs.h"

#include <QStringList>

namespace kv4 {

QStringList ScriptedDialogs::texts() const {
    QStringList result;
    for (const Shown& s : m_shown)
        result << s.text;
    return result;
}

void ScriptedDialogs::clear() {
    m_shown.clear();
    m_buttons.clear();
    m_files.clear();
    m_fonts.clear();
    m_prints.clear();
    m_unanswered = 0;
}

Dialogs::Button ScriptedDialogs::nextButton(Button fallback) {
    if (m_buttons.empty()) {
        ++m_unanswered;
        return fallback;
    }
    const Button b = m_buttons.front();
    m_buttons.pop_front();
    return b;
}

std::optional<QString> ScriptedDialogs::nextFile() {
    if (m_files.empty()) {
        ++m_unanswered;
        return std::nullopt;
    }
    std::optional<QString> path;
    path.swap(m_files.front());
    m_files.pop_front();
    return path;
}

Dialogs::Button ScriptedDialogs::error(QWidget*, const QString& text) {
    m_shown.push_back({Kind::Error, text, Question::YesNo, {}});
    return nextButton(Button::Ok);
}

Dialogs::Button ScriptedDialogs::information(QWidget*, const QString& text) {
    m_shown.push_back({Kind::Information, text, Question::YesNo, {}});
    return nextButton(Button::Ok);
}

Dialogs::Button ScriptedDialogs::confirmation(QWidget*, const QString& text, Question buttons) {
    m_shown.push_back({Kind::Confirmation, text, buttons, {}});
    return nextButton(buttons == Question::YesNoCancel ? Button::Cancel : Button::No);
}

std::optional<QString> ScriptedDialogs::openFile(QWidget*, const FileRequest& request) {
    m_shown.push_back({Kind::OpenFile, request.title, Question::YesNo, request});
    return nextFile();
}

std::optional<QString> ScriptedDialogs::saveFile(QWidget*, const FileRequest& request) {
    m_shown.push_back({Kind::SaveFile, request.title, Question::YesNo, request});
    return nextFile();
}

std::optional<QFont> ScriptedDialogs::chooseFont(QWidget*, const QFont&) {
    m_shown.push_back({Kind::Font, {}, Question::YesNo, {}});
    if (m_fonts.empty()) {
        ++m_unanswered;
        return std::nullopt;
    }
    auto font = m_fonts.front();
    m_fonts.pop_front();
    return font;
}

bool ScriptedDialogs::print(QWidget*, QPrinter&) {
    m_shown.push_back({Kind::Print, {}, Question::YesNo, {}});
    if (m_prints.empty()) {
        ++m_unanswered;
        return false;
    }
    const bool accept = m_prints.front();
    m_prints.pop_front();
    return accept;
}

} // namespace kv4
