#pragma once

#include <QMainWindow>

#include "app/ui/AppContext.h"

namespace kv4 {

class TListado : public QMainWindow {
    Q_OBJECT
public:
    TListado(AppContext& app, QWidget* parent);

    // "&Listado": builds the listing of the last assembly in a new listing window.
    static void Listado1Click(AppContext& app);

private:
    AppContext& m_app;
};

} // namespace kv4
