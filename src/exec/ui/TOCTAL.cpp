/*
 * Builds the window titled for octal data entry, 300 by 160 pixels at first and resizable.
 */
#include "exec/ui/TOCTAL.h"

#include "app/ui/WindowFlags.h"

namespace kv4 {

TOCTAL::TOCTAL(AppContext& app, QWidget* parent) : QWidget(parent, kOnTopToolWindow), m_app(app) {
    setObjectName(QStringLiteral("OCTAL"));
    setWindowTitle(QStringLiteral("ENTRADA DE DATOS EN OCTAL"));
    resize(300, 160);
}

} // namespace kv4
