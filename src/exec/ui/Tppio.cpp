/*
 * Sets up a small tool window, using kToolWindow where the trace windows use kOnTopToolWindow.
 */
#include "exec/ui/Tppio.h"

#include "app/ui/WindowFlags.h"

namespace kv4 {

Tppio::Tppio(AppContext& app, QWidget* parent) : QWidget(parent, kToolWindow), m_app(app) {
    setObjectName(QStringLiteral("ppio"));
    setWindowTitle(QStringLiteral("Ejecuci\u00F3n hasta el fin"));
    resize(260, 120);
}

void Tppio::Pppioafin1Click() {}

} // namespace kv4
