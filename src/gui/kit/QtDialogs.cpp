#include "gui/kit/QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

#include "gui/kit/WindowFlags.h"
#include "gui/kit/Settings.h"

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

bool IsPattern(const QString& name) {
    return name.contains(u'*') || name.contains(u'?') || name.contains(u'[');
}

// "KORVALE+i4     (*.kv4)" gives "kv4": the extension a save adds to a name typed without one,
// so that the file shows up under the same filter when it is opened.
QString FilterExtension(const QString& nameFilter) {
    const qsizetype open = nameFilter.lastIndexOf(u'(');
    const qsizetype close = nameFilter.lastIndexOf(u')');
    if (open < 0 || close < open)
        return {};
    const QStringList patterns =
        nameFilter.mid(open + 1, close - open - 1).split(u' ', Qt::SkipEmptyParts);
    for (const QString& pattern : patterns) {
        if (pattern.startsWith(QStringLiteral("*.")) && !IsPattern(pattern.mid(2)))
            return pattern.mid(2).toLower();
    }
    return {};
}

// An open dialog given a name without an extension that names no file looks for the name with
// the chosen filter's extension, the one a save gives such a name: "micuenta" opens
// "micuenta.kv4". A file that has the name as typed is opened as it is.
class FileDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        const QStringList files = selectedFiles();
        auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (acceptMode() == AcceptOpen && files.size() == 1 && nameBox) {
            const QFileInfo typed(files.constFirst());
            const QString extension = FilterExtension(selectedNameFilter());
            if (!typed.exists() && !typed.fileName().contains(u'.') && !extension.isEmpty() &&
                QFileInfo(typed.filePath() + u'.' + extension).isFile())
                // The box has the keyboard, where selectFile() leaves the typed name.
                nameBox->setText(nameBox->text().trimmed() + u'.' + extension);
        }
        QFileDialog::accept();
    }
};

std::optional<QString> runFileDialog(QWidget* parent, const Dialogs::FileRequest& request,
                                     QFileDialog::AcceptMode mode) {
    RestoreNormalPointer();
    const QString directory = request.directory.isEmpty() ? QDir::homePath() : request.directory;
    FileDialog dialog(parent, request.title, directory);
    dialog.setAcceptMode(mode);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Wide enough for names, sizes, kinds and dates; the name takes the room the others
    // leave, each of them shown whole.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        dialog.resize(std::min(std::max(dialog.width(), 820), room.width() - 40),
                      std::min(std::max(dialog.height(), 480), room.height() - 40));
    }
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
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
        dialog.setDefaultSuffix(FilterExtension(dialog.selectedNameFilter()));
        QObject::connect(
            &dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog](const QString& filter) { dialog.setDefaultSuffix(FilterExtension(filter)); });
    }
    // A preset pattern ("*.kv4") is what the filter shows already; in the name box, Enter
    // would take it as the name of a file.
    if (!request.fileName.isEmpty() && !IsPattern(request.fileName))
        dialog.selectFile(request.fileName);
    for (;;) {
        if (ExecInFront(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const QString chosen = dialog.selectedFiles().constFirst();
        const QFileInfo info(chosen);
        if (!IsPattern(info.fileName()))
            return chosen;
        // A pattern typed as the name filters the folder shown; the dialog stays.
        dialog.setDirectory(info.absolutePath());
        dialog.setNameFilter(info.fileName());
        dialog.selectFile({});
    }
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
                                    const QString& text, QMessageBox::StandardButtons buttons,
                                    bool dismissIsCancel = false) {
    QMessageBox box(icon, title, text, buttons, parent, kQuestionDialog);
    // File names and typed text are shown as they are, never read as formatting.
    box.setTextFormat(Qt::PlainText);
    if (dismissIsCancel) {
        // Escape and the close button press the escape button: here a Cancel that is not shown.
        QPushButton* dismiss = box.addButton(QMessageBox::Cancel);
        dismiss->hide();
        box.setEscapeButton(dismiss);
    }
    return static_cast<QMessageBox::StandardButton>(ExecInFront(box));
}

} // namespace

QtDialogs::QtDialogs() {
    KeepQtSettingsInConfigFolder();
}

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
    return toButton(showBox(parent, QMessageBox::Question, QStringLiteral("Confirmar"), text, set,
                            buttons == Question::YesNoOrDismiss));
}

std::optional<QString> QtDialogs::openFile(QWidget* parent, const FileRequest& request) {
    return runFileDialog(parent, request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogs::saveFile(QWidget* parent, const FileRequest& request) {
    return runFileDialog(parent, request, QFileDialog::AcceptSave);
}

std::optional<QFont> QtDialogs::chooseFont(QWidget* parent, const QFont& initial) {
    RestoreNormalPointer();
    // The dialog knows no substitutions: it starts from the family, style and size the font
    // really resolves to ("System" is DejaVu Sans Mono Bold), else from a default family.
    const QFontInfo resolved(initial);
    QFont start(initial);
    start.setFamily(resolved.family());
    start.setStyleName(resolved.styleName());
    start.setPointSizeF(resolved.pointSizeF());
    QFontDialog dialog(start, parent);
    const QFont offered = dialog.currentFont();
    if (ExecInFront(dialog) != QDialog::Accepted)
        return std::nullopt;
    const QFont chosen = dialog.selectedFont();
    // The dialog offers whole points only: OK without a change keeps the font exactly.
    const bool unchanged =
        chosen.family() == offered.family() && chosen.styleName() == offered.styleName() &&
        chosen.bold() == offered.bold() && chosen.italic() == offered.italic() &&
        chosen.underline() == offered.underline() && chosen.strikeOut() == offered.strikeOut() &&
        chosen.pointSizeF() == offered.pointSizeF();
    return unchanged ? initial : chosen;
}

bool QtDialogs::print(QWidget* parent, QPrinter& printer) {
    RestoreNormalPointer();
    QPrintDialog dialog(&printer, parent);
    return ExecInFront(dialog) == QDialog::Accepted;
}

} // namespace kv4
