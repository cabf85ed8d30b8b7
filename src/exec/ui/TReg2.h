/*
 * A plain QWidget that holds its AppContext by reference, so the context must outlive it.
 */
#pragma once

#include <QWidget>

#include "app/ui/AppContext.h"

namespace kv4 {

class TReg2 : public QWidget {
    Q_OBJECT
public:
    TReg2(AppContext& app, QWidget* parent);

private:
    AppContext& m_app;
};

} // namespace kv4
