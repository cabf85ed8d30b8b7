#include "datapath/ui/Tgrafo.h"

#include "app/ui/WindowFlags.h"

namespace kv4 {

Tgrafo::Tgrafo(AppContext& app, QWidget* parent) : QWidget(parent, kOnTopToolWindow), m_app(app) {
    setObjectName(QStringLiteral("grafo"));
    setWindowTitle(QStringLiteral("RUTA DE DATOS"));
    resize(640, 470);
}

} // namespace kv4
