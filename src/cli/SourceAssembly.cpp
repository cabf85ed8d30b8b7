#include "cli/SourceAssembly.h"

#include <ostream>

#include "cli/Command.h"
#include "cli/Options.h"
#include "files/SourceFile.h"

namespace kv4::cli {

std::optional<std::string> ReadSource(const std::string& file, std::ostream& err) {
    SourceRead read = ReadSourceFile(file);
    if (read.status)
        return std::move(read.text);
    // The open failure names the path already; the size refusal is the editor's bare text.
    err << "kv4cli: ";
    if (read.status.message == kTextGreaterThan32K)
        err << file << ": ";
    err << read.status.message << '\n';
    return std::nullopt;
}

std::vector<std::string> ModelLines(const std::string& editorText) {
    std::vector<std::string> lines = SourceLines(editorText);
    // Lines are converted in place after the split, so their count and order stay those of
    // SourceLines.
    for (std::string& line : lines)
        line = ModelText(line);
    return lines;
}

int AssembleEditorText(const std::string& file, const std::vector<std::string>& modelLines,
                       Assembler& assembler, TMachineState& s, MemoryGrid& grid,
                       std::ostream& err) {
    const AssemblyOutcome outcome = assembler.AssembleSource(s, grid, modelLines, file);
    switch (outcome.result) {
    case AssemblyOutcome::Result::Success:
        return kExitDone;
    case AssemblyOutcome::Result::Error: {
        std::string text = Printable(outcome.message);
        // Each CR becomes its own line feed, so a CR LF pair in the text prints as two line
        // breaks.
        for (char& c : text)
            if (c == '\r')
                c = '\n';
        err << text << '\n';
        return kExitAssemblyError;
    }
    case AssemblyOutcome::Result::LineLimit:
        // The editor shows nothing here; a batch run still has to say why it failed.
        err << "kv4cli: " << file << ": no .END in the first 100 lines, nothing assembled\n";
        return kExitAssemblyError;
    }
    // Reached only by a result outside the three cases, which counts as a failure.
    return kExitAssemblyError;
}

} // namespace kv4::cli
