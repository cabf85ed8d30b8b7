#pragma once

#include <QWidget>

#include "gui/shared/AppContext.h"
#include "session/MemoryEditor.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kv4 {

// What the decimal and the octal entry windows share: an address box and a value box, each
// under its caption and beside its range, and one button that stores the word.
class MemoryEntryWindow : public QWidget {
    Q_OBJECT
public:
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLineEdit* Edit1;
    QLineEdit* Edit2;

protected:
    struct Captions {
        const char* objectName;
        const char* title;
        const char* address; // UTF-8
        const char* value;
        const char* valueRange;
    };

    MemoryEntryWindow(AppContext& app, QWidget* parent, Qt::WindowFlags flags,
                      const Captions& captions);

    // Puts the button under the boxes; Enter presses it.
    void addButton(QPushButton* button);
    void keyPressEvent(QKeyEvent* event) override;

    // Stores the boxes' word in the window's base, or shows why not; the boxes then hold what
    // the session says.
    void enter(EntryBase base);

    AppContext& m_app;

private:
    QPushButton* m_button = nullptr;
};

} // namespace kv4
