#include "exec/ui/TMemo.h"

#include "app/ui/WindowFlags.h"

namespace kv4 {

TMemo::TMemo(AppContext& app, QWidget* parent) : QMainWindow(parent, kOnTopToolWindow), m_app(app) {
    setObjectName(QStringLiteral("Memo"));
    setWindowTitle(QStringLiteral("Memoria"));
    resize(240, 400);
}

void TMemo::VerClick() {}

} // namespace kv4
