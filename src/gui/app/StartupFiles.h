#pragma once

#include <QStringList>

namespace kv4 {

struct AppContext;

// Opens the files named on the command line one after the other, each as "A&brir" would with
// the file chosen: a name ending in .ob4 (any case) as an object image (with "&Objeto"), any
// other name as a source file (with "&Fuente"), with the same questions and messages. A
// missing file gets the open's own message and the next file follows.
void OpenStartupFiles(AppContext& app, const QStringList& files);

} // namespace kv4
