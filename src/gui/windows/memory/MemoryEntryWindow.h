#pragma once

#include <QWidget>

#include "gui/shared/AppContext.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kv4 {

struct EntryCheck;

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

    // Stores the checked entry, or shows why not. After an empty box both boxes get `edit1`
    // and `edit2`; after a store they are emptied; after any other refusal they keep their text.
    void apply(const EntryCheck& check, const char* edit1, const char* edit2);

    AppContext& m_app;

private:
    QPushButton* m_button = nullptr;
};

} // namespace kv4
