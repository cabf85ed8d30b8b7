#pragma once

#include <QFont>
#include <QString>
#include <optional>

class QPrinter;
class QWidget;

namespace kv4 {

// Every message box, file dialog, font dialog and print dialog of the program goes through
// here, so tests can read the exact texts and answer without a modal box.
class Dialogs {
public:
    enum class Button { Ok, Cancel, Yes, No };
    // YesNo: a box closed without a choice (Escape, its close button) answers No.
    // YesNoOrDismiss: the same two buttons, but a box closed without a choice answers Cancel,
    // for a question whose No loses something.
    enum class Question { YesNo, YesNoCancel, YesNoOrDismiss };

    enum FileOption : unsigned {
        PathMustExist = 1u << 0,
        FileMustExist = 1u << 1,
        OverwritePrompt = 1u << 2,
    };

    // Filters are pairs of text and pattern separated by "|":
    // "KORVALE+i4     (*.kv4)|*.kv4|Archivo de Texto  (*.txt)|*.txt".
    struct FileRequest {
        QString title;
        QString filter;
        QString fileName;  // preset name shown in the name box, often a pattern ("*.kv4")
        QString directory; // empty: the user's home folder
        unsigned options = 0;
    };

    virtual ~Dialogs() = default;

    virtual Button error(QWidget* parent, const QString& text) = 0;
    virtual Button information(QWidget* parent, const QString& text) = 0;
    virtual Button confirmation(QWidget* parent, const QString& text, Question buttons) = 0;

    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> openFile(QWidget* parent, const FileRequest& request) = 0;
    virtual std::optional<QString> saveFile(QWidget* parent, const FileRequest& request) = 0;

    virtual std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) = 0;

    // True when the user confirmed printing; the printer then holds the user's choices.
    virtual bool print(QWidget* parent, QPrinter& printer) = 0;
};

} // namespace kv4
