#pragma once

#include <string>
#include <vector>

namespace kv4 {

// The student's own check before handing in: the program against a teacher's tests file, graded
// as kv4cli grade grades it, the visible tests only (a hidden test is not run, nor counted).
struct StudentCheck {
    std::string table; // kv4cli grade's table of the one program (UTF-8), or empty
    std::string error; // why nothing was checked (UTF-8, in Spanish), or empty
};

// The source of the editor (its lines in Windows-1252), assembled as "&Ensamblar" does on a
// machine of its own; `name` heads the table's row.
StudentCheck CheckSourceProgram(const std::string& testsPath, const std::string& name,
                                const std::vector<std::string>& modelLines,
                                const std::string& sourceFileName);

// The object image at `imagePath`, read again from its file as "A&brir" with "&Objeto" reads it.
StudentCheck CheckObjectImage(const std::string& testsPath, const std::string& name,
                              const std::string& imagePath);

} // namespace kv4
