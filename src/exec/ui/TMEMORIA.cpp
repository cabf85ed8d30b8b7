/*
 * Gives the MEMORIA main window its object name, its title and a starting size of 300 by 420
 * pixels.
 */
#include "exec/ui/TMEMORIA.h"

#include "app/ui/WindowFlags.h"

namespace kv4 {

TMEMORIA::TMEMORIA(AppContext& app, QWidget* parent)
    : QMainWindow(parent, kOnTopToolWindow), m_app(app) {
    setObjectName(QStringLiteral("MEMORIA"));
    setWindowTitle(QStringLiteral("MEMORIA"));
    resize(300, 420);
}

void TMEMORIA::Modificar1Click() {}

} // namespace kv4
