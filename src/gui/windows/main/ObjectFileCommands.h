#pragma once

#include <QString>

namespace kv4 {

struct AppContext;

// The object side of "A&brir": asks for an .ob4 file, loads it into memory and the memory
// editor's grid, and asks whether to go on with it.
void OpenObjectFile(AppContext& app);

// The same open once a file is chosen (in the dialog or on the command line): object mode
// begins, the file is read and the question follows.
void LoadObjectFile(AppContext& app, const QString& path);

// The object side of "&Guardar" and "Guar&dar como": writes the memory editor's "dec" column
// as an .ob4 file, always asking for its name.
void SaveObjectFile(AppContext& app);

// The question after a load, for a file name shown without its directory.
QString ObjectLoadedQuestion(const QString& fileName);

} // namespace kv4
