/*
 * Builds the decimal entry window on the shared base, whose enter() does the storing once a click
 * has named the base.
 */
#include "gui/windows/memory/TDECIMAL.h"

#include <QLineEdit>
#include <QPushButton>

#include "gui/shared/ModelText.h"
#include "gui/kit/WindowFlags.h"

namespace kv4 {

TDECIMAL::TDECIMAL(AppContext& app, QWidget* parent)
    : MemoryEntryWindow(app, parent, kOnTopToolWindow,
                        {"DECIMAL", "ENTRADA DE DATOS EN DECIMAL", "direcci\u00F3n(decimal)",
                         "dato(decimal)", "'0...4095'"}) {
    cargar2 = new QPushButton(QStringLiteral(" cargar memoria"), this);
    cargar2->setObjectName(QStringLiteral("cargar2"));
    connect(cargar2, &QPushButton::clicked, this, &TDECIMAL::cargar2Click);
    addButton(cargar2);
    // The button must already be in place, or sizeHint() would leave it out; a hint of 230 pixels
    // becomes 260 wide.
    resize(sizeHint().expandedTo(QSize(260, 0)));
}

void TDECIMAL::cargar2Click() {
    enter(EntryBase::Decimal);
}

} // namespace kv4
