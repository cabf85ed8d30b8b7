#pragma once

#include <QWidget>

#include "gui/shared/AppContext.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kv4 {

// "Comprobación con pruebas": the student's own check of the current program against a
// teacher's tests file, before handing it in. It shows the table kv4cli grade writes, for the
// visible tests only, with each failure's difference.
class TComprobar : public QWidget {
    Q_OBJECT
public:
    TComprobar(AppContext& app, QWidget* parent);

    QLabel* fileLabel() const { return m_file; }
    QPlainTextEdit* table() const { return m_table; }
    QPushButton* closeButton() const { return m_close; }

public slots:
    // "&Comprobar con pruebas...": asks for the tests file, checks the program (the editor's
    // source, assembled on a machine of its own, or the object image loaded last) and shows the
    // table. The program's machine is left as it was.
    void ComprobarClick();

private:
    AppContext& m_app;
    QLabel* m_file;
    QPlainTextEdit* m_table;
    QPushButton* m_close;
};

} // namespace kv4
