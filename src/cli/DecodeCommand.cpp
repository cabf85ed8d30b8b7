/*
 * Prints one tab-separated line for each instruction word given, with its decoded text, addressing
 * mode, class and a 0 or 1 for RegIsA. run first converts all the arguments through decimalWord,
 * then decodes each word in a machine of its own.
 */
#include "cli/Command.h"

#include <algorithm>
#include <optional>
#include <ostream>

#include "cli/CommandLine.h"
#include "core/Decode.h"

namespace kv4::cli {

namespace {

class DecodeCommand : public Command {
public:
    void define(CommandLine& line) override {
        line.positionals("WORD", m_words, "an instruction word, 0-65535");
    }
    int run(std::ostream& out, std::ostream& err) override;

private:
    std::vector<std::string> m_words;
};

// A word as the help names it: plain decimal digits, 0 to 65535.
std::optional<std::uint16_t> decimalWord(const std::string& text) {
    // Five characters at most keep stol within 99999, so it cannot overflow. Leading zeros count
    // towards the limit: "00007" is 7, but "000007" is refused.
    if (text.empty() || text.size() > 5 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const long value = std::stol(text);
    // Five digits can still be too large for a word: 65535 passes, 65536 does not.
    if (value > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

int DecodeCommand::run(std::ostream& out, std::ostream& err) {
    if (m_words.empty())
        throw UsageError("no word given");
    // Every word is checked before any is printed, so a bad one leaves no partial table.
    std::vector<std::uint16_t> words;
    for (const std::string& text : m_words) {
        const auto value = decimalWord(text);
        if (!value) {
            err << "kv4cli decode: '" << text << "' is not a word (0-65535)\n";
            return kExitUsage;
        }
        words.push_back(*value);
    }
    for (const std::uint16_t word : words) {
        // A new machine for each word keeps one decode from affecting the next.
        TMachineState s;
        InitialiseMachine(s);
        // DecodeInstruction takes a machine rather than a word, so the word is stored at address 0
        // and CP is pointed at it.
        s.MP[0] = word;
        s.CP = 0;
        DecodeInstruction(s);
        AddressMode mode{};
        InstructionClass cls{};
        CurrentMode(s, mode);
        CurrentClass(s, cls);
        out << word << '\t' << s.RIText << '\t' << s.MnemonicText << s.OperandText << '\t'
            << ModeFlagName(mode) << '\t' << ClassFlagName(cls) << '\t' << (s.RegIsA ? 1 : 0)
            << '\n';
    }
    return kExitDone;
}

} // namespace

std::unique_ptr<Command> MakeDecodeCommand() {
    return std::make_unique<DecodeCommand>();
}

} // namespace kv4::cli
