#include "exec/ui/TReg2.h"

#include "app/ui/WindowFlags.h"

namespace kv4 {

TReg2::TReg2(AppContext& app, QWidget* parent) : QWidget(parent, kOnTopToolWindow), m_app(app) {
    setObjectName(QStringLiteral("Reg2"));
    setWindowTitle(QStringLiteral("REGISTROS"));
    resize(330, 260);
}

} // namespace kv4
