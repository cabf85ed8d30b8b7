/*
 * Builds the title and value boxes of a register panel and sizes its status line. Colours go into
 * the palette's Disabled group, since that is the one a disabled box paints with. Widths taken
 * from text are measured once, in the font the widget has at the call.
 */
#include "gui/shared/RegisterPanel.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <algorithm>

#include "gui/shared/ModelText.h"

namespace kv4 {

QLineEdit* RegisterTitleBox(const char* name, const char* text, QWidget* parent) {
    auto* box = new QLineEdit(QString::fromLatin1(text), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEnabled(false);
    box->setFixedWidth(48);
    QFont f("Times New Roman");
    // Set every property, or the window's fixed-pitch font would win over the serif face.
    f.setStyleHint(QFont::Serif);
    f.setFixedPitch(false);
    f.setBold(true);
    f.setPixelSize(14);
    box->setFont(f);
    QPalette p = box->palette();
    p.setColor(QPalette::Disabled, QPalette::Text, Qt::white);
    box->setPalette(p);
    PaintRegisterTitle(box, kRegisterTitleGrey);
    return box;
}

void PaintRegisterTitle(QLineEdit* box, const QColor& colour) {
    // Starts from the box's present palette, so the white text set at creation survives a change
    // of background.
    QPalette p = box->palette();
    p.setColor(QPalette::Disabled, QPalette::Base, colour);
    box->setPalette(p);
}

QLineEdit* RegisterValueBox(const char* name, const char* widest, bool editable, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    // A widest text of 40 pixels gives a box of 54, whatever it holds later.
    const int text = box->fontMetrics().horizontalAdvance(QString::fromLatin1(widest));
    box->setFixedWidth(text + 14);
    if (!editable) {
        box->setEnabled(false);
        QPalette p = box->palette();
        p.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
        p.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
        box->setPalette(p);
    }
    return box;
}

void FitStatusTexts(QLabel* status, std::initializer_list<const char*> texts) {
    int widest = 0;
    for (const char* text : texts)
        widest = std::max(widest, status->fontMetrics().horizontalAdvance(UiText(text)));
    // Replaces the earlier minimum: texts 60 and 90 pixels wide give 98, an empty list 8.
    status->setMinimumWidth(widest + 8);
}

} // namespace kv4
