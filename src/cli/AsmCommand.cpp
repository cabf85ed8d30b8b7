#include <filesystem>
#include <optional>
#include <ostream>
#include <system_error>

#include "app/FileIo.h"
#include "app/ObjectFile.h"
#include "app/SourceFile.h"
#include "asm/Listing.h"
#include "cli/Command.h"
#include "cli/CommandLine.h"
#include "cli/Options.h"
#include "cli/SourceAssembly.h"

namespace kv4::cli {

namespace {

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec))
        return true;
    return std::filesystem::weakly_canonical(a, ec) == std::filesystem::weakly_canonical(b, ec) &&
           !ec;
}

class AsmCommand : public Command {
public:
    void define(CommandLine& line) override {
        line.positional("SOURCE", m_source, "the source file", "one source file only");
        line.file("-o", "IMAGE.ob4", m_image, "save the memory image as \"&Objeto\" saves it");
        line.file("-l", "LISTING.lst", m_listing, "save the listing as \"&Listado\" saves it");
    }
    int run(std::ostream& out, std::ostream& err) override;

private:
    std::string m_source;
    std::optional<std::string> m_image, m_listing;
};

int AsmCommand::run(std::ostream& out, std::ostream& err) {
    if (m_source.empty())
        throw UsageError("no source file given");
    const std::string image = m_image.value_or(""), listing = m_listing.value_or("");
    const std::string& source = m_source;
    // An output must never replace the source it comes from, nor the other output.
    for (const std::string* output : {&image, &listing})
        if (!output->empty() && sameFile(*output, source))
            throw UsageError("'" + *output + "' is the source file");
    if (!image.empty() && !listing.empty() && sameFile(image, listing))
        throw UsageError("-o and -l name the same file");
    const SourceRead read = ReadSourceFile(source);
    if (!read.status) {
        // The message names the path as given, already UTF-8.
        err << "kv4cli: " << read.status.message << '\n';
        return kExitUsage;
    }
    TMachineState s;
    InitialiseMachine(s);
    MemoryGrid grid;
    Assembler assembler;
    const std::vector<std::string> lines = ModelLines(read.text);
    if (const int code = AssembleEditorText(source, lines, assembler, s, grid, err);
        code != kExitDone)
        return code;

    out << "StartAddress=" << s.StartAddress << '\n';
    if (!image.empty()) {
        if (const FileStatus st = WriteObjectFile(image, grid); !st) {
            err << "kv4cli: " << image << ": " << Printable(st.message) << '\n';
            return kExitUsage;
        }
    }
    if (!listing.empty()) {
        const std::string text = ListingFileText(BuildListing(assembler.records(), lines, grid));
        if (!WriteFileAtomically(listing, text)) {
            err << "kv4cli: " << CannotCreateFileMessage(listing) << '\n';
            return kExitUsage;
        }
    }
    return kExitDone;
}

} // namespace

std::unique_ptr<Command> MakeAsmCommand() {
    return std::make_unique<AsmCommand>();
}

} // namespace kv4::cli
