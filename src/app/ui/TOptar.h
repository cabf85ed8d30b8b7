#pragma once

#include <QDialog>

#include "app/ui/AppContext.h"

namespace kv4 {

// The file-kind chooser, the only window shown modally.
class TOptar : public QDialog {
    Q_OBJECT
public:
    TOptar(AppContext& app, QWidget* parent);

    // "&Cerrar": the "&Fuente" option is enabled again and neither option is checked.
    void resetChoice();

private:
    AppContext& m_app;
};

} // namespace kv4
