/*
 * Wraps a CLI11 parser so that commands declare arguments bound to their own variables and get
 * messages and help in the tool's wording. Declarations add options to the CLI11 app and, for
 * values and files, queue steps in m_afterParse. Parsing checks for missing values, runs CLI11,
 * refuses leftovers and only then runs those steps. Bound variables must therefore outlive the
 * parse.
 */
#include "cli/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <utility>

namespace kv4::cli {

namespace {

bool isHelp(const CLI::Option* opt) {
    return opt->get_name() == "--help";
}

// The trigger_on_parse setting doubles as the mark of an option declared with repeated(); setting
// it on another option would add "..." to its usage.
bool isRepeated(const CLI::Option* opt) {
    return opt->get_trigger_on_parse();
}

// "FILE", "WORD...", "--start N", "--peripheral": an argument as usage lines name it.
std::string argumentText(const CLI::Option* opt) {
    // With both flags false CLI11 gives one name, a long one before a short one, and the plain
    // name for a positional.
    std::string text = opt->get_name(false, false);
    if (opt->get_positional())
        return opt->get_items_expected_max() > 1 ? text + "..." : text;
    // A flag expects no values, so its type name is left out.
    if (const std::string value = opt->get_type_name();
        !value.empty() && opt->get_expected_max() > 0)
        text += ' ' + value;
    return text;
}

std::string usageText(const CLI::App& app) {
    std::string text = app.get_name();
    for (const CLI::Option* opt : app.get_options()) {
        if (isHelp(opt))
            continue;
        const std::string arg = argumentText(opt);
        if (opt->get_positional() || opt->get_required())
            text += ' ' + arg;
        else
            text += " [" + arg + "]" + (isRepeated(opt) ? "..." : "");
    }
    return text;
}

// The layout of `kv4cli COMMAND --help`: the usage line, the summary, one line per argument.
class HelpFormatter : public CLI::Formatter {
public:
    std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode) const override {
        std::string text =
            "usage: kv4cli " + usageText(*app) + '\n' + app->get_description() + '\n';
        std::vector<std::pair<std::string, std::string>> rows;
        std::size_t width = 0;
        for (const CLI::Option* opt : app->get_options())
            if (!isHelp(opt))
                rows.emplace_back(argumentText(opt), opt->get_description());
        // The help option is skipped above and added by hand, so that it comes last and shows both
        // names.
        rows.emplace_back("-h, --help", "show this help");
        for (const auto& row : rows)
            width = std::max(width, row.first.size());
        text += '\n';
        // Descriptions line up three spaces after the longest argument: with a width of 10, the 9
        // characters of "--start N" are followed by 4 spaces.
        for (const auto& [arg, description] : rows)
            text += "  " + arg + std::string(width + 3 - arg.size(), ' ') + description + '\n';
        return text;
    }
};

// The command's message for a plain argument too many, "%s" standing for that argument.
std::string tooManyMessage(std::string message, const std::string& arg) {
    if (message.empty())
        return "unexpected argument '" + arg + "'";
    // A message without "%s" is used as it stands; only the first "%s" is replaced.
    if (const auto at = message.find("%s"); at != std::string::npos)
        message.replace(at, 2, arg);
    return message;
}

} // namespace

// The app is built from the members, as the parameters have been moved from; both strings must be
// declared before m_app in the class, since that decides the order.
CommandLine::CommandLine(std::string command, std::string summary)
    : m_command(std::move(command)), m_summary(std::move(summary)),
      m_app(std::make_unique<CLI::App>(m_summary, m_command)) {
    m_app->set_help_flag("-h,--help", "show this help");
    // Unmatched arguments are collected instead of refused, so that parse can word those errors
    // itself.
    m_app->allow_extras();
    m_app->formatter(std::make_shared<HelpFormatter>());
}

CommandLine::~CommandLine() = default;

// There is one m_tooMany for the whole command, so a later call replaces the message of an earlier
// one.
void CommandLine::positional(const char* name, std::string& target, const char* description,
                             std::string tooMany) {
    m_app->add_option(name, target, description);
    m_tooMany = std::move(tooMany);
}

void CommandLine::programFile(std::string& target, std::string tooMany) {
    positional("FILE", target, "a source file, or an object image (.ob4)", std::move(tooMany));
}

void CommandLine::positionals(const char* name, std::vector<std::string>& targets,
                              const char* description) {
    m_app->add_option(name, targets, description);
}

void CommandLine::value(const char* name, const char* valueName, std::optional<std::string>& target,
                        const char* description, bool required) {
    // CLI11 writes into this shared string, which the queued step keeps alive. The target is set
    // only when the option was given, so an absent option stays distinct from an empty value. The
    // last one wins: "--start 5 --start 9" gives "9".
    auto text = std::make_shared<std::string>();
    CLI::Option* opt = m_app->add_option(name, *text, description)
                           ->type_name(valueName)
                           ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // This takes the brackets off the usage line, but parse lets a missing required option
    // through, so the command must check for it when it runs.
    if (required)
        opt->required();
    m_afterParse.push_back([opt, text, &target] {
        if (opt->count() > 0)
            target = *text;
    });
}

void CommandLine::file(const char* name, const char* valueName, std::optional<std::string>& target,
                       const char* description, bool required) {
    // The value's own step has to be queued first, because the check below reads the target that
    // it fills.
    value(name, valueName, target, description, required);
    m_fileOptions.emplace_back(name);
    // A file given twice would leave one of the two silently unwritten, and an empty name
    // would silently write nothing.
    const CLI::Option* opt = m_app->get_option(name);
    m_afterParse.push_back([opt, name, &target] {
        if (opt->count() > 1)
            throw UsageError(std::string("option ") + name + " given more than once");
        if (target && target->empty())
            throw UsageError(std::string("option ") + name + " needs a file name");
    });
}

void CommandLine::flag(const char* name, bool& target, const char* description) {
    m_app->add_flag(name, target, description);
}

void CommandLine::repeated(const char* name, const char* valueName,
                           std::function<void(const std::string&)> each, const char* description) {
    // CLI11 calls the function for each occurrence as it is parsed, in command-line order, so it
    // may already have run when a later argument is refused.
    m_app->add_option_function<std::string>(name, std::move(each), description)
        ->type_name(valueName)
        ->trigger_on_parse();
}

std::string CommandLine::usage() const {
    return usageText(*m_app);
}

std::string CommandLine::help() const {
    return m_app->help();
}

void CommandLine::parse(const std::vector<std::string>& args) {
    // "--keys --start 10": CLI11 would take "--start" for the value of --keys and then refuse
    // "10" as a plain argument too many. An option followed by another of the command's options
    // lacks its value ("--keys=--start" still gives that text).
    const auto option = [this](const std::string& arg) -> const CLI::Option* {
        // A lone "-" and words without a dash are plain arguments.
        if (arg.size() < 2 || arg[0] != '-')
            return nullptr;
        // The whole word must be an option's name, so a negative number such as "-5" still passes
        // as a value unless an option has that name.
        const CLI::Option* opt = std::as_const(*m_app).get_option_no_throw(arg);
        return opt && !opt->get_positional() ? opt : nullptr;
    };
    // The loop stops before the last argument; an option left there without a value is caught as
    // ArgumentMismatch below.
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (const CLI::Option* opt = option(args[i]);
            opt && opt->get_expected_max() > 0 && option(args[i + 1])) {
            const bool isFile = std::find(m_fileOptions.begin(), m_fileOptions.end(), args[i]) !=
                                m_fileOptions.end();
            throw UsageError("option " + args[i] +
                             (isFile ? " needs a file name" : " needs a value"));
        }
    // The vector overload of CLI11's parse takes arguments from the back, so they are handed over
    // in reverse.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        m_app->parse(reversed);
    } catch (const CLI::RequiredError&) {
        // Every value is bound by now; the command words the message for what is missing,
        // after the unknown options below.
    } catch (const CLI::ArgumentMismatch& e) {
        // CLI11 begins this message with the option's name and a colon, so the part before the
        // colon is "--keys" for a missing --keys value.
        const std::string what = e.what();
        const std::string name = what.substr(0, what.find(':'));
        const bool isFile =
            std::find(m_fileOptions.begin(), m_fileOptions.end(), name) != m_fileOptions.end();
        throw UsageError("option " + name + (isFile ? " needs a file name" : " needs a value"));
    } catch (const CLI::ParseError& e) {
        throw UsageError(e.what());
    }
    const std::vector<std::string> extra = m_app->remaining();
    // Unknown options are reported before surplus plain arguments, whatever their order on the
    // line.
    for (const std::string& arg : extra)
        if (arg.size() > 1 && arg[0] == '-')
            throw UsageError("unknown option '" + arg + "'");
    if (!extra.empty())
        throw UsageError(tooManyMessage(m_tooMany, extra[0]));
    // The steps run in declaration order and only once no leftover was found; a file option's step
    // may still throw UsageError.
    for (const auto& bind : m_afterParse)
        bind();
}

} // namespace kv4::cli
