#pragma once

#include <string>
#include <string_view>

#include "files/FileIo.h"
#include "session/Session.h"

namespace kv4 {

// The object side of "A&brir" once a file is chosen: the image at `path` (file-system bytes)
// read into MP and the memory editor's grid; whatever the read finds, the steps before can no
// longer be taken back. The failure's message is UTF-8.
FileStatus LoadObjectIntoSession(Session& session, const std::string& path);

// The question after a load, for a file name shown without its folder. UTF-8, as the name.
std::string ObjectLoadedQuestionText(std::string_view fileName);

} // namespace kv4
