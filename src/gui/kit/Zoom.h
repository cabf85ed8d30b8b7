#pragma once

#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QPlainTextEdit;

namespace kv4 {

// The classroom zoom: one size for the text of every window that follows it, changed with
// Ctrl+plus, Ctrl+minus and Ctrl+0 or Ctrl+wheel over any of them, and kept in the settings.
// A window that follows it gets its fonts, its fixed sizes, the places of children that no layout
// places and the sections of its grids scaled from what they were when it began to follow.
class Zoom : public QObject {
    Q_OBJECT
public:
    // The steps offered, in percent.
    static constexpr int kSteps[] = {50, 67, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};

    // Starts at the size the settings keep.
    Zoom();

    int percent() const { return m_percent; }
    double factor() const { return m_percent / 100.0; }
    void zoomIn();
    void zoomOut();
    void reset();
    // The nearest step to `percent`; kept in the settings.
    void setPercent(int percent);

    // Makes `window` follow the zoom, with its keys and the wheel.
    void follow(QWidget* window);
    // Sets the font a widget of a following window has at 100 %; it shows scaled.
    void setBaseFont(QWidget* widget, const QFont& font);
    // The same for a text box's tab stops.
    void setBaseTabStop(QPlainTextEdit* text, qreal distance);
    // Leaves the size and the place of `widget` to its window, which sets them on changed().
    static void leaveSizeTo(QWidget* widget);
    // The font a widget has at 100 %.
    static QFont baseFont(const QWidget* widget);

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply(QWidget* window, double previous);

    int m_percent = 100;
    QList<QPointer<QWidget>> m_windows;
};

// A size at the zoom's factor, rounded.
int Scaled(int size, double factor);

} // namespace kv4
