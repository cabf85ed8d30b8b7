/*
 * Builds the octal entry window on the shared base and has its button call enter() with the octal
 * base.
 */
#include "gui/windows/memory/TOCTAL.h"

#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include "gui/shared/ModelText.h"
#include "gui/kit/WindowFlags.h"

namespace kv4 {

TOCTAL::TOCTAL(AppContext& app, QWidget* parent)
    : MemoryEntryWindow(app, parent, kOnTopToolWindow | Qt::MSWindowsFixedSizeDialogHint,
                        {"OCTAL", "ENTRADA DE DATOS EN OCTAL", "direcci\u00F3n (decimal)",
                         "dato(octal)", "'0000...7777'"}) {
    Button1 = new QPushButton(QStringLiteral("cargar memoria"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, &TOCTAL::Button1Click);
    addButton(Button1);
    // Fixes the size once the button is laid out, at least 260 pixels wide: a hint of 230 by 150
    // becomes 260 by 150, and the user cannot resize it.
    setFixedSize(sizeHint().expandedTo(QSize(260, 0)));
}

void TOCTAL::Button1Click() {
    enter(EntryBase::Octal);
}

} // namespace kv4
