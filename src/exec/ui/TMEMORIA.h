#pragma once

#include <QMainWindow>

#include "app/ui/AppContext.h"

namespace kv4 {

class TMEMORIA : public QMainWindow {
    Q_OBJECT
public:
    TMEMORIA(AppContext& app, QWidget* parent);

    // "&Modificar": refreshes the editor grid from memory and shows it.
    void Modificar1Click();

private:
    AppContext& m_app;
};

} // namespace kv4
