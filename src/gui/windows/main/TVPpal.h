#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>

#include "gui/shared/AppContext.h"
#include "gui/windows/help/HelpWindow.h"
#include "gui/windows/main/Tprimero.h"
#include "session/MenuState.h"

class QAction;
class QMenu;

namespace kv4 {

// What the main window's caption tells about the document.
enum class CaptionEvent : std::uint8_t {
    StartUp,
    Close,       // "&Cerrar"
    NewDocument, // "N&uevo"
    SourceFile,  // a source file opened or saved
    ObjectFile,  // an object file loaded (Yes to its question)
};

// The main window: only the main menu, over an empty white client area.
class TVPpal : public QMainWindow {
    Q_OBJECT
public:
    explicit TVPpal(AppContext& app);
    ~TVPpal() override;

    // The one place where the enabled state of the menu changes.
    void applyMenuEvent(MenuEvent event);
    // The one place where the caption changes; `path` names the file of SourceFile and
    // ObjectFile (its directory is not shown).
    void setCaption(CaptionEvent event, const QString& path = {});
    static QString CaptionText(CaptionEvent event, const QString& path = {});

    QAction* menuEntry(MenuEntry entry) const { return m_entries[static_cast<std::size_t>(entry)]; }

    // Set once the main window has accepted its close: runs in progress end and the program ends.
    bool isClosing() const { return m_closing; }

    // The splash shown by the main window's creation.
    Tprimero* splash() const { return m_splash; }
    HelpWindow* helpWindow() const { return m_help; }

    // Shows the main window maximized over the screen's available area.
    void showMaximizedOnScreen();

public slots:
    void Nuevo1Click();
    void Abrir1Click();
    void Guardar1Click();
    void Guardarcomo1Click();
    void Cerrar1Click();
    void Salir1Click();
    void Editar1Click();
    void Listado1Click();
    void Pasoapaso1Click();
    void Pppioafin1Click();
    void Trace1Click();
    void Comprobar1Click();
    void VerClick();
    void Modificar1Click();
    void Ayuda1Click();
    void Contenido1Click();
    void Acercade1Click();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void buildMenu();
    QAction* addItem(QMenu* menu, const char* name, const QString& caption,
                     void (TVPpal::*handler)());
    // Runs a menu command; an error it raises ends only that command, with an error box.
    void runCommand(void (TVPpal::*handler)());

    AppContext& m_app;
    std::array<QAction*, kMenuEntries> m_entries{};
    QPointer<Tprimero> m_splash;
    QPointer<HelpWindow> m_help;
    bool m_closing = false;
};

} // namespace kv4
