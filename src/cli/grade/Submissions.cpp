/*
 * Turns a path into the sorted list of programs to grade, with reasons for those that are not
 * graded. A lone program file is returned at once. A folder is walked one level deep, and its
 * program files and subfolders become entries, each gradable or carrying its reason. The entries
 * are then sorted by name so that equal names stand together, and a last pass keeps one per name
 * or stops with an error when a folder shares its name. The slash in an entry's file text is what
 * tells that pass a folder from a file.
 */
#include "cli/grade/Submissions.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "files/FileIo.h"
#include "cli/ProgramLoader.h"

namespace kv4::cli {

namespace fs = std::filesystem;

namespace {

// Lower-cases a copy of the extension, so "Tarea.KV4" is matched as ".kv4". The lambda takes
// unsigned char because std::tolower is undefined for negative char values.
bool hasProgramExtension(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".kv4" || ext == ".ob4";
}

// The test follows symbolic links, so a link to a regular file counts as a program; an error while
// looking it up gives false.
bool isProgramFile(const fs::directory_entry& e) {
    std::error_code ec;
    return e.is_regular_file(ec) && hasProgramExtension(e.path());
}

bool hidden(const fs::path& p) {
    const std::string name = p.filename().string();
    return name.empty() || name[0] == '.';
}

// The entries of a folder in byte order, so that what is found never depends on the file system.
std::vector<fs::directory_entry> entries(const fs::path& folder, std::error_code& ec) {
    std::vector<fs::directory_entry> list;
    // Opening and stepping both report through ec instead of throwing, and !ec ends the loop.
    // After a failure the list may be partial, so callers check ec before they use it.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (!hidden(it->path()))
            list.push_back(*it);
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return a.path().filename() < b.path().filename();
    });
    return list;
}

} // namespace

SubmissionsFound FindSubmissions(const std::string& path) {
    SubmissionsFound found;
    std::error_code ec;
    const fs::directory_entry given(path, ec);
    if (!ec && isProgramFile(given)) {
        found.submissions.push_back(
            {given.path().stem().string(), path, given.path().filename().string(), {}});
        return found;
    }
    // ec is tested first because is_directory(ec) would overwrite an error left by the
    // constructor.
    if (ec || !given.is_directory(ec)) {
        found.error = "'" + path + "' is neither a folder nor a .kv4 or .ob4 file";
        return found;
    }
    const std::vector<fs::directory_entry> list = entries(given.path(), ec);
    if (ec) {
        found.error = "cannot read the folder '" + path + "': " + ec.message();
        return found;
    }
    for (const fs::directory_entry& e : list) {
        const std::string name = e.path().filename().string();
        // A folder called "p.kv4" is no regular file, so it falls through to the subfolder case
        // and keeps "p.kv4" in full as its name.
        if (isProgramFile(e)) {
            found.submissions.push_back({e.path().stem().string(), e.path().string(), name, {}});
            continue;
        }
        if (!e.is_directory(ec)) {
            // A FIFO, a device or a link that leads nowhere under a program's name: said, and in
            // the reports, so that no submission goes missing unnoticed.
            if (hasProgramExtension(e.path())) {
                found.skipped.push_back("'" + name + "' is not a regular file: not graded");
                // A second error code keeps these probes out of ec. is_symlink looks at the link
                // itself while exists follows it, so together they pick out a link whose target is
                // not found.
                std::error_code gone;
                const bool dangling = e.is_symlink(gone) && !fs::exists(e.path(), gone);
                found.submissions.push_back(
                    {e.path().stem().string(), e.path().string(), name,
                     dangling ? DanglingLinkMessage(name) : NotARegularFileMessage(name)});
            }
            continue;
        }
        std::vector<fs::directory_entry> programs;
        const std::vector<fs::directory_entry> inside = entries(e.path(), ec);
        if (ec) {
            found.skipped.push_back("cannot read the folder '" + name + "': " + ec.message() +
                                    ": not graded");
            // An unreadable subfolder costs only its own entry: the scan goes on, and the
            // submission stays in the list with a reason.
            found.submissions.push_back(
                {name, e.path().string(), name + "/", "no se puede leer la carpeta"});
            ec.clear();
            continue;
        }
        for (const fs::directory_entry& inner : inside)
            if (isProgramFile(inner))
                programs.push_back(inner);
        if (programs.size() == 1)
            found.submissions.push_back({name, programs[0].path().string(),
                                         name + "/" + programs[0].path().filename().string(),
                                         {}});
        else {
            found.skipped.push_back("folder '" + name + "' holds " +
                                    std::to_string(programs.size()) +
                                    " .kv4 or .ob4 files, not one: not graded");
            // Two programs give "dos programas en la carpeta: a.kv4, b.ob4", and three start with
            // "3 programas"; with none, the loop below adds nothing.
            std::string reason = programs.empty()
                                     ? std::string("no hay ning\xC3\xBAn programa (.kv4 u .ob4) "
                                                   "en la carpeta")
                                     : (programs.size() == 2 ? std::string("dos")
                                                             : std::to_string(programs.size())) +
                                           " programas en la carpeta:";
            for (std::size_t k = 0; k < programs.size(); ++k)
                reason += (k == 0 ? " " : ", ") + programs[k].path().filename().string();
            found.submissions.push_back({name, e.path().string(), name + "/", std::move(reason)});
        }
    }
    // The folder was read in order of full file names, which is not the order of names: "a-b.kv4"
    // comes before "a.kv4", since '-' sorts below '.', yet "a" comes before "a-b". Stability keeps
    // files of one name in file-name order, which settles the choice between equals below.
    std::stable_sort(found.submissions.begin(), found.submissions.end(),
                     [](const Submission& a, const Submission& b) { return a.name < b.name; });
    // Files of one name beside each other (a source and the image assembled from it, or two
    // cases of one ending) are one student's: the source is graded, the rest named as left out.
    // A folder of the name of a file is another submission, and no name may stand for two.
    std::vector<Submission> kept;
    for (std::size_t i = 0; i < found.submissions.size();) {
        std::size_t end = i + 1;
        while (end < found.submissions.size() &&
               found.submissions[end].name == found.submissions[i].name)
            ++end;
        // The first of the group is chosen unless it is an object file and a source follows; once
        // a source is chosen, nothing replaces it. With "p.kv4" and "p.ob4" the choice stays on
        // the first.
        std::size_t chosen = i;
        bool folder = false;
        for (std::size_t k = i; k < end; ++k) {
            const Submission& s = found.submissions[k];
            folder = folder || s.file.find('/') != std::string::npos;
            if (!IsObjectFileName(s.file) && IsObjectFileName(found.submissions[chosen].file))
                chosen = k;
        }
        if (folder && end - i > 1) {
            found.error = "two submissions are named '" + found.submissions[i].name +
                          "': " + found.submissions[i].file + " and " +
                          found.submissions[i + 1].file;
            return found;
        }
        for (std::size_t k = i; k < end; ++k)
            if (k != chosen)
                found.skipped.push_back("'" + found.submissions[k].file + "' not graded: '" +
                                        found.submissions[chosen].name + "' is graded from '" +
                                        found.submissions[chosen].file + "'");
        // Moved only now, because the messages above still read the chosen entry.
        kept.push_back(std::move(found.submissions[chosen]));
        i = end;
    }
    found.submissions = std::move(kept);
    return found;
}

} // namespace kv4::cli
