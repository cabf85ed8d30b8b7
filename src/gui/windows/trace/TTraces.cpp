#include "gui/windows/trace/TTraces.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "exec/Trace.h"
#include "gui/kit/WindowFlags.h"
#include "gui/shared/ModelText.h"

namespace kv4 {

TTraces::TTraces(AppContext& app, QWidget* parent) : QWidget(parent, kOnTopToolWindow), m_app(app) {
    setObjectName("Traces");
    setWindowTitle("Trace");
    for (int i = 0; i < kTraceWindowLines; ++i)
        m_lines.append(QString());

    ventana = new QPlainTextEdit(this);
    ventana->setObjectName("ventana");
    ventana->setReadOnly(true);
    ventana->setLineWrapMode(QPlainTextEdit::NoWrap);
    ventana->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ventana->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont f("System");
    f.setBold(true);
    ventana->setFont(f);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ventana);
    resize(760, 360);
    refresh();
}

void TTraces::writeLines(const std::vector<std::string>& lines) {
    const int n = std::min<int>(static_cast<int>(lines.size()), kTraceWindowLines - 1);
    for (int i = 0; i < n; ++i)
        m_lines[i + 1] = UiText(lines[static_cast<std::size_t>(i)]);
    refresh();
}

void TTraces::blankLines(int count) {
    const int n = std::min(count, kTraceWindowLines - 1);
    for (int i = 1; i <= n; ++i)
        m_lines[i].clear();
    refresh();
}

void TTraces::refresh() {
    // The whole memo is rewritten; keep the reader's place in it.
    const int v = ventana->verticalScrollBar()->value();
    const int h = ventana->horizontalScrollBar()->value();
    ventana->setPlainText(m_lines.join('\n'));
    ventana->verticalScrollBar()->setValue(v);
    ventana->horizontalScrollBar()->setValue(h);
}

} // namespace kv4
