#pragma once

#include <QWidget>

#include "gui/shared/AppContext.h"

class QPushButton;

namespace kv4 {

// "&Acerca  de...": shown, not modal; OK closes it.
class TAboutBox : public QWidget {
    Q_OBJECT
public:
    TAboutBox(AppContext& app, QWidget* parent);

    QPushButton* OKButton() const { return m_ok; }

public slots:
    void OKButtonClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* m_ok = nullptr;
};

} // namespace kv4
