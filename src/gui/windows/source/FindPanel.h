#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kv4 {

// The strip under the editor's text for "&Buscar...", "Reem&plazar..." and "Ir a &línea...":
// it finds forwards and backwards (round the end of the text), replaces one match or all of them
// as one step to undo, and puts the caret at the start of a line.
class FindPanel : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Find, Replace, GoToLine };

    FindPanel(QPlainTextEdit* edit, QWidget* parent);

    // Shows the strip for `mode` with the caret in its first box.
    void start(Mode mode);
    Mode mode() const { return m_mode; }

    // False when there is nothing to look for or it was not found (the strip then says so).
    bool findNext(bool backwards = false);
    bool replaceOne();
    int replaceAll();
    bool goToLine();

    QLineEdit* findBox() const { return m_find; }
    QLineEdit* replaceBox() const { return m_replace; }
    QLineEdit* lineBox() const { return m_line; }
    QCheckBox* caseBox() const { return m_case; }
    QLabel* status() const { return m_status; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape from a button or the check box of the strip, which leave it to their parent.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void close();
    void say(const QString& text);

    QPlainTextEdit* m_edit;
    Mode m_mode = Mode::Find;
    QWidget* m_findRow = nullptr;
    QWidget* m_replaceRow = nullptr;
    QWidget* m_lineRow = nullptr;
    QLineEdit* m_find = nullptr;
    QLineEdit* m_replace = nullptr;
    QLineEdit* m_line = nullptr;
    QCheckBox* m_case = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace kv4
