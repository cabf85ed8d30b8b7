/*
 * Builds the window titled for decimal data entry, 300 by 160 pixels at first and resizable.
 */
#include "exec/ui/TDECIMAL.h"

#include "app/ui/WindowFlags.h"

namespace kv4 {

TDECIMAL::TDECIMAL(AppContext& app, QWidget* parent)
    : QWidget(parent, kOnTopToolWindow), m_app(app) {
    setObjectName(QStringLiteral("DECIMAL"));
    setWindowTitle(QStringLiteral("ENTRADA DE DATOS EN DECIMAL"));
    resize(300, 160);
}

} // namespace kv4
