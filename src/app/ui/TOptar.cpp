/*
 * Sets up a modal chooser of fixed size, which blocks the other windows while it is open.
 */
#include "app/ui/TOptar.h"

namespace kv4 {

TOptar::TOptar(AppContext& app, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_app(app) {
    setObjectName(QStringLiteral("Optar"));
    setModal(true);
    setFixedSize(197, 176);
}

void TOptar::resetChoice() {}

} // namespace kv4
