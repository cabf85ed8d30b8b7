#pragma once

#include <QMainWindow>

#include "app/ui/AppContext.h"

namespace kv4 {

class TReg : public QMainWindow {
    Q_OBJECT
public:
    TReg(AppContext& app, QWidget* parent);

    // "Pa&so a paso": prepares step-by-step execution and shows the window.
    void Pasoapaso1Click();

private:
    AppContext& m_app;
};

} // namespace kv4
