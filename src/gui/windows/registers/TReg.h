#pragma once

#include <QColor>
#include <QMainWindow>
#include <optional>

#include "exec/Step.h"
#include "gui/shared/AppContext.h"
#include "gui/shared/RegisterPanel.h"
#include "gui/windows/run/ConsoleWindow.h"

class QAction;
class QComboBox;
class QTimer;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv4 {

// "REGISTROS": the front panel of step-by-step execution. Shows the registers after the last
// executed instruction and, in RI and Label6, the instruction the next "prox. paso" runs.
class TReg : public QMainWindow {
    Q_OBJECT
public:
    // Colours of a title box: grey at rest, blue after a click into its value box.
    static inline const QColor kTitleGrey = kRegisterTitleGrey;
    static inline const QColor kTitleBlue{0, 0, 255};

    TReg(AppContext& app, QWidget* parent);

    // "Pa&so a paso": prepares step-by-step execution and shows the window.
    void Pasoapaso1Click();

    // True: CP, A and X are written in decimal; false: in octal. Kept in the context, as the
    // datapath's values follow it too.
    bool& DecimalMode;

    // The colour a title box shows.
    static QColor titleColour(const QLineEdit* box);

    QAction* decimal1;
    QAction* octal1;
    QAction* modreg1;
    QAction* resetreg1;

    QLineEdit* EditCP;
    QLineEdit* EditA;
    QLineEdit* EditX;
    QLineEdit* EditRI;
    QLineEdit* EditZ;
    QLineEdit* EditEI;
    QLineEdit* EditTECL;
    QLineEdit* EditPANT;

    QLineEdit* ConPro;
    QLineEdit* Acumulador;
    QLineEdit* RegX;
    QLineEdit* RegRI;
    QLineEdit* RegZ;
    QLineEdit* RegEI;
    QLineEdit* RegTecl;
    QLineEdit* RegPant;

    QLabel* Label6;
    QLabel* Label3;
    QPushButton* Button1;

    // Debugging: "continuar" (a second click pauses), "paso atrás" and the speed of continuar.
    QPushButton* Continuar;
    QPushButton* PasoAtras;
    QComboBox* Velocidad;

    // Instructions a second at each choice of Velocidad; 0: as fast as the machine runs.
    static constexpr int kSpeeds[] = {1, 2, 5, 10, 50, 200, 1000, 0};
    // True while "continuar" runs (also while it waits between two animated instructions).
    bool continuing() const { return m_running; }

public slots:
    void decimal1Click();
    void octal1Click();
    void modreg1Click();
    void resetreg1Click();
    void AcumuladorClick();
    void RegXClick();
    void ConProClick();
    // "prox. paso"
    void Button1Click();
    void ContinuarClick();
    void PasoAtrasClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void writeMainRegisters();
    void writeInstruction();
    void setStatus(const char* text);
    void showRegisters();
    void continueSlice();
    void endContinue(const std::string& status);
    void setStepControlsEnabled(bool enabled);
    int chosenSpeed() const;

    AppContext& m_app;
    QTimer* m_timer;
    bool m_running = false;
    bool m_inSlice = false;
    bool m_pauseRequested = false;
    bool m_firstSlice = true;
    std::optional<ConsoleWindow::RunScope> m_runScope;
};

} // namespace kv4
