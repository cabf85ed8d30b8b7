#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "gui/kit/Dialogs.h"

namespace kv4 {

// The dialogs of a test: every box or dialog asked for is recorded, and answered with the next
// answer the test queued for its kind. With nothing queued, a box answers OK, a question as if
// it was closed without a choice (see dismiss) and a file, font or print dialog is cancelled;
// `unanswered` counts those.
class ScriptedDialogs final : public Dialogs {
public:
    enum class Kind { Error, Information, Confirmation, OpenFile, SaveFile, Font, Print };

    struct Shown {
        Kind kind;
        QString text; // the message, or the file dialog's title
        Question buttons = Question::YesNo;
        FileRequest request;      // file dialogs only
        bool busyPointer = false; // the caller still showed the busy pointer (it is then restored)
    };

    void answer(Button button) { m_buttons.push_back(button); }
    // The next box is closed without a choice (Escape, its close button): it answers what the
    // real box would, No for a YesNo question and Cancel for the others.
    void dismiss() { m_buttons.push_back(std::nullopt); }
    void answerFile(std::optional<QString> path) { m_files.push_back(std::move(path)); }
    void answerFont(std::optional<QFont> font) { m_fonts.push_back(std::move(font)); }
    // A confirmed print goes to `pdfFile` when one is named.
    void answerPrint(bool accept, QString pdfFile = {}) {
        m_prints.push_back({accept, std::move(pdfFile)});
    }

    const std::vector<Shown>& shown() const { return m_shown; }
    // The texts of every box shown so far, in order.
    QStringList texts() const;
    int unanswered() const { return m_unanswered; }
    void clear();

    Button error(QWidget* parent, const QString& text) override;
    Button information(QWidget* parent, const QString& text) override;
    Button confirmation(QWidget* parent, const QString& text, Question buttons) override;
    std::optional<QString> openFile(QWidget* parent, const FileRequest& request) override;
    std::optional<QString> saveFile(QWidget* parent, const FileRequest& request) override;
    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) override;
    bool print(QWidget* parent, QPrinter& printer) override;

private:
    void record(Shown shown);
    // `dismissed`: what a box closed without a choice answers.
    Button nextButton(Button fallback, Button dismissed);
    std::optional<QString> nextFile();

    std::vector<Shown> m_shown;
    std::deque<std::optional<Button>> m_buttons; // nothing: dismissed
    std::deque<std::optional<QString>> m_files;
    std::deque<std::optional<QFont>> m_fonts;
    std::deque<std::pair<bool, QString>> m_prints;
    int m_unanswered = 0;
};

} // namespace kv4
