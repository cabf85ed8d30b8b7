/*
 * Decodes each word given on the command line and prints one tab-separated line for it. The
 * decoder works on a machine state, not on a bare number, so each word is put at address 0 of a
 * newly initialised machine with CP at 0.
 */
#include "cli/Command.h"

#include <ostream>

#include "core/Decode.h"
#include "core/IntegerText.h"

namespace kv4::cli {

int DecodeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << "usage: kv4cli decode WORD...\n";
        return kExitUsage;
    }
    for (const std::string& text : args) {
        // Words are handled one by one, so the lines of those before a bad word are already
        // printed when the command fails.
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

} // namespace kv4::cli
