#pragma once

#include <QSettings>
#include <QString>

#include <memory>

namespace kv4 {

// The program's one reverse-DNS id: the desktop entry, the metainfo, the icons, the media types'
// owner, the settings file and the recovery files are all named after it.
inline constexpr char kApplicationId[] = "org.korvale.kv4";

// The program's settings: $XDG_CONFIG_HOME/org.korvale.kv4/kv4.conf (~/.config by default).
std::unique_ptr<QSettings> OpenSettings();

// Settings that Qt keeps for itself in the user's scope (QtProject.conf, written by its file
// dialog) go to the program's settings folder, $XDG_CONFIG_HOME/org.korvale.kv4, from now on.
void KeepQtSettingsInConfigFolder();

// The folder for the program's own state (recovery files): $XDG_STATE_HOME/org.korvale.kv4
// (~/.local/state by default). Made on demand; empty when it cannot be made.
QString StateFolder();

} // namespace kv4
