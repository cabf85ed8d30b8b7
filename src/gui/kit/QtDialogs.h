#pragma once

#include "gui/kit/Dialogs.h"

class QDialog;

namespace kv4 {

// The program's dialogs: the platform's message boxes and file, font and print dialogs.
// Qt's file dialog keeps its own state (the folders visited, the view) in QtProject.conf of the
// user's settings folder; the program's dialogs keep it in the program's settings folder instead,
// beside kv4.conf, so the program writes nowhere else.
class QtDialogs final : public Dialogs {
public:
    QtDialogs();
    Button error(QWidget* parent, const QString& text) override;
    Button information(QWidget* parent, const QString& text) override;
    Button confirmation(QWidget* parent, const QString& text, Question buttons) override;
    std::optional<QString> openFile(QWidget* parent, const FileRequest& request) override;
    std::optional<QString> saveFile(QWidget* parent, const FileRequest& request) override;
    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) override;
    bool print(QWidget* parent, QPrinter& printer) override;
};

// A busy pointer never stays over a box or a dialog: every Dialogs implementation calls this
// before it shows one.
void RestoreNormalPointer();

// Runs a modal dialog in front of every window of the program, the always-on-top tool windows
// included, centred on the window that asked (its parent; else the active window) and with the
// keyboard, which goes back to the asking window afterwards. Returns the dialog's result.
int ExecInFront(QDialog& dialog);

// "Text (*.a)|*.a|Other (*.b)|*.b" in the form the Qt file dialog takes.
QStringList QtNameFilters(const QString& filter);

} // namespace kv4
