/*
 * A plain QWidget that holds its AppContext by reference, so the context must outlive it.
 */
#pragma once

#include <QWidget>

#include "app/ui/AppContext.h"

namespace kv4 {

class TTraces : public QWidget {
    Q_OBJECT
public:
    TTraces(AppContext& app, QWidget* parent);

private:
    AppContext& m_app;
};

} // namespace kv4
