/*
 * Holds the main menu's rules as a table with one row per event, and applies a row to a set of
 * enabled flags. The caller keeps the flags and passes them in; nothing here remembers the menu's
 * state between events.
 */
#include "session/MenuState.h"

namespace kv4 {

namespace {

constexpr MenuChange K = MenuChange::Keep;
constexpr MenuChange E = MenuChange::Enable;
constexpr MenuChange D = MenuChange::Disable;

// Columns: N&uevo, A&brir, &Guardar, Guar&dar como, &Cerrar, &Fuente, &Ejecutar, &Memoria,
// &Ruta de Datos.
constexpr MenuRow kStartUp{E, E, D, D, D, D, D, D, D};
constexpr MenuRow kNewDocument{D, D, E, E, E, K, K, K, K};
constexpr MenuRow kSourceFileOpened{K, K, K, K, K, K, K, K, K};
// Only the two save entries change here; the run, memory and datapath menus wait for
// kObjectLoadAccepted.
constexpr MenuRow kObjectFileChosen{K, K, E, E, K, K, K, K, K};
constexpr MenuRow kObjectLoadAccepted{D, D, K, K, E, K, E, E, E};
constexpr MenuRow kAssemblyFinished{D, D, E, E, E, K, K, K, K};
constexpr MenuRow kAssemblySucceeded{K, K, K, K, K, E, E, E, E};
constexpr MenuRow kEditorClosing{E, E, D, D, D, K, K, K, K};
// Enables the first two entries and keeps the rest; kClose then disables the other seven.
constexpr MenuRow kCloseStarted{E, E, K, K, K, K, K, K, K};
constexpr MenuRow kClose{E, E, D, D, D, D, D, D, D};

} // namespace

const MenuRow& MenuRowFor(MenuEvent event) {
    switch (event) {
    case MenuEvent::StartUp:
        return kStartUp;
    case MenuEvent::NewDocument:
        return kNewDocument;
    case MenuEvent::SourceFileOpened:
        return kSourceFileOpened;
    case MenuEvent::ObjectFileChosen:
        return kObjectFileChosen;
    case MenuEvent::ObjectLoadAccepted:
        return kObjectLoadAccepted;
    case MenuEvent::AssemblyFinished:
        return kAssemblyFinished;
    case MenuEvent::AssemblySucceeded:
        return kAssemblySucceeded;
    case MenuEvent::EditorClosing:
        return kEditorClosing;
    case MenuEvent::CloseStarted:
        return kCloseStarted;
    case MenuEvent::Close:
        return kClose;
    }
    // Reached only by a value outside the enumerators; the all-Keep row makes it change nothing.
    return kSourceFileOpened;
}

MenuEnabled ApplyMenuEvent(MenuEnabled enabled, MenuEvent event) {
    const MenuRow& row = MenuRowFor(event);
    for (std::size_t i = 0; i < kMenuEntries; ++i) {
        // With kNewDocument, entries 0 and 1 become false, 2 to 4 become true, and 5 to 8 keep the
        // values passed in.
        if (row[i] != MenuChange::Keep)
            enabled[i] = row[i] == MenuChange::Enable;
    }
    return enabled;
}

} // namespace kv4
