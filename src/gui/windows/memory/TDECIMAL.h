#pragma once

#include "gui/windows/memory/MemoryEntryWindow.h"

namespace kv4 {

// "ENTRADA DE DATOS EN DECIMAL": stores a decimal value 0-4095 at an address.
class TDECIMAL : public MemoryEntryWindow {
    Q_OBJECT
public:
    TDECIMAL(AppContext& app, QWidget* parent);

    QPushButton* cargar2;

public slots:
    void cargar2Click();
};

} // namespace kv4
