#pragma once

#include <string>
#include <string_view>

#include "files/Recovery.h"

namespace kv4 {

// The texts about typed work kept in recovery files, for every front end. UTF-8: they carry
// file names in their own bytes.

// Asked at start for a recovery file that no running program owns: the name of the text's file
// without its folder ("Sin Título" for a text never saved) and, when the time it was written is
// one a clock gives (years 1 to 9999), its local day and time.
std::string RecoveryQuestionText(const RecoveredSource& source);

// Said after a recovered text that was cut at the reader's bound.
std::string RecoveryCutNote(const RecoveredSource& source);

// Asked at start for the recovery file at `path` that cannot be read back; Yes deletes it.
std::string DamagedRecoveryQuestionText(std::string_view path);

} // namespace kv4
