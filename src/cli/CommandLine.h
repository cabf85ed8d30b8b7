#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace kv4::cli {

// A usage error of a command: Main prints "kv4cli COMMAND: message", then the command's usage
// line, and exits with kExitUsage.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The arguments and options of one command, declared once: parsing, the usage line and the
// `--help` text all come from these declarations (through CLI11). Values stay text; each
// command checks them with the messages of the window it stands for.
class CommandLine {
public:
    CommandLine(std::string command, std::string summary);
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    // One plain argument (FILE). A second one is refused with `tooMany` ("%s" there stands for
    // it); a missing one is the command's to word.
    void positional(const char* name, std::string& target, const char* description,
                    std::string tooMany);
    // The program to load, FILE: a source file or an object image.
    void programFile(std::string& target, std::string tooMany = "one program file only");
    // Every plain argument (WORD...).
    void positionals(const char* name, std::vector<std::string>& targets, const char* description);
    // "--name VALUE" or "--name=VALUE"; a later one wins. `required` only shows in the usage:
    // the command words its own message for a missing option.
    void value(const char* name, const char* valueName, std::optional<std::string>& target,
               const char* description, bool required = false);
    // As `value`, for an option naming a file ("needs a file name" when its value is missing).
    void file(const char* name, const char* valueName, std::optional<std::string>& target,
              const char* description, bool required = false);
    void flag(const char* name, bool& target, const char* description);
    // An option that may be given again and again; `each` sees every value in command-line order
    // (among the other repeated options too).
    void repeated(const char* name, const char* valueName,
                  std::function<void(const std::string&)> each, const char* description);

    const std::string& command() const { return m_command; }
    const std::string& summary() const { return m_summary; }
    // "run FILE [--start N] ...": the command and its arguments, as usage lines show them.
    std::string usage() const;
    // What `kv4cli COMMAND --help` prints.
    std::string help() const;

    // Binds the arguments to the targets; throws UsageError for an unknown option, a missing
    // value or a plain argument too many.
    void parse(const std::vector<std::string>& args);

private:
    std::string m_command, m_summary;
    std::unique_ptr<CLI::App> m_app;
    std::vector<std::string> m_fileOptions;
    std::string m_tooMany;
    std::vector<std::function<void()>> m_afterParse;
};

} // namespace kv4::cli
