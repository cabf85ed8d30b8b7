/*
 * Sets up the source window and sends its open and save commands through the modal chooser Optar,
 * whose answer decides whether an object file is opened or saved. The chooser is reached through
 * the shared application context, so it has to exist before any of these commands runs.
 */
#include "app/ui/TFuente.h"

#include "app/ui/ObjectFileCommands.h"
#include "app/ui/TOptar.h"
#include "app/ui/WindowFlags.h"

namespace kv4 {

TFuente::TFuente(AppContext& app, QWidget* parent)
    : QMainWindow(parent, kOnTopToolWindow), m_app(app) {
    setObjectName(QStringLiteral("Fuente"));
    setWindowTitle(QStringLiteral("Programa Fuente"));
    resize(638, 429);
}

void TFuente::Nuevo1Click() {}
void TFuente::Abrir1Click() {
    switch (m_app.windows.Optar->choose(QStringLiteral("ABRIR"))) {
    case FileKind::Object:
        OpenObjectFile(m_app);
        break;
    case FileKind::Source:
    case FileKind::None:
        break;
    }
}

void TFuente::Guardar1Click() {
    switch (m_app.windows.Optar->choose(QStringLiteral("GUARDAR"))) {
    case FileKind::Object:
        SaveObjectFile(m_app);
        break;
    case FileKind::Source:
    case FileKind::None:
        break;
    }
}

// For an object file this takes the same path as Guardar1Click; only the title given to the
// chooser differs.
void TFuente::Guardarcomo1Click() {
    switch (m_app.windows.Optar->choose(QStringLiteral("GUARDAR COMO"))) {
    case FileKind::Object:
        SaveObjectFile(m_app);
        break;
    case FileKind::Source:
    case FileKind::None:
        break;
    }
}

bool TFuente::hasUnsavedChanges() const {
    return false;
}

bool TFuente::saveQuestionBeforeQuit() {
    return true;
}

bool TFuente::closeFromCerrar() {
    close();
    return true;
}

} // namespace kv4
