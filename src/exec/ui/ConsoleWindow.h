#pragma once

#include <QWidget>

#include "app/ui/AppContext.h"
#include "exec/Console.h"

namespace kv4 {

// The console of a running program ("Ejecutando..."): typed characters wait in its key queue.
class ConsoleWindow : public QWidget, public Console {
    Q_OBJECT
public:
    ConsoleWindow(AppContext& app, QWidget* parent);

    void open(std::string_view title) override;
    void close() override;

private:
    AppContext& m_app;
};

} // namespace kv4
