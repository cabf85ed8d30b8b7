#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "gui/shared/AppContext.h"

class QWidget;

namespace kv4 {

// "&Ensamblar", once the editor has cleared its modified flag: assembles the editor's lines
// (Windows-1252) with the hourglass pointer, shows the one message of the run, applies the
// main menu's rows and, after "OK" on the success message, closes the editor. An error that
// names a source line calls `markLine` with it (1-based) before its message is shown.
void AssembleSource(AppContext& app, QWidget* editor, const std::vector<std::string>& lines,
                    const QString& sourceFileName,
                    const std::function<void(int line)>& markLine = {});

// A model message as the boxes show it: Windows-1252 decoded, a CR as a line break.
QString MessageBoxText(const std::string& modelText);

} // namespace kv4
