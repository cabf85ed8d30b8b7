#pragma once

#include <QMainWindow>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "gui/kit/NumberedTextEdit.h"
#include "gui/shared/AppContext.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;

namespace kv4 {

class FindPanel;
class RecoverySlot;
class SourceHighlighter;
class SourceRecovery;
struct RecoveredSource;

// The source editor "Programa Fuente": the text, its line indicator, the clipboard, alignment,
// font, printing and assembling commands, and the source document's files and save question.
class TFuente : public QMainWindow {
    Q_OBJECT
public:
    TFuente(AppContext& app, QWidget* parent);

    // File commands of the main menu.
    void Nuevo1Click();
    void Abrir1Click();
    void Guardar1Click();
    void Guardarcomo1Click();

    enum class SaveResult { Saved, Cancelled, Failed };
    void OpenSourceFile();
    // The same open for a file named on the command line, without the open dialog.
    void OpenSourceFile(const QString& path);
    SaveResult SaveSourceFile();
    SaveResult SaveSourceFileAs();
    // Puts a recovered text in the editor as unsaved, for the file it belongs to; `slot` keeps
    // it from now on.
    void openRecovered(const RecoveredSource& source, std::unique_ptr<RecoverySlot> slot);

    // Runs whenever the editor closes: the menu changes first, then the save question when the
    // text holds unsaved changes. CanClose enters true.
    void FormCloseQuery(bool& CanClose);

    // Whether the text holds changes that were never saved.
    bool hasUnsavedChanges() const;
    // Asked before the text goes (the program ends, "N&uevo" or "A&brir" replaces it) while it
    // holds unsaved changes: Yes saves, No discards, Cancel keeps it. False when the text must
    // stay, also when it could not be saved.
    bool saveQuestionBeforeDiscard();
    // Closes the editor for "&Cerrar" (its close question runs, even when hidden). False when
    // saving on Yes failed, which ends "&Cerrar" there.
    bool closeFromCerrar();

    // The editor's text: UTF-8, lines separated by CR LF.
    std::string editorText() const;
    void setEditorText(const std::string& text);
    // The editor's lines in Windows-1252, as the assembler and the listing read them.
    std::vector<std::string> modelLines() const;
    // The editor's lines as printed.
    QStringList textLines() const;
    QFont editorFont() const;

    QPlainTextEdit* memo() const { return Memo; }

    // The number the line indicator shows: the caret's line, counted from 1.
    int CaretLineEstimate() const;

    // Menu bar handlers.
    void fuentemnu_Editar1Click();
    void fuentemnu_Copiar1Click();
    void fuentemnu_Cortar1Click();
    void fuentemnu_Pegar1Click();
    void fuentemnu_Borrar1Click();
    void fuentemnu_Selecionartodo1Click();
    void fuentemnu_izquierda1Click();
    void fuentemnu_Centro1Click();
    void fuentemnu_Derecha1Click();
    void fuentemnu_Caracter1Click();
    void fuentemnu_ImprimirClick();
    void Ensamblar1Click();
    // Added after the items above.
    void Deshacer1Click();
    void Rehacer1Click();
    void Buscar1Click();
    void Buscarsiguiente1Click();
    void Buscaranterior1Click();
    void Reemplazar1Click();
    void Iralinea1Click();

    FindPanel* findPanel() const { return m_findPanel; }
    SourceRecovery& recovery() const { return *m_recovery; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void buildMenu();
    void addEditorItems();
    QAction* addItem(QMenu* menu, const char* name, const QString& caption,
                     void (TFuente::*handler)());
    void setAlignment(QAction* checked, Qt::Alignment alignment);
    void setMemoFont(const QFont& font);
    // Runs the close query and hides the window when it allows; false when it refused.
    bool closeEditor();
    void loadSourceFile(const QString& path);
    void forgetBreakpoints();
    bool writeTo(const QString& path);
    void updateLineIndicator();

    AppContext& m_app;
    NumberedTextEdit* Memo = nullptr;
    SourceHighlighter* m_highlighter = nullptr;
    FindPanel* m_findPanel = nullptr;
    SourceRecovery* m_recovery = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    QLabel* Label2 = nullptr;
    QMenu* m_editMenu = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_cut = nullptr;
    QAction* m_paste = nullptr;
    QAction* m_delete = nullptr;
    QAction* m_alignment = nullptr;
    QAction* m_font = nullptr;
    QAction* m_left = nullptr;
    QAction* m_centre = nullptr;
    QAction* m_right = nullptr;
    // Set when saving on Yes to the close question failed.
    bool m_closeSaveFailed = false;
};

} // namespace kv4
