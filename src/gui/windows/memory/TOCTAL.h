#pragma once

#include "gui/windows/memory/MemoryEntryWindow.h"

namespace kv4 {

// "ENTRADA DE DATOS EN OCTAL": stores a value of up to four octal digits at an address.
class TOCTAL : public MemoryEntryWindow {
    Q_OBJECT
public:
    TOCTAL(AppContext& app, QWidget* parent);

    QPushButton* Button1;

public slots:
    void Button1Click();
};

} // namespace kv4
