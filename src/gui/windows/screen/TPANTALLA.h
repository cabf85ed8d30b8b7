#pragma once

#include <QWidget>

#include "core/Screen.h"
#include "gui/shared/AppContext.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kv4 {

// The simulated screen, drawn as a small monitor. A store to address 4095 changes the screen
// text in the model at once; the window shows it when events are next dispatched, so a program
// that prints many characters costs one repaint, not one per character.
class TPANTALLA : public QWidget, public ScreenListener {
    Q_OBJECT
public:
    static constexpr int kMemoLines = 5;

    TPANTALLA(AppContext& app, QWidget* parent);

    // A store to address 4095 happened: show the window with the new text.
    void screenWritten() override;
    // It only queues a refresh.
    bool onlyNotes() const override { return true; }

    // Copies the screen lines into the memo and shows the window.
    void refresh();

    // The memo's line `index` (0 to 4) as shown.
    QString memoLine(int index) const;

    QPlainTextEdit* Memo1() const { return m_memo; }
    QPushButton* Button2() const { return m_off; }

public slots:
    // "off"
    void Button1Click();

private:
    AppContext& m_app;
    QPlainTextEdit* m_memo;
    QPushButton* m_off;
    bool m_refreshQueued = false;
};

} // namespace kv4
