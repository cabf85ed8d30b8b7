/*
 * Declares a window that keeps the application context by reference, not a copy.
 */
#pragma once

#include <QWidget>

#include "app/ui/AppContext.h"

namespace kv4 {

class TOCTAL : public QWidget {
    Q_OBJECT
public:
    TOCTAL(AppContext& app, QWidget* parent);

private:
    AppContext& m_app;
};

} // namespace kv4
