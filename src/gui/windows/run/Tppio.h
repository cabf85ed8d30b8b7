#pragma once

#include <QWidget>

#include "gui/shared/AppContext.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kv4 {

// "Ejecución hasta el fin": the start address of a run to the end, and the run itself.
class Tppio : public QWidget {
    Q_OBJECT
public:
    Tppio(AppContext& app, QWidget* parent);

    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* Button1;

public slots:
    // "&Pppio. a fin": proposes the program's start address.
    void Pppioafin1Click();
    // "entrar": runs from the address in the box to HALT and shows the result.
    void RunToEnd();

private:
    AppContext& m_app;
};

} // namespace kv4
