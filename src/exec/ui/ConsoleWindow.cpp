/*
 * Shows a running program's console as an on-top window, opened and closed by the run.
 */
#include "exec/ui/ConsoleWindow.h"

#include "app/ui/WindowFlags.h"
#include "core/Charset.h"
#include "exec/RunToEnd.h"

namespace kv4 {

ConsoleWindow::ConsoleWindow(AppContext& app, QWidget* parent)
    : QWidget(parent, kOnTopToolWindow), m_app(app) {
    setObjectName(QStringLiteral("Console"));
    setWindowTitle(QString::fromUtf8(Cp1252ToUtf8(kConsoleTitle)));
    resize(400, 200);
}

void ConsoleWindow::open(std::string_view title) {
    setWindowTitle(QString::fromUtf8(Cp1252ToUtf8(title)));
    ShowWindow(this);
}

void ConsoleWindow::close() {
    // The qualified name reaches Qt's close; a plain close() would call this override again,
    // endlessly.
    QWidget::close();
}

} // namespace kv4
