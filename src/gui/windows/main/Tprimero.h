#pragma once

#include <QWidget>

class QTimer;

namespace kv4 {

// The start-up splash: it closes itself two seconds after its creation.
class Tprimero : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShowMilliseconds = 2000;

    explicit Tprimero(QWidget* parent);

    QTimer* Timer1() const { return m_timer; }

public slots:
    void Timer1Timer();

private:
    QTimer* m_timer;
};

} // namespace kv4
