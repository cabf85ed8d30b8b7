#pragma once

#include <QWidget>

#include "exec/RunToEnd.h"
#include "gui/shared/AppContext.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kv4 {

// "REGISTROS" after a run to the end: the final registers and how the run ended.
class TReg2 : public QWidget {
    Q_OBJECT
public:
    TReg2(AppContext& app, QWidget* parent);

    // Fills the boxes and the status line from a finished run (does not show the window).
    void showResult(const RunResult& result);

    QLineEdit* Acumulador;
    QLineEdit* regX;
    QLineEdit* ConPro;
    QLineEdit* RegTecl;
    QLineEdit* RegPant;
    QLineEdit* regZ;
    QLineEdit* regEI;
    QLabel* Label3;
    QPushButton* Button1;

public slots:
    void Button1Click();

private:
    AppContext& m_app;
};

} // namespace kv4
