#pragma once

// The tests file is read by every front end that grades (kv4cli grade, the desktop's own
// check): its reader lives in the session.
#include "session/GradeTests.h"

namespace kv4::cli {

using kv4::Expect;
using kv4::GradeTest;
using kv4::GradeTestsRead;
using kv4::ParseGradeTests;
using kv4::ReadGradeTests;
using kv4::Register;
using kv4::RegisterName;

} // namespace kv4::cli
