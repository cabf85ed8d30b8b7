#pragma once

#include <string>
#include <vector>

namespace kv4::cli {

struct Submission {
    std::string name; // the file name without extension, or the subfolder's name
    std::string path; // the program file
    std::string file; // the program file as reports show it: relative to the submissions folder
    // Why it cannot be graded (in Spanish, for the reports), or empty: a subfolder with no
    // program or with several, a program's name on no regular file, a folder that cannot be
    // read. Such a submission is in every report, with no points.
    std::string notGraded;
};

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
