/*
 * Gives the REGISTROS main window its object name, title and a starting size of 330 by 300 pixels.
 */
#include "exec/ui/TReg.h"

#include "app/ui/WindowFlags.h"

namespace kv4 {

TReg::TReg(AppContext& app, QWidget* parent) : QMainWindow(parent, kOnTopToolWindow), m_app(app) {
    setObjectName(QStringLiteral("Reg"));
    setWindowTitle(QStringLiteral("REGISTROS"));
    resize(330, 300);
}

void TReg::Pasoapaso1Click() {}

} // namespace kv4
