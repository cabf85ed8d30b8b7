/*
 * Runs a teacher's tests file against the current program and shows the resulting table in a
 * read-only, fixed-pitch text box. The constructor only builds the empty window; ComprobarClick
 * does the work, from the file dialog through the check to the display. The program comes from one
 * of two places, chosen by programFromObject in the shared context: the object file on disk or the
 * lines held by the editor. The window is raised only when the check returns without an error.
 */
#include "gui/windows/main/TComprobar.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/kit/Dialogs.h"
#include "gui/kit/WindowFlags.h"
#include "gui/windows/main/TVPpal.h"
#include "gui/windows/source/TFuente.h"
#include "session/StudentCheck.h"

namespace kv4 {

namespace {

// Turns a path into bytes in Qt's file-name encoding, the form in which the check functions
// receive the paths of the tests and the object file.
std::string pathBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

TComprobar::TComprobar(AppContext& app, QWidget* parent)
    : QWidget(parent, kToolWindow), m_app(app), m_file(new QLabel(this)),
      m_table(new QPlainTextEdit(this)), m_close(new QPushButton(QStringLiteral("Cerrar"), this)) {
    setObjectName(QStringLiteral("Comprobar"));
    setWindowTitle(QStringLiteral("Comprobaci\u00F3n con pruebas"));
    resize(640, 420);

    m_file->setObjectName(QStringLiteral("Archivo"));
    m_table->setObjectName(QStringLiteral("Tabla"));
    m_table->setReadOnly(true);
    m_table->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_table->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_close->setObjectName(QStringLiteral("CerrarButton"));
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_file);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
}

void TComprobar::ComprobarClick() {
    QWidget* main = m_app.windows.VPpal;
    const std::optional<QString> tests = m_app.dialogs.openFile(
        main, {QStringLiteral("Archivo de pruebas"),
               QStringLiteral("Pruebas (*.toml)|*.toml|Todos los archivos (*.*)|*.*"),
               QStringLiteral("*.toml"),
               {},
               Dialogs::PathMustExist | Dialogs::FileMustExist});
    // Cancelling the dialog leaves any earlier table as it stands.
    if (!tests)
        return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    StudentCheck result;
    if (m_app.programFromObject) {
        const QString name = QFileInfo(m_app.ObjectFileName).completeBaseName();
        result = CheckObjectImage(pathBytes(*tests), name.toStdString(),
                                  pathBytes(m_app.ObjectFileName));
    } else {
        // The program's name is its file name without directory and last suffix:
        // "/tmp/suma.v2.asm" gives "suma.v2". A source that has no file yet is called "programa".
        const QString name = m_app.SourceFileName.isEmpty()
                                 ? QStringLiteral("programa")
                                 : QFileInfo(m_app.SourceFileName).completeBaseName();
        result = CheckSourceProgram(pathBytes(*tests), name.toStdString(),
                                    m_app.windows.Fuente->modelLines(),
                                    m_app.SourceFileName.toStdString());
    }
    QApplication::restoreOverrideCursor();
    // The label and table are written only after this test, so a failed check keeps the previous
    // result. The wait cursor is already gone when the error box opens.
    if (!result.error.empty()) {
        m_app.dialogs.error(main, QString::fromUtf8(result.error));
        return;
    }
    m_file->setText(QStringLiteral("Pruebas: ") + QFileInfo(*tests).fileName());
    m_table->setPlainText(QString::fromUtf8(result.table));
    ShowWindow(this);
}

} // namespace kv4
