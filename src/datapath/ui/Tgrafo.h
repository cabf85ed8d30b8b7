#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include "datapath/Sequencer.h"
#include "ui/AppContext.h"

class QLabel;
class QPainter;
class QPushButton;

namespace kv4 {

// "RUTA DE DATOS": the datapath diagram, animated one register-transfer cycle per click of
// "ciclo siguiente". The picture is drawn on a canvas that only the handlers below change, so
// a red path stays until the next click or the next full paint.
class Tgrafo : public QWidget {
    Q_OBJECT
public:
    Tgrafo(AppContext& app, QWidget* parent);

    void FormPaint();
    void FormActivate();
    void Button1Click();
    void Button2Click();
    void Button3Click();

    const Sequencer& sequencer() const { return m_sequencer; }
    // The canvas as last drawn, for tests and snapshots.
    const QImage& canvas() const { return m_canvas; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void ensureCanvas();
    void idleLines(QPainter& p);
    void requestArrow(const RequestPicture& request);
    void showCaptions();

    AppContext& m_app;
    Sequencer m_sequencer;
    DatapathCaptions m_captions;
    QImage m_canvas;
    bool m_canvasPainted = false;
    QColor m_penColour; // the colour the canvas pen was last given

    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label37 = nullptr;
    QLabel* Label60 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
};

} // namespace kv4
