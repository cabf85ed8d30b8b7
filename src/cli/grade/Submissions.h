#pragma once

#include <string>
#include <vector>

#include "session/Grading.h"

namespace kv4::cli {

using kv4::Submission;

struct SubmissionsFound {
    std::vector<Submission> submissions; // sorted by name, byte order
    std::vector<std::string> skipped;    // why a folder or file is not graded, one line each
    std::string error;                   // set when nothing could be looked at, or names clash
};

// The submissions of a folder: each *.kv4 or *.ob4 file directly in it (any case), named by its
// name without extension, and each subfolder holding exactly one such file, named by the
// subfolder; a subfolder without exactly one, or a program's name on something other than a
// regular file, is a submission that is not graded. A file may be given instead of a folder: it
// is the one submission. Names starting with a dot are left out.
SubmissionsFound FindSubmissions(const std::string& path);

} // namespace kv4::cli
