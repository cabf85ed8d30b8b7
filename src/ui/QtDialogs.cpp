#include "ui/QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTimer>
#include <algorithm>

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
    if (ExecInFront(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

namespace {

// Centres a dialog over the window that asked as the dialog is shown, before it is mapped.
class CentreOnShow final : public QObject {
public:
    explicit CentreOnShow(QWidget* asker) : m_asker(asker) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && m_asker) {
            QRect frame = dialog->frameGeometry();
            frame.moveCenter(m_asker->frameGeometry().center());
            if (const QScreen* screen = m_asker->screen()) {
                // Whole on the screen, its title bar first.
                const QRect area = screen->availableGeometry();
                frame.moveRight(std::min(frame.right(), area.right()));
                frame.moveBottom(std::min(frame.bottom(), area.bottom()));
                frame.moveLeft(std::max(frame.left(), area.left()));
                frame.moveTop(std::max(frame.top(), area.top()));
            }
            dialog->move(frame.topLeft());
        }
        return false;
    }

private:
    QPointer<QWidget> m_asker;
};

} // namespace

int ExecInFront(QDialog& dialog) {
    RestoreNormalPointer();
    // A hidden window (the editor after an assembly, a window that hid itself to run) cannot
    // be looked at: the dialog then stands over the window the user is working in.
    QPointer<QWidget> asker = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    if (!asker || !asker->isVisible())
        asker = QApplication::activeWindow();
    CentreOnShow centre(asker);
    dialog.installEventFilter(&centre);
    // The tool windows stay on top of the others; a dialog in the normal layer would open
    // behind them, leaving the program blocked with nothing to answer.
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    dialog.setWindowModality(Qt::ApplicationModal);
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.raise();
        dialog.activateWindow();
    });
    const int result = dialog.exec();
    dialog.removeEventFilter(&centre);
    if (asker && asker->isVisible())
        asker->activateWindow();
    return result;
}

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
    return static_cast<QMessageBox::StandardButton>(ExecInFront(box));
}

} // namespace

Dialogs::Button QtDialogs::error(QWidget* parent, const QString& text) {
    RestoreNormalPointer();
    return toButton(
        showBox(parent, QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok));
}

Dialogs::Button QtDialogs::information(QWidget* parent, const QString& text) {
    RestoreNormalPointer();
    return toButton(showBox(parent, QMessageBox::Information, QStringLiteral("Informaci\u00F3n"),
                            text, QMessageBox::Ok));
}

Dialogs::Button QtDialogs::confirmation(QWidget* parent, const QString& text, Question buttons) {
    RestoreNormalPointer();
    QMessageBox::StandardButtons set = QMessageBox::Yes | QMessageBox::No;
    if (buttons == Question::YesNoCancel)
        set |= QMessageBox::Cancel;
    return toButton(showBox(parent, QMessageBox::Question, QStringLiteral("Confirmar"), text, set));
}

std::optional<QString> QtDialogs::openFile(QWidget* parent, const FileRequest& request) {
    return runFileDialog(parent, request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogs::saveFile(QWidget* parent, const FileRequest& request) {
    return runFileDialog(parent, request, QFileDialog::AcceptSave);
}

std::optional<QFont> QtDialogs::chooseFont(QWidget* parent, const QFont& initial) {
    RestoreNormalPointer();
    QFontDialog dialog(initial, parent);
    if (ExecInFront(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFont();
}

bool QtDialogs::print(QWidget* parent, QPrinter& printer) {
    RestoreNormalPointer();
    QPrintDialog dialog(&printer, parent);
    return ExecInFront(dialog) == QDialog::Accepted;
}

} // namespace kv4
