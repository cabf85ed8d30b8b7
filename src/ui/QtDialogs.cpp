#include "ui/QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace kv4 {

namespace {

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
    const QStringList filters = QtNameFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (mode == QFileDialog::AcceptOpen) {
        // An open dialog only returns files that are there.
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setFileMode(QFileDialog::AnyFile);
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
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

QStringList QtNameFilters(const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString text = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(u';', u' ');
        // Qt reads the patterns from the parentheses that end the entry; most entries already
        // show them there.
        const QString shown = u'(' + patterns + u')';
        if (text.endsWith(shown, Qt::CaseInsensitive))
            result << text;
        else
            result << text + u' ' + shown;
    }
    return result;
}

namespace {

QMessageBox::StandardButton showBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                    const QString& text, QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, title, text, buttons, parent);
    // File names and typed text are shown as they are, never read as formatting.
    box.setTextFormat(Qt::PlainText);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

Dialogs::Button QtDialogs::error(QWidget* parent, const QString& text) {
    RestoreNormalPointer();
    return toButton(
        showBox(parent, QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok));
}

Dialogs::Button QtDialogs::information(QWidget* parent, const QString& text) {
    RestoreNormalPointer();
    return toButton(showBox(parent, QMessageBox::Information, QStringLiteral("Information"), text,
                            QMessageBox::Ok));
}

Dialogs::Button QtDialogs::confirmation(QWidget* parent, const QString& text, Question buttons) {
    RestoreNormalPointer();
    QMessageBox::StandardButtons set = QMessageBox::Yes | QMessageBox::No;
    if (buttons == Question::YesNoCancel)
        set |= QMessageBox::Cancel;
    return toButton(showBox(parent, QMessageBox::Question, QStringLiteral("Confirm"), text, set));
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
    const QFont font = QFontDialog::getFont(&ok, initial, parent);
    if (!ok)
        return std::nullopt;
    return font;
}

bool QtDialogs::print(QWidget* parent, QPrinter& printer) {
    RestoreNormalPointer();
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace kv4
