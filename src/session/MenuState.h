#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kv4 {

// The main menu's state for every front end: the nine entries whose enabled flag changes while
// the program runs, and what each event of the document does to them.
enum class MenuEntry : std::uint8_t {
    Nuevo,
    Abrir,
    Guardar,
    GuardarComo,
    Cerrar,
    Fuente, // the top-level menus from here on
    Ejecutar,
    Memoria,
    RutaDeDatos,
};
inline constexpr std::size_t kMenuEntries = 9;

// What happened to the document; each event sets some entries and leaves the others.
enum class MenuEvent : std::uint8_t {
    StartUp,
    NewDocument,        // "N&uevo"
    SourceFileOpened,   // changes nothing: "&Guardar" waits for an assembly
    ObjectFileChosen,   // a file picked in the object open dialog
    ObjectLoadAccepted, // Yes to the object load question
    AssemblyFinished,   // with or without errors
    AssemblySucceeded,  // after the success message
    EditorClosing,      // before the editor's save question, whatever its answer
    CloseStarted,       // "&Cerrar", before it closes the windows
    Close,              // "&Cerrar", once the windows are closed
};

enum class MenuChange : std::uint8_t { Keep, Enable, Disable };

using MenuRow = std::array<MenuChange, kMenuEntries>;

// The row of the state table for an event, in MenuEntry order.
const MenuRow& MenuRowFor(MenuEvent event);

// Which entries are enabled, in MenuEntry order.
using MenuEnabled = std::array<bool, kMenuEntries>;

// The entries after `event`: its row's changes applied, the kept entries as they were.
MenuEnabled ApplyMenuEvent(MenuEnabled enabled, MenuEvent event);

} // namespace kv4
