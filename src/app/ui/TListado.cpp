/*
 * Sets up the listing window's name, title and size, and holds a context reference that must
 * outlive it.
 */
#include "app/ui/TListado.h"

#include "app/ui/WindowFlags.h"

namespace kv4 {

TListado::TListado(AppContext& app, QWidget* parent)
    : QMainWindow(parent, kOnTopToolWindow), m_app(app) {
    setObjectName(QStringLiteral("Listado"));
    setWindowTitle(QStringLiteral("LISTADO DE ENSAMBLADOR"));
    resize(652, 300);
}

void TListado::Listado1Click(AppContext& app) {
    (void)app;
}

} // namespace kv4
