#pragma once

#include <QWidget>

#include "app/ui/AppContext.h"

namespace kv4 {

class Tppio : public QWidget {
    Q_OBJECT
public:
    Tppio(AppContext& app, QWidget* parent);

    // "&Pppio. a fin": proposes the start address of a run to the end.
    void Pppioafin1Click();

private:
    AppContext& m_app;
};

} // namespace kv4
