/*
 * Measures widget texts in the widget's own font against the room it has, and lists those that
 * need more. Sizes are read as they stand, so the window must be laid out before the call. Labels,
 * push buttons, line edits and group titles go through `check`; check boxes and radio buttons are
 * judged by their size hint.
 */
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

namespace kv4 {

// The texts of `window` that its widgets do not show whole (cut at a side or at the bottom), as
// "name: text"; empty when every text fits.
inline QStringList ClippedTexts(QWidget* window) {
    QStringList clipped;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // findChildren leaves out the window itself, which may be of a checked type such as a group
    // box.
    widgets.prepend(window);
    const auto check = [&clipped](const QWidget* w, const QString& text, int width, int height) {
        const QFontMetrics fm = w->fontMetrics();
        int widest = 0;
        const QStringList lines = text.split(u'\n');
        for (const QString& line : lines)
            widest = std::max(widest, fm.horizontalAdvance(line));
        // The height may fall short by one descent: with a line height of 16 and a descent of 3,
        // two lines need 32 but pass in 29.
        if (widest > width || fm.height() * lines.size() > height + fm.descent())
            clipped << w->objectName() + QStringLiteral(": ") + text;
    };
    for (QWidget* w : widgets) {
        // Tool windows that the window owns are checked as windows of their own.
        if (w != window && (w->window() != window || !w->isVisibleTo(window)))
            continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // Wrapped and rich text labels are skipped, since the widths of their raw lines don't
            // tell how they are laid out.
            if (!label->wordWrap() && !label->text().isEmpty() &&
                label->textFormat() != Qt::RichText) {
                // The label's margin lies inside its contents rectangle, so it is taken off as
                // well.
                const QRect r = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                               -label->margin(), -label->margin());
                check(label, QString(label->text()).remove(u'&'), r.width(), r.height());
            }
        } else if (auto* check_ = qobject_cast<QCheckBox*>(w);
                   check_ && !check_->text().isEmpty()) {
            // The size hint also counts the indicator and its spacing; one pixel too few passes,
            // so a hint of 101 fits a width of 100.
            if (check_->sizeHint().width() > check_->width() + 1)
                clipped << w->objectName() + QStringLiteral(": ") + check_->text();
        } else if (auto* radio = qobject_cast<QRadioButton*>(w);
                   radio && !radio->text().isEmpty()) {
            if (radio->sizeHint().width() > radio->width() + 1)
                clipped << w->objectName() + QStringLiteral(": ") + radio->text();
        } else if (auto* button = qobject_cast<QPushButton*>(w);
                   button && !button->text().isEmpty()) {
            // The & that marks a shortcut key takes no room, so it is not measured.
            check(button, QString(button->text()).remove(u'&'), button->width() - 4,
                  button->height());
        } else if (auto* box = qobject_cast<QLineEdit*>(w); box && !box->text().isEmpty()) {
            check(box, box->text(), box->width() - 4, box->height());
        } else if (auto* group = qobject_cast<QGroupBox*>(w); group && !group->title().isEmpty()) {
            check(group, group->title(), group->width() - 8, group->height());
        }
    }
    return clipped;
}

} // namespace kv4
