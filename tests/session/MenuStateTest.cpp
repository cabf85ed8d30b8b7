#include <gtest/gtest.h>

#include <string>

#include "session/MenuState.h"

namespace kv4 {
namespace {

// The entries as letters, in MenuEntry order: N&uevo A&brir &Guardar Guar&dar-como &Cerrar
// &Fuente &Ejecutar &Memoria &Ruta-de-Datos; "+" enabled, "-" not.
std::string Shown(const MenuEnabled& e) {
    std::string out;
    for (bool on : e)
        out += on ? '+' : '-';
    return out;
}

// A student's session, event by event: each leaves the entries its row keeps as the events
// before left them.
TEST(MenuStateTest, EventsOfASessionEnableWhatTheDocumentAllows) {
    const struct {
        MenuEvent event;
        const char* after;
    } steps[] = {
        {MenuEvent::StartUp, "++-------"},           {MenuEvent::NewDocument, "--+++----"},
        {MenuEvent::SourceFileOpened, "--+++----"},  {MenuEvent::AssemblyFinished, "--+++----"},
        {MenuEvent::AssemblySucceeded, "--+++++++"}, {MenuEvent::EditorClosing, "++---++++"},
        {MenuEvent::CloseStarted, "++---++++"},      {MenuEvent::Close, "++-------"},
        {MenuEvent::ObjectFileChosen, "++++-----"},  {MenuEvent::ObjectLoadAccepted, "--+++-+++"},
    };
    MenuEnabled enabled{};
    for (const auto& step : steps) {
        enabled = ApplyMenuEvent(enabled, step.event);
        EXPECT_EQ(Shown(enabled), step.after) << "after event " << int(step.event);
    }
}

} // namespace
} // namespace kv4
