#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include "gui/shared/AppContext.h"
#include "session/DatapathSession.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPainter;
class QPushButton;
class QTimer;

namespace kv4 {

class ValuesPanel;

// "RUTA DE DATOS": the datapath diagram, animated one register-transfer cycle per click of
// "ciclo siguiente". The picture is drawn on a canvas that only the handlers below change, so
// a red path stays until the next click or the next full paint. Beside the diagram, which keeps
// its size and place, a column holds the values panel and the automatic mode.
class Tgrafo : public QWidget {
    Q_OBJECT
public:
    Tgrafo(AppContext& app, QWidget* parent);

    void FormPaint();
    void FormActivate();
    void Button1Click();
    void Button2Click();
    void Button3Click();

    // "valores": shows or hides the values panel, and remembers the choice.
    void ValuesBoxClick(bool on);
    // The register window has chosen decimal or octal: the values are written again in it.
    void RegisterBaseChange();
    // "automático" and "pausa": cycles by themselves at the chosen speed, until paused, the
    // window is hidden, or the fetch after a HALT.
    void AutoButtonClick();
    void PauseButtonClick();
    void SpeedBoxChange(int index);
    void AutoTimerTimer();

    const Sequencer& sequencer() const { return m_datapath.sequencer(); }
    DatapathValues values() const { return m_datapath.values(m_app.state); }
    bool autoRunning() const;
    // The tooltip of the diagram at a point, empty where there is nothing to name.
    QString tipAt(QPoint at) const;
    // The canvas as last drawn, for tests and snapshots.
    const QImage& canvas() const { return m_canvas; }

    // Cycles per second that "automático" can run at.
    static constexpr int kSpeeds[] = {1, 2, 5, 10, 50};

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    qreal canvasRatio() const;
    void ensureCanvas();
    void idleLines(QPainter& p);
    void requestArrow(const RequestPicture& request);
    void showCaptions();
    void buildSide();
    void fitSide();
    void showValues();
    void followMachine();
    void stopAuto();

    AppContext& m_app;
    DatapathSession m_datapath;
    QImage m_canvas;
    bool m_canvasPainted = false;
    QColor m_penColour; // the colour the canvas pen was last given
    // What the panel shows, and the clock that compares it with the machine while the window
    // is open: runs, traces, steps and the register and memory commands all change the machine.
    DatapathValues m_shown;
    QTimer* m_follow = nullptr;

    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label37 = nullptr;
    QLabel* Label60 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;

    QWidget* m_side = nullptr;
    QCheckBox* ValuesBox = nullptr;
    QPushButton* AutoButton = nullptr;
    QPushButton* PauseButton = nullptr;
    QComboBox* SpeedBox = nullptr;
    ValuesPanel* Panel = nullptr;
    QTimer* AutoTimer = nullptr;
};

} // namespace kv4
