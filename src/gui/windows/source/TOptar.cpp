#include "gui/windows/source/TOptar.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/kit/Captions.h"
#include "gui/kit/QtDialogs.h"
#include "gui/kit/WindowFlags.h"
#include "gui/kit/Captions.h"
#include "gui/kit/QtDialogs.h"

namespace kv4 {

TOptar::TOptar(AppContext& app, QWidget* parent)
    : QDialog(parent, kQuestionDialog | Qt::MSWindowsFixedSizeDialogHint), m_app(app) {
    setObjectName(QStringLiteral("Optar"));
    setModal(true);
    setFixedSize(197, 176);

    auto* frame = new QGroupBox(QStringLiteral("Archivo"), this);
    frame->setObjectName(QStringLiteral("RadioGroup1"));
    frame->setGeometry(16, 12, 165, 96);
    m_source = new QRadioButton(QStringLiteral("&Fuente"), frame);
    m_source->setObjectName(QStringLiteral("RadioButtonFte"));
    m_object = new QRadioButton(QStringLiteral("&Objeto"), frame);
    m_object->setObjectName(QStringLiteral("RadioButtonObj"));
    auto* options = new QVBoxLayout(frame);
    options->addWidget(m_source);
    options->addWidget(m_object);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(m_source);
    group->addButton(m_object);

    // The platform's own OK and Cancel, in its language ("Aceptar" and "Cancelar" in Spanish).
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("Buttons"));
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    for (QPushButton* b : {ok, cancel})
        b->setFixedSize(75, 28);
    buttons->setGeometry(16, 128, 165, 28);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

FileKind TOptar::checkedKind() const {
    if (m_source->isChecked())
        return FileKind::Source;
    if (m_object->isChecked())
        return FileKind::Object;
    return FileKind::None;
}

FileKind TOptar::choose(const QString& caption) {
    setWindowTitle(caption);
    FitCaption(this);
    if (ExecInFront(*this) != QDialog::Accepted)
        return FileKind::None;
    return checkedKind();
}

void TOptar::resetChoice() {
    m_source->setEnabled(true);
    // An exclusive group refuses to uncheck its last checked option.
    auto* group = m_source->group();
    group->setExclusive(false);
    m_source->setChecked(false);
    m_object->setChecked(false);
    group->setExclusive(true);
}

void TOptar::disableSource() {
    m_source->setEnabled(false);
}

} // namespace kv4
