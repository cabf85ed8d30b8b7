/*
 * Provides the common body of a window that stores one word in memory: an address box, a value box
 * and one button. The creator supplies the captions and hands its button to addButton. enter()
 * passes both texts to EnterMemoryWord, then reports the error or refreshes the memory editor.
 */
#include "gui/windows/memory/MemoryEntryWindow.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/windows/memory/TMEMORIA.h"
#include "gui/kit/Dialogs.h"
#include "gui/shared/ModelText.h"

namespace kv4 {

namespace {

// Limits the length only; what the text means is judged when it is entered. The highest address on
// the label, 4091, just fits.
constexpr int kBoxLength = 4;

QLineEdit* box(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(kBoxLength);
    edit->setFixedWidth(64);
    return edit;
}

QLabel* label(const char* name, const char* text, QWidget* parent) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

MemoryEntryWindow::MemoryEntryWindow(AppContext& app, QWidget* parent, Qt::WindowFlags flags,
                                     const Captions& captions)
    : QWidget(parent, flags), m_app(app) {
    setObjectName(QString::fromLatin1(captions.objectName));
    setWindowTitle(QString::fromLatin1(captions.title));

    Label1 = label("Label1", captions.address, this);
    Label2 = label("Label2", captions.value, this);
    Label3 = label("Label3", "'0...4091'", this);
    Label4 = label("Label4", captions.valueRange, this);
    Edit1 = box("Edit1", this);
    Edit2 = box("Edit2", this);

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(12);
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(Edit1, 1, 0);
    grid->addWidget(Label3, 1, 1);
    grid->addWidget(Label2, 2, 0, 1, 2);
    grid->addWidget(Edit2, 3, 0);
    grid->addWidget(Label4, 3, 1);
    grid->setRowMinimumHeight(2, 28);
    grid->setColumnStretch(1, 1);
}

// Relies on the grid layout installed by the constructor. Row 4 stays empty as a gap above the
// button, which is also remembered for the Enter key.
void MemoryEntryWindow::addButton(QPushButton* button) {
    auto* grid = static_cast<QGridLayout*>(layout());
    grid->setRowMinimumHeight(4, 12);
    grid->addWidget(button, 5, 0, 1, 2, Qt::AlignHCenter);
    m_button = button;
}

// Return and the keypad's Enter act as a click on the button, so both ways run the same code.
// Until a button is added, they get the default handling.
void MemoryEntryWindow::keyPressEvent(QKeyEvent* event) {
    if (m_button && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        m_button->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MemoryEntryWindow::enter(EntryBase base) {
    const EntryAnswer answer =
        EnterMemoryWord(m_app, base, ModelText(Edit1->text()), ModelText(Edit2->text()));
    if (!answer.stored)
        m_app.dialogs.error(this, UiText(answer.message));
    else if (TMEMORIA* editor = m_app.windows.MEMORIA)
        editor->refreshGrid();
    // Tested apart from `stored`: the answer may bring new texts for both boxes whether or not the
    // word was stored. Without them, what the user typed stays.
    if (answer.boxes) {
        Edit1->setText(UiText((*answer.boxes)[0]));
        Edit2->setText(UiText((*answer.boxes)[1]));
    }
}

} // namespace kv4
