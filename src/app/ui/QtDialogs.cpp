/*
 * Shows the program's message boxes and its file, font and print dialogs with Qt widgets, and
 * turns each answer into a Dialogs button, an optional or a bool. Opening and saving share one
 * routine, which differs only by accept mode and takes its name filters from QtNameFilters. Each
 * dialog restores the normal pointer before it appears and then blocks its caller until the user
 * answers; an empty optional means the user cancelled.
 */
#include "app/ui/QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace kv4 {

namespace {

// Anything but Yes, No and Cancel counts as Ok, the one button that the error and information
// boxes show.
Dialogs::Button toButton(QMessageBox::StandardButton b) {
    switch (b) {
    case QMessageBox::Yes:
        return Dialogs::Button::Yes;
    case QMessageBox::No:
        return Dialogs::Button::No;
    case QMessageBox::Cancel:
        return Dialogs::Button::Cancel;
    default:
        return Dialogs::Button::Ok;
    }
}

std::optional<QString> runFileDialog(QWidget* parent, const Dialogs::FileRequest& request,
                                     QFileDialog::AcceptMode mode) {
    RestoreNormalPointer();
    const QString directory = request.directory.isEmpty() ? QDir::homePath() : request.directory;
    QFileDialog dialog(parent, request.title, directory);
    dialog.setAcceptMode(mode);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // An empty filter string yields no pairs and so an empty list; the dialog then keeps Qt's own
    // default filter.
    const QStringList filters = QtNameFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (mode == QFileDialog::AcceptOpen) {
        // An open dialog only returns files that are there.
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setFileMode(QFileDialog::AnyFile);
        // Qt asks before overwriting unless told not to, so the option is set when the request
        // lacks OverwritePrompt.
        if (!(request.options & Dialogs::OverwritePrompt))
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

void RestoreNormalPointer() {
    // Override cursors form a stack and each restore pops one, so a single call would leave an
    // outer wait cursor showing.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

QStringList QtNameFilters(const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split(u'|');
    // The filter is a flat list of label and pattern pairs; a last label without patterns is
    // dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString text = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        // Qt separates patterns with spaces: "*.a;*.b" becomes "*.a *.b".
        patterns.replace(u';', u' ');
        // Qt reads the patterns from the parentheses that end the entry; most entries already
        // show them there.
        const QString shown = u'(' + patterns + u')';
        // "All|*.*" becomes "All (*.*)", while "Text (*.TXT)|*.txt" stays as it is because case is
        // ignored.
        if (text.endsWith(shown, Qt::CaseInsensitive))
            result << text;
        else
            result << text + u' ' + shown;
    }
    return result;
}

Dialogs::Button QtDialogs::error(QWidget* parent, const QString& text) {
    RestoreNormalPointer();
    return toButton(QMessageBox::critical(parent, QStringLiteral("Error"), text));
}

Dialogs::Button QtDialogs::information(QWidget* parent, const QString& text) {
    RestoreNormalPointer();
    return toButton(QMessageBox::information(parent, QStringLiteral("Information"), text));
}

Dialogs::Button QtDialogs::confirmation(QWidget* parent, const QString& text, Question buttons) {
    RestoreNormalPointer();
    QMessageBox::StandardButtons set = QMessageBox::Yes | QMessageBox::No;
    if (buttons == Question::YesNoCancel)
        set |= QMessageBox::Cancel;
    return toButton(QMessageBox::question(parent, QStringLiteral("Confirm"), text, set));
}

std::optional<QString> QtDialogs::openFile(QWidget* parent, const FileRequest& request) {
    return runFileDialog(parent, request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogs::saveFile(QWidget* parent, const FileRequest& request) {
    return runFileDialog(parent, request, QFileDialog::AcceptSave);
}

std::optional<QFont> QtDialogs::chooseFont(QWidget* parent, const QFont& initial) {
    RestoreNormalPointer();
    bool ok = false;
    // getFont returns the initial font on cancel, so only ok tells a cancel from choosing the same
    // font again.
    const QFont font = QFontDialog::getFont(&ok, initial, parent);
    if (!ok)
        return std::nullopt;
    return font;
}

bool QtDialogs::print(QWidget* parent, QPrinter& printer) {
    RestoreNormalPointer();
    // The dialog writes the user's settings into the caller's printer; true only means accepted,
    // and drawing the pages is left to the caller.
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace kv4
