#pragma once

#include <QStringList>
#include <QWidget>
#include <string>
#include <vector>

#include "gui/shared/AppContext.h"

class QPlainTextEdit;

namespace kv4 {

// "Trace": line 0 stays blank, line i holds step i of the last trace.
class TTraces : public QWidget {
    Q_OBJECT
public:
    TTraces(AppContext& app, QWidget* parent);

    // Lines 1 to n := the given model texts (Windows-1252); the lines after them keep theirs.
    void writeLines(const std::vector<std::string>& lines);
    // Lines 1 to count := empty.
    void blankLines(int count);

    QString line(int i) const { return m_lines.value(i); }

    QPlainTextEdit* ventana;

private:
    void refresh();

    AppContext& m_app;
    QStringList m_lines;
};

} // namespace kv4
