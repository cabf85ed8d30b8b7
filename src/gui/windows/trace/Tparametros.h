#pragma once

#include <QWidget>
#include <cstdint>

#include "gui/shared/AppContext.h"
#include "session/TraceSession.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kv4 {

// "Parámetros de TRACE": start address and step count of a trace, and the two trace commands.
class Tparametros : public QWidget {
    Q_OBJECT
public:
    Tparametros(AppContext& app, QWidget* parent);

    // Lines written by the last trace, blanked when this window is activated again.
    std::uint8_t TraceLineCount() const { return m_trace.linesToBlank(); }

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label5;
    QLabel* Label6;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QPushButton* Trace;
    QPushButton* Rutina;

public slots:
    // "&Trace" of the main menu.
    void Trace1Click();
    void TraceClick();
    void RutinaClick();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormDeactivate();
    void runTrace(bool peripheral);

    AppContext& m_app;
    TraceSession m_trace;
};

} // namespace kv4
