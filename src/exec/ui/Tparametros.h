#pragma once

#include <QWidget>

#include "app/ui/AppContext.h"

namespace kv4 {

class Tparametros : public QWidget {
    Q_OBJECT
public:
    Tparametros(AppContext& app, QWidget* parent);

    // "&Trace": shows the trace parameters.
    void Trace1Click();

private:
    AppContext& m_app;
};

} // namespace kv4
