/*
 * Sets up an on-top tool window of 520 by 300 with its object name and title.
 */
#include "exec/ui/TTraces.h"

#include "app/ui/WindowFlags.h"

namespace kv4 {

TTraces::TTraces(AppContext& app, QWidget* parent) : QWidget(parent, kOnTopToolWindow), m_app(app) {
    setObjectName(QStringLiteral("Traces"));
    setWindowTitle(QStringLiteral("Trace"));
    resize(520, 300);
}

} // namespace kv4
