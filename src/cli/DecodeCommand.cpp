#include "cli/Command.h"

#include <ostream>

#include "cli/CommandLine.h"
#include "core/Decode.h"
#include "core/IntegerText.h"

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

int DecodeCommand::run(std::ostream& out, std::ostream& err) {
    if (m_words.empty())
        throw UsageError("no word given");
    for (const std::string& text : m_words) {
        const auto value = StrToInt(text);
        if (!value || *value < 0 || *value > 65535) {
            err << "kv4cli decode: '" << text << "' is not a word (0-65535)\n";
            return kExitUsage;
        }
        TMachineState s;
        InitialiseMachine(s);
        s.MP[0] = static_cast<std::uint16_t>(*value);
        s.CP = 0;
        DecodeInstruction(s);
        AddressMode mode{};
        InstructionClass cls{};
        CurrentMode(s, mode);
        CurrentClass(s, cls);
        out << *value << '\t' << s.RIText << '\t' << s.MnemonicText << s.OperandText << '\t'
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
