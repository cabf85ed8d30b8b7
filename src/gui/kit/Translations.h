#pragma once

namespace kv4 {

// Loads Qt's own Spanish texts (Debian's qt6-translations-l10n), so that the platform's message
// boxes and file, font and print dialogs speak the program's language. False when they are not
// installed: the dialogs then stay in English.
bool InstallSpanishTranslations();

} // namespace kv4
