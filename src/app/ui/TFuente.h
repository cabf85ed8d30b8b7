#pragma once

#include <QMainWindow>

#include "app/ui/AppContext.h"

namespace kv4 {

class TFuente : public QMainWindow {
    Q_OBJECT
public:
    TFuente(AppContext& app, QWidget* parent);

    // File commands of the main menu.
    void Nuevo1Click();
    void Abrir1Click();
    void Guardar1Click();
    void Guardarcomo1Click();

    // Whether the text holds changes that were never saved.
    bool hasUnsavedChanges() const;
    // Asked when the program ends with unsaved changes: Yes saves, No discards, Cancel
    // stays. False when the program must stay open.
    bool saveQuestionBeforeQuit();
    // Closes the editor for "&Cerrar" (its close question runs, even when hidden). False when
    // saving on Yes failed, which ends "&Cerrar" there.
    bool closeFromCerrar();

private:
    AppContext& m_app;
};

} // namespace kv4
