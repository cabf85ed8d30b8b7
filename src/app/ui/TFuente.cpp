#include "app/ui/TFuente.h"

#include "app/ui/WindowFlags.h"

namespace kv4 {

TFuente::TFuente(AppContext& app, QWidget* parent)
    : QMainWindow(parent, kOnTopToolWindow), m_app(app) {
    setObjectName(QStringLiteral("Fuente"));
    setWindowTitle(QStringLiteral("Programa Fuente"));
    resize(638, 429);
}

void TFuente::Nuevo1Click() {}
void TFuente::Abrir1Click() {}
void TFuente::Guardar1Click() {}
void TFuente::Guardarcomo1Click() {}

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
