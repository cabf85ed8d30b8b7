#pragma once

#include <QWidget>
#include <chrono>
#include <optional>

#include "exec/Console.h"
#include "gui/shared/AppContext.h"

class QKeyEvent;
class QLabel;
class QPushButton;

namespace kv4 {

// The console of run to end and of the peripheral-routine trace: collects the characters typed
// into it while a run is in progress and lets the other windows react every few milliseconds.
// Closing it stops every run in progress; so does quitting the application.
class ConsoleWindow : public QWidget, public Console {
    Q_OBJECT
public:
    ConsoleWindow(AppContext& app, QWidget* parent);

    // Window events are dispatched during a run only when this much run time has passed.
    static constexpr std::chrono::milliseconds kDispatchPeriod{4};

    // The character code a key gives the running program, or nothing for keys that give none
    // (cursor and function keys, bare modifiers).
    static std::optional<std::uint8_t> KeyCode(const QKeyEvent& event);

    // Held by every command that runs a program: while one is held the console reopens at the
    // next poll after a nested run closed it, and a stop request lasts until the last ends.
    class RunScope {
    public:
        explicit RunScope(ConsoleWindow& console);
        ~RunScope();
        RunScope(const RunScope&) = delete;
        RunScope& operator=(const RunScope&) = delete;

    private:
        ConsoleWindow& m_console;
    };

    int runsInProgress() const { return m_runs; }
    bool quitRequested() const { return m_quit; }

    // The application is ending: every run in progress stops after its current instruction.
    void requestQuit();

    // Keys typed into `window` (the screen window) while a run is in progress go to the queue
    // as if typed here, and the keyboard comes back here when that window closes.
    void takeKeysFrom(QWidget* window);

    // "detener": stops the runs exactly as closing the window does.
    void DetenerClick();
    QPushButton* stopButton() const { return m_stopButton; }
    QLabel* hint() const { return m_hint; }

    // While held, a run's close leaves the window up: "continuar" runs one slice after another
    // and closes it when it ends.
    void hold(bool held) { m_held = held; }

    void open(std::string_view title) override;
    void close() override;
    void dispatch() override;
    void poll() override;
    bool stopRequested() const override { return m_stop || m_quit; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showForRun();
    void dispatchNow();
    // Moves `other`, just shown during a run, off the console.
    void keepInSight(QWidget* other);

    AppContext& m_app;
    QPushButton* m_stopButton = nullptr;
    QLabel* m_hint = nullptr;
    QWidget* m_keysFrom = nullptr;
    int m_runs = 0;
    bool m_stop = false;
    bool m_quit = false;
    bool m_held = false;
    std::chrono::steady_clock::time_point m_lastDispatch{};
};

} // namespace kv4
