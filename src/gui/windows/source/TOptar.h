#pragma once

#include <QDialog>
#include <cstdint>

#include "gui/shared/AppContext.h"

class QRadioButton;

namespace kv4 {

// What the chooser's OK answers: the checked option, or none.
enum class FileKind : std::uint8_t { None, Source, Object };

// The file-kind chooser, the only window shown modally.
class TOptar : public QDialog {
    Q_OBJECT
public:
    TOptar(AppContext& app, QWidget* parent);

    // Shows the chooser modally under `caption` ("ABRIR", "GUARDAR", "GUARDAR COMO"); the
    // kind checked when OK was pressed, None on Cancel or close.
    FileKind choose(const QString& caption);

    // "&Cerrar": the "&Fuente" option is enabled again and neither option is checked.
    void resetChoice();
    // An object file was chosen for opening: only "&Objeto" is offered until "&Cerrar".
    void disableSource();

private:
    FileKind checkedKind() const;

    AppContext& m_app;
    QRadioButton* m_source = nullptr;
    QRadioButton* m_object = nullptr;
};

} // namespace kv4
