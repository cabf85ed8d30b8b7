#pragma once

#include <QMainWindow>

#include "app/ui/AppContext.h"

namespace kv4 {

class TMemo : public QMainWindow {
    Q_OBJECT
public:
    TMemo(AppContext& app, QWidget* parent);

    // "&Ver": shows the memory view.
    void VerClick();

private:
    AppContext& m_app;
};

} // namespace kv4
