#include "gui/kit/Captions.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

namespace kv4 {

namespace {

// The icon and the minimize, maximize and close buttons of a title bar, with their margins.
constexpr int kTitleBarButtons = 110;

} // namespace

int CaptionWidth(const QString& caption) {
    QFont title = QApplication::font();
    title.setBold(true);
    return QFontMetrics(title).horizontalAdvance(caption) + kTitleBarButtons;
}

void FitCaption(QWidget* window) {
    const int needed = CaptionWidth(window->windowTitle());
    auto* column = qobject_cast<QBoxLayout*>(window->layout());
    if (column && column->sizeConstraint() == QLayout::SetFixedSize) {
        // The layout sets the window's size: it is told the width, once for each wider caption
        // (every strut or spacing stays in the layout).
        const char* told = "kv4CaptionWidth";
        if (window->property(told).toInt() >= needed)
            return;
        window->setProperty(told, needed);
        const QMargins margins = column->contentsMargins();
        if (column->direction() == QBoxLayout::TopToBottom ||
            column->direction() == QBoxLayout::BottomToTop)
            column->addStrut(needed - margins.left() - margins.right());
        else
            column->addSpacing(std::max(0, needed - column->sizeHint().width()));
        column->activate();
        return;
    }
    if (window->width() >= needed)
        return;
    if (window->minimumWidth() == window->maximumWidth())
        window->setFixedWidth(needed);
    else
        window->resize(needed, window->height());
}

} // namespace kv4
