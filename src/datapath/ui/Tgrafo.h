#pragma once

#include <QWidget>

#include "app/ui/AppContext.h"

namespace kv4 {

class Tgrafo : public QWidget {
    Q_OBJECT
public:
    Tgrafo(AppContext& app, QWidget* parent);

private:
    AppContext& m_app;
};

} // namespace kv4
