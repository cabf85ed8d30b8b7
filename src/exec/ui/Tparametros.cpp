/*
 * Sets up an on-top tool window; the title spells its accented letter as an escape, independent of
 * source encoding.
 */
#include "exec/ui/Tparametros.h"

#include "app/ui/WindowFlags.h"

namespace kv4 {

Tparametros::Tparametros(AppContext& app, QWidget* parent)
    : QWidget(parent, kOnTopToolWindow), m_app(app) {
    setObjectName(QStringLiteral("parametros"));
    setWindowTitle(QStringLiteral("Par\u00E1metros de TRACE"));
    resize(300, 200);
}

void Tparametros::Trace1Click() {}

} // namespace kv4
